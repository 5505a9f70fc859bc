#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// The last row of the item pages: the usage notes (shop items only), the introduction text and the
// introduction pictures at full width, each as high as the size written into its URL says.
class ZOPTeamIntroductionCell : public ZOPTypedCell<std::shared_ptr<ZOPTeam>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPTeamIntroductionCell";

    ZOPTeamIntroductionCell(Style style, const std::string& reuseIdentifier);

    // Text heights and picture heights plus the fixed parts: 110 for a shop item, 60 for a flash-sale item.
    static double RQCellHeightWithModel(const std::any& model);
    // The height of a picture shown W wide: from the size in its URL, else three quarters of W rounded up.
    static double pictureHeight(const std::string& url);
    // The height of a text in the 13-point system font, W - 30 wide, rounded up; 0 when empty.
    static double textHeight(const std::string& text);

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    ui::Label& ruleLabel() const { return *ruleLabel_; }
    ui::Label& remarkLabel() const { return *remarkLabel_; }
    ui::ImageView& circleImage() const { return *circleImage_; }
    ui::Label& introductLabel() const { return *introductLabel_; }
    ui::ImageView& remarkImage() const { return *remarkImage_; }
    ui::Label& introductContontLabel() const { return *introductContontLabel_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return pictures_; }

  protected:
    void show(const std::shared_ptr<ZOPTeam>& team) override;

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::Label> ruleLabel_;
    std::shared_ptr<ui::Label> remarkLabel_;
    std::shared_ptr<ui::ImageView> circleImage_;
    std::shared_ptr<ui::Label> introductLabel_;
    std::shared_ptr<ui::ImageView> remarkImage_;
    std::shared_ptr<ui::Label> introductContontLabel_;
    std::vector<std::shared_ptr<ui::ImageView>> pictures_;
};
