#pragma once

#include <string>

#include "platform/ui/views/View.h"

namespace host {

// Screenshots of views and windows as PNG files, at 2 pixels per point.
class Screenshot {
  public:
    // Writes the view's bounds to `path`; false when the file could not be written.
    static bool writePng(ui::View& view, const std::string& path, double scale = 2.0);
    // Writes to $QV_SHOTS_DIR/<name>.png when that variable is set (shot tests); true when not set.
    static bool writeShot(ui::View& view, const std::string& name);
};

}  // namespace host
