#include "platform/ui/detail/FocusPassing.h"

#include <utility>

namespace ui::detail {

namespace {

FocusPassing::PassOn& installed() {
    static FocusPassing::PassOn passOn;
    return passOn;
}

FocusPassing::Where& where() {
    static FocusPassing::Where installed;
    return installed;
}

FocusPassing::Way& moving() {
    static FocusPassing::Way way = FocusPassing::Way::Given;
    return way;
}

}  // namespace

void FocusPassing::install(PassOn passOn) {
    installed() = std::move(passOn);
}

void FocusPassing::passOn(View& from, bool forward) {
    if (installed()) installed()(from, forward);
}

void FocusPassing::installWhere(Where find) {
    where() = std::move(find);
}

View* FocusPassing::keyboardFocus() {
    return where() ? where()() : nullptr;
}

FocusPassing::Way FocusPassing::way() {
    return moving();
}

FocusPassing::Moving::Moving(bool forward) : before_(moving()) {
    moving() = forward ? Way::Forward : Way::Backward;
}

FocusPassing::Moving::~Moving() {
    moving() = before_;
}

}  // namespace ui::detail
