#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Goods/ZOPItemPageController.h"
#include "app/Goods/ZOPTeamCellDelegate.h"

class ZOPBanner;
class ZOPHongBao;
class ZOPShopCarButton;
class ZOPShopCarPartner;
class ZOPTeam;
class ZOPTeamBottomView;
namespace net {
class HttpTask;
}

// The item page: the pictures as a carousel under a bar that fades in while the page scrolls, then the rows
// of a shop item (name and price, coupon, limits, shop, introduction) or of a flash-sale item (name with
// countdown, limits, delivery address, banners, introduction). Opened with an item from a list or with an
// item id (the "team" route); it loads the full item every time.
class ZOPTeamViewController : public ZOPItemPageController, public ZOPTeamCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPTeamViewController";

    ZOPTeamViewController();

    // The id to load: the one set, else the item's.
    std::int64_t teamId() const;
    void setTeamId(std::int64_t teamId) { teamId_ = teamId; }
    void setTeam(std::shared_ptr<ZOPTeam> team) { team_ = std::move(team); }
    const std::string& fromPage() const { return fromPage_; }
    void setFromPage(std::string fromPage) { fromPage_ = std::move(fromPage); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Sends the item request and, for a page without an item or with a flash-sale item, the banner request;
    // a new load cancels those still running.
    void loadData();
    // The shop's claimable coupon (shop items only).
    void loadHongbao();
    void updateDatasource() override;
    // Builds the purchase bar and fills the carousel from the item.
    void refreshUI();

    // Whether the item goes into the cart: no new-resident, group-limited or pre-sale item; a flash-sale item
    // or one of a shop that takes goods into the cart.
    bool cartable() const;
    // The cart's entry of the item's shop, or a new empty one outside the cart.
    std::shared_ptr<ZOPShopCarPartner> shopCarPartner() const;
    // The purchase bar, built anew (below the cart button).
    void createCommonBottomView();
    // The bar's button and label by the item's sale state.
    void updateBottomView();
    // Cartable items: the cart button, the bar's cart mode and the cart's delivery text.
    void refreshUIWithShopCar();
    // The bar's button: one unit into the cart, or buy now (after the sign-in gate).
    void buyLimtButtonClick();
    void joinShopCar();
    // Buy now: the region check, then the order confirmation with a one-line entry outside the cart.
    void placeOrder();
    // The cart button: the cart screen with this shop first.
    void goToShopCar();
    // The coupon row: the claim, signed in; otherwise the sign-in gate and the offer asked for again.
    void receiveHongBao() override;
    void receive();
    void hudWithSuccess();

    // Rows.
    void comeShop(const std::shared_ptr<ZOPTeam>& team) override;
    void contactShop(const std::shared_ptr<ZOPTeam>& team) override;
    void shopLocation(const std::shared_ptr<ZOPTeam>& team) override;
    void finishTimer() override;
    void teamOperation(const std::shared_ptr<ZOPTeam>& team) override;

    const std::shared_ptr<ZOPHongBao>& hongbao() const { return hongbao_; }
    const std::shared_ptr<ZOPBanner>& vuzBanner() const { return vuzBanner_; }
    const std::shared_ptr<ZOPTeamBottomView>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ZOPShopCarButton>& shopCarButton() const { return shopCarButton_; }

  protected:
    ui::View* bottomBar() const override;
    // Every row reports to the page.
    void prepareCell(ui::TableViewCell& cell) override;
    void expressChanged() override;

  private:
    bool isFlashSale() const;
    // The decimal group id of the analytics labels: the item's for a flash-sale item, else its shop's.
    std::string groupLabel() const;
    std::vector<std::shared_ptr<ZOPSectionModel>> shopSections();
    std::vector<std::shared_ptr<ZOPSectionModel>> flashSaleSections();
    std::shared_ptr<ZOPCellModel> activityCellModel() const;
    std::shared_ptr<ZOPCellModel> bannerCellModel(const std::shared_ptr<ZOPBanner>& banner,
                                                  const char* event);
    void observeNotifications();

    std::int64_t teamId_ = 0;
    std::string fromPage_;
    std::shared_ptr<ZOPHongBao> hongbao_;
    std::shared_ptr<ZOPBanner> vuzBanner_;
    std::shared_ptr<net::HttpTask> request_;
    std::shared_ptr<net::HttpTask> fbibannerrequest_;
    std::shared_ptr<ZOPTeamBottomView> bottomView_;
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
};
