#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"

class ZOPGroupSetting;

// The group-buy item page's row of the cities in which the group buy is valid: an icon and the city names
// joined by "／".
class ZOPGroupCityCell : public ZOPTypedCell<std::shared_ptr<ZOPGroupSetting>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPGroupCityCell";
    static constexpr double kHeight = 24.0;

    ZOPGroupCityCell(Style style, const std::string& reuseIdentifier);

    static double RQCellHeightWithModel(const std::any&) { return kHeight; }
    // The setting's city names (texts of its city list) joined by "／".
    static std::string citiesText(const ZOPGroupSetting& setting);

    const std::shared_ptr<ZOPGroupSetting>& groupSetting() const { return groupSetting_; }
    JTImageLabel& imageLabel() const { return *imageLabel_; }

  protected:
    void show(const std::shared_ptr<ZOPGroupSetting>& setting) override;

  private:
    std::shared_ptr<ZOPGroupSetting> groupSetting_;
    std::shared_ptr<JTImageLabel> imageLabel_;
};
