#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The item row of the group-buy order form: the item's picture, title and group price, and the cities where
// the group buy holds ("仅限杭州、宁波").
class ZOPGroupTeamCell : public ZOPBaseTableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPGroupTeamCell";
    static constexpr const char* kCitiesText = "仅限%@";
    static constexpr const char* kCitySeparator = "、";
    static double RQCellHeight() { return 70.0; }

    explicit ZOPGroupTeamCell(std::string reuseIdentifier = {});

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    // Shows the item (none: an empty row) and the city names.
    void setTeam(std::shared_ptr<ZOPTeam> team, const std::vector<std::string>& cities);

    ui::ImageView& image() const { return *image_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::Label& moneyLabel() const { return *moneyLabel_; }
    ui::Label& adressLabel() const { return *adressLabel_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::Label> adressLabel_;
};
