#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class ZOPGroupSetting;
class ZOPTeam;

// The group-buy item page's bottom bar, 49 high across the screen: the group's size ("3人团") and a divider,
// the saving beside it when the item costs less than its market price, and the open-group button at the
// right. The button stays disabled until showOpenState() is given the state of a known item.
class ZOPGroupBottomView : public ui::View {
  public:
    static constexpr double kHeight = 49.0;

    // Where a group buy stands: the first that holds of not yet begun, over, open with stock, sold out.
    enum class OpenState { NotBegun, Over, Open, SoldOut };

    // The bar for the setting and its item (none while the setting names no item: no saving).
    ZOPGroupBottomView(const ZOPGroupSetting& setting, const std::shared_ptr<ZOPTeam>& team);

    // The group buy's window runs from the earlier of the item's and the setting's begins to the earlier of
    // their ends, both bounds included.
    static OpenState openState(const ZOPGroupSetting& setting, const ZOPTeam& team, std::int64_t now);
    // Not begun: "即将开团" on green; over: "来晚了"; open: "立即开团" on red; sold out: "宝贝已售完".
    void showOpenState(OpenState state);

    ui::Button& buyLimtButton() const { return *buyLimtButton_; }
    ui::Label& groupLabel() const { return *groupLabel_; }
    ui::Label& moneyLabel() const { return *moneyLabel_; }

  private:
    std::shared_ptr<ui::Button> buyLimtButton_;
    std::shared_ptr<ui::Label> groupLabel_;
    std::shared_ptr<ui::Label> moneyLabel_;
};
