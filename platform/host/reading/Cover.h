#pragma once

#include <memory>

namespace ui {
class View;
}

namespace host {

// A view of a window drawn in front of what lies under it that hides it from a person or a finger: a
// navigation or tab bar, an alert or a sheet, or (`modal`) an alert, a sheet or a pop-up's backdrop that
// keeps what lies under it out of reach (ViewGeometry).
struct Cover {
    std::shared_ptr<const ui::View> view;
    bool modal = false;
};

}  // namespace host
