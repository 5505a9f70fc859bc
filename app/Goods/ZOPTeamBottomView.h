#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class ZOPTeam;

// The item page's purchase bar: a two-line label on the left and the purchase button on the right, 49 high
// across the screen. It shows the item's purchase state, or, in cart mode, the cart's delivery text beside
// the floating cart button and "加入购物车" on orange.
class ZOPTeamBottomView : public ui::View {
  public:
    static constexpr double kHeight = 49.0;

    ZOPTeamBottomView();

    ui::Label& consumeCoinLabel() const { return *consumeCoinLabel_; }
    ui::Button& buyLimtButton() const { return *buyLimtButton_; }
    bool isCartMode() const { return cartMode_; }

    // Button and label by the item's sale state; a cartable item on sale keeps its cart text.
    void showPurchaseState(const ZOPTeam& team, bool cartable);
    // Cart mode (once per bar): the label starts right of the cart button, the button adds to the cart.
    void enterCartMode(double cartButtonRight);

    // "为您节省" + the saving + "元", when the item costs less than its market price.
    static std::optional<ui::AttributedString> savingText(const ZOPTeam& team);

  private:
    std::shared_ptr<ui::Label> consumeCoinLabel_;
    std::shared_ptr<ui::Button> buyLimtButton_;
    bool cartMode_ = false;
};
