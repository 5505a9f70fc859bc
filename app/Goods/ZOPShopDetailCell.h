/*
 * Declares a fixed-height row that shows an item's shop and sends the user's choices to the
 * delegate kept by ZOPTeamBaseCell. The view accessors dereference pointers that the constructor
 * fills, so they can be used as soon as the cell exists.
 */
#pragma once

#include <any>
#include <memory>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// The shop row of a shop item's page: the shop's round picture, name and distance (the head band opens the
// shop), its address with "查看地图" (the location band opens the map), and "进入店铺" / "联系商家".
class ZOPShopDetailCell : public ZOPTypedCell<std::shared_ptr<ZOPTeam>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPShopDetailCell";
    // Equals the sum of the three band heights in the implementation, 75 + 40 + 60.
    static constexpr double kHeight = 175.0;

    ZOPShopDetailCell(Style style, const std::string& reuseIdentifier);

    // The model is ignored: an item without a shop or an address takes the same height.
    static double RQCellHeightWithModel(const std::any&) { return kHeight; }

    // These three are run by the taps and buttons but can also be called directly; without a
    // living delegate they do nothing.
    void comeShop();
    void contactShop();
    void shopLocation();

    // Null until the first show(), and again after a show() with a null item.
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    ui::ImageView& shopHeadImageView() const { return *shopHeadImageView_; }
    ui::Label& shopNameLabel() const { return *shopNameLabel_; }
    ui::Label& shopDistanceLabel() const { return *shopDistanceLabel_; }
    JTImageLabel& shopLocationLabel() const { return *shopLocationLabel_; }
    JTImageLabel& mapLink() const { return *mapLink_; }
    ui::Button& comeShopButton() const { return *comeShopButton_; }
    ui::Button& contactShopButton() const { return *contactShopButton_; }
    ui::View& backView() const { return *backView_; }
    ui::View& locationView() const { return *locationView_; }

  protected:
    void show(const std::shared_ptr<ZOPTeam>& team) override;

  private:
    // Makes a button with its left edge at `x` and adds it to buttonView_, which must already be
    // there.
    std::shared_ptr<ui::Button> makeButton(double x, const char* image, const char* title);

    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::View> backView_;
    std::shared_ptr<ui::ImageView> shopHeadImageView_;
    std::shared_ptr<ui::Label> shopNameLabel_;
    std::shared_ptr<ui::Label> shopDistanceLabel_;
    std::shared_ptr<ui::View> locationView_;
    std::shared_ptr<JTImageLabel> mapLink_;
    std::shared_ptr<JTImageLabel> shopLocationLabel_;
    std::shared_ptr<ui::View> buttonView_;
    std::shared_ptr<ui::Button> comeShopButton_;
    std::shared_ptr<ui::Button> contactShopButton_;
};
