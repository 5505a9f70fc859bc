#include "platform/ui/views/StatusBar.h"

namespace ui {
namespace {

StatusBarStyle& current() {
    static StatusBarStyle style = StatusBarStyle::Default;
    return style;
}

}  // namespace

StatusBarStyle StatusBar::style() {
    return current();
}
void StatusBar::setStyle(StatusBarStyle style) {
    current() = style;
}

}  // namespace ui
