#pragma once

#include <functional>
#include <string>

#include "platform/ui/views/View.h"

// A view that a screen lays over its own content to ask for something (a sheet of a wheel and its buttons):
// a screen reader reads it as a dialog, by what it asks, and it keeps the keys while it shows; the escape
// gesture (Escape on the desktop) does what its owner gives it, as its own cancel does.
class ZOPDialogView : public ui::View {
  public:
    ZOPDialogView(const ui::Rect& frame, std::string name, std::function<void()> escape);

    bool accessibilityPerformEscape() override;

  private:
    std::function<void()> escape_;
};
