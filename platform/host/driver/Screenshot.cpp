/*
 * Renders a view to PNG bytes and writes them to disk; the named form only builds a path from the
 * environment and the screen's size, then uses the same writer.
 */
#include "platform/host/driver/Screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Screen.h"

namespace host {

bool Screenshot::writePng(ui::View& view, const std::string& path, double scale) {
    const std::string bytes = ui::Renderer::snapshot(view, scale).pngData();
    // Checked before the file is opened, so an empty rendering leaves an earlier file at the path
    // untouched.
    if (bytes.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Screenshot::writeShot(ui::View& view, const std::string& name) {
    const char* dir = std::getenv("QV_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0') {
        return true;
    }
    // A folder that could not be made shows up later, as writePng failing to open the file.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    // A screen other than the default one is named in the file: name@320x568.png.
    const ui::Size screen = ui::Screen::bounds().size;
    std::string suffix;
    if (screen != ui::Screen::kDefaultSize) suffix.append("@").append(ui::Screen::sizeName(screen));
    return writePng(view, std::string(dir) + "/" + name + suffix + ".png");
}

}  // namespace host
