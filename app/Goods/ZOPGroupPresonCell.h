#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/text/Label.h"

class ZOPGroupSetting;

// The group-buy item page's row of the group's size: how many neighbours the opener invites (the group's
// persons less the opener), and that a group left short is refunded.
class ZOPGroupPresonCell : public ZOPTypedCell<std::shared_ptr<ZOPGroupSetting>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPGroupPresonCell";
    static constexpr double kHeight = 35.0;

    ZOPGroupPresonCell(Style style, const std::string& reuseIdentifier);

    static double RQCellHeightWithModel(const std::any&) { return kHeight; }
    // The persons to invite: the setting's person quantity less the opener, never below 0 (also for a
    // quantity that is missing or not a number).
    static std::int64_t invitedCount(const ZOPGroupSetting& setting);
    static std::string inviteText(std::int64_t invited);

    const std::shared_ptr<ZOPGroupSetting>& group() const { return group_; }
    ui::Label& label() const { return *label_; }

  protected:
    void show(const std::shared_ptr<ZOPGroupSetting>& setting) override;

  private:
    std::shared_ptr<ZOPGroupSetting> group_;
    std::shared_ptr<ui::Label> label_;
};
