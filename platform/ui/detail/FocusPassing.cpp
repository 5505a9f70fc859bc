#include "platform/ui/detail/FocusPassing.h"

#include <utility>

namespace ui::detail {

namespace {

FocusPassing::PassOn& installed() {
    static FocusPassing::PassOn passOn;
    return passOn;
}

}  // namespace

void FocusPassing::install(PassOn passOn) {
    installed() = std::move(passOn);
}

void FocusPassing::passOn(View& from, bool forward) {
    if (installed()) installed()(from, forward);
}

}  // namespace ui::detail
