#include "platform/ui/views/Screen.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

constexpr std::array<Size, 3> kPhoneSizes = {Size{320.0, 568.0}, Size{375.0, 667.0}, Size{414.0, 736.0}};

std::optional<Size>& testSize() {
    static std::optional<Size> size;
    return size;
}

Size settingSize() {
    const std::string setting = core::Settings::shared().string(core::Settings::kScreenSize);
    if (setting.empty()) return Screen::kDefaultSize;
    if (const auto size = Screen::phoneSize(setting)) return *size;
    QV_LOG_WARN("the screen size {} is none of 320x568, 375x667 and 414x736: the screen is 375x667", setting);
    return Screen::kDefaultSize;
}

}  // namespace

Rect Screen::bounds() {
    static const Size configured = settingSize();
    const Size size = testSize().value_or(configured);
    return Rect(0, 0, size.width, size.height);
}

double Screen::scale() {
    return Window::kScreenScale;
}

std::optional<Size> Screen::phoneSize(const std::string& setting) {
    for (const Size& size : kPhoneSizes) {
        if (setting == sizeName(size)) {
            return size;
        }
    }
    return std::nullopt;
}

std::string Screen::sizeName(Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

void Screen::setSizeForTesting(std::optional<Size> size) {
    testSize() = size;
}

}  // namespace ui
