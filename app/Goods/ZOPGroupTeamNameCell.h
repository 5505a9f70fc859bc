#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Goods/ZOPVuzProductNameCell.h"

class ZOPGroupSetting;

// The first row of the group-buy item page: the sale row of the setting's item (price band with its
// countdown, title, delivery tag), without the stock badge, the refund tag and the bottom line, its market
// price centred beside the price, its title held to two lines, and the tag "限拼团N次" when the setting
// limits how many groups one resident may open.
class ZOPGroupTeamNameCell : public ZOPVuzProductNameCell {
  public:
    static constexpr const char* kClassName = "ZOPGroupTeamNameCell";
    static constexpr unsigned kTitleLines = 2;

    ZOPGroupTeamNameCell(Style style, const std::string& reuseIdentifier);

    // Takes a std::shared_ptr<ZOPGroupSetting>.
    void setData(const std::any& data) override;
    // The title held to two lines + 90.
    static double RQCellHeightWithModel(const std::any& model);

    JTImageLabel& groupCoutL() const { return *groupCoutL_; }

  private:
    std::shared_ptr<JTImageLabel> groupCoutL_;
};
