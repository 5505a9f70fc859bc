#include "platform/ui/views/Screen.h"

#include "platform/ui/views/Window.h"

namespace ui {
namespace {

std::optional<Size>& testSize() {
    static std::optional<Size> size;
    return size;
}

}  // namespace

Rect Screen::bounds() {
    const Size size = testSize().value_or(Window::kScreenSize);
    return Rect(0, 0, size.width, size.height);
}

double Screen::scale() {
    return Window::kScreenScale;
}

void Screen::setSizeForTesting(std::optional<Size> size) {
    testSize() = size;
}

}  // namespace ui
