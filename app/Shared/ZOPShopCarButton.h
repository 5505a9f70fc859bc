#pragma once

#include <memory>

#include "platform/core/ObserverToken.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"

// The round cart button that floats over the screens where goods go into the cart: it shows the cart's number
// of units as a badge on its top-right corner and follows every change of the cart by itself. The screen that
// makes it adds the tap action (opening the cart) and places it.
class ZOPShopCarButton : public ui::Button {
  public:
    static constexpr double kSize = 54.0;

    // A 54 x 54 button with its top-left corner at `origin`, already showing the cart's count.
    ZOPShopCarButton(ui::Point origin, bool hiddenWhenEmpty);

    bool hiddenWhenEmpty() const { return hiddenWhenEmpty_; }
    // Takes effect at the next numberChange.
    void setHiddenWhenEmpty(bool hidden) { hiddenWhenEmpty_ = hidden; }

    // Shows the cart's number of units and hides the button when it is empty and should hide then.
    void numberChange();
    // Says the cart's number of units to a screen reader as the button reads it, at once: after goods went in
    // by a press whose own button tells no count (加入购物车), the focus staying there.
    static void announceCount();

  private:
    bool hiddenWhenEmpty_;
    std::shared_ptr<ui::ImageView> picture_;
    core::ObserverToken observer_;
};
