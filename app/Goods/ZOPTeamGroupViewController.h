#pragma once

#include <cstdint>
#include <memory>

#include "app/Goods/ZOPGroupBottomView.h"
#include "app/Goods/ZOPItemPageController.h"

class ZOPBanner;
class ZOPGroupSetting;
namespace net {
class HttpTask;
}

// The page of one neighbour group buy: the setting's item as pictures, name and prices with the sale
// countdown, the cities where the group buy is valid, the group's size, the delivery address, the group-buy
// banner, the rules and the item's introduction, and a bottom bar with the group's size, the saving and the
// button that opens a group (after login) on the group-buy order form. Opened with the setting's id; a
// setting that fails to load leaves the page without bar or rows, the failure's text below the pictures.
//
// The rows report nothing to the page: the end of the name row's countdown leaves the page as it is, and the
// button's state is computed once, when the setting arrives.
class ZOPTeamGroupViewController : public ZOPItemPageController {
  public:
    static constexpr const char* kClassName = "ZOPTeamGroupViewController";

    std::int64_t groupId() const { return groupId_; }
    void setGroupId(std::int64_t groupId) { groupId_ = groupId; }

    void viewDidLoad() override;

    // Asks for the setting and the banner together; nothing for a page without a setting id.
    void loadData();
    // The bottom bar, the item's pictures and the button's state.
    void refreshUI();
    void updateDatasource() override;
    // The bottom bar, built anew for the loaded setting.
    void createBottomView();
    // The button's state for the item and the setting now on the server's clock.
    void setupTimer();
    // The button: the order form for the setting, after the sign-in gate.
    void buyLimtButtonClick();

    const std::shared_ptr<ZOPGroupSetting>& groupBuy() const { return groupBuy_; }
    const std::shared_ptr<ZOPBanner>& banner() const { return banner_; }
    const std::shared_ptr<ZOPGroupBottomView>& bottomView() const { return bottomView_; }

  protected:
    ui::View* bottomBar() const override { return bottomView_.get(); }
    bool hasItem() const override { return groupBuy_ != nullptr; }
    bool capsBarAlpha() const override { return false; }

  private:
    void openGroup();

    std::int64_t groupId_ = 0;
    std::shared_ptr<ZOPGroupSetting> groupBuy_;
    std::shared_ptr<ZOPBanner> banner_;
    std::shared_ptr<net::HttpTask> request_;
    std::shared_ptr<net::HttpTask> request1_;
    std::shared_ptr<ZOPGroupBottomView> bottomView_;
};
