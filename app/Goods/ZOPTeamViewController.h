#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPSectionModel.h"
#include "app/Goods/ZOPTeamCellDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

class ZOPBanner;
class ZOPExpress;
class ZOPHongBao;
class ZOPShopCarButton;
class ZOPShopCarPartner;
class ZOPTeam;
class ZOPTeamBottomView;
namespace net {
class HttpTask;
}
namespace ui {
class NavigationController;
}

// The item page: the pictures as a carousel under a bar that fades in while the page scrolls, then the rows
// of a shop item (name and price, coupon, limits, shop, introduction) or of a flash-sale item (name with
// countdown, limits, delivery address, banners, introduction). Opened with an item from a list or with an
// item id (the "team" route); it loads the full item every time.
class ZOPTeamViewController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZOPTeamCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPTeamViewController";
    // The bar starts to show above this offset and is opaque kBarFadeDistance further.
    static constexpr double kBarFadeStart = 100.0;
    static constexpr double kBarFadeDistance = 64.0;

    ZOPTeamViewController();
    ~ZOPTeamViewController() override;

    // The id to load: the one set, else the item's.
    std::int64_t teamId() const;
    void setTeamId(std::int64_t teamId) { teamId_ = teamId; }
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    void setTeam(std::shared_ptr<ZOPTeam> team) { team_ = std::move(team); }
    const std::string& fromPage() const { return fromPage_; }
    void setFromPage(std::string fromPage) { fromPage_ = std::move(fromPage); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willMoveToParentViewController(ui::ViewController* parent) override;

    // Sends the item request and, for a page without an item or with a flash-sale item, the banner request;
    // a new load cancels those still running.
    void loadData();
    // The shop's claimable coupon (shop items only).
    void loadHongbao();
    // Rebuilds the sections from what the page holds and reloads the table.
    void updateDatasource();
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
    // The delivery-address list; the picked address becomes current when the cart agrees.
    void changeExpress();
    // The delivery row: the sign-in gate first, then the list.
    void tapDeliveryAddress();
    // The address picked in the list: stored (and the rows rebuilt) when the cart agrees and it is another
    // one.
    void takeExpress(const ZOPExpress& express);
    // The bar's look for the table's offset.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    // Rows.
    void comeShop(const std::shared_ptr<ZOPTeam>& team) override;
    void contactShop(const std::shared_ptr<ZOPTeam>& team) override;
    void shopLocation(const std::shared_ptr<ZOPTeam>& team) override;
    void finishTimer() override;
    void teamOperation(const std::shared_ptr<ZOPTeam>& team) override;

    // The table.
    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t section) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    const std::vector<std::shared_ptr<ZOPSectionModel>>& datasource() const { return datasource_; }
    ui::TableView& tableView() const { return *tableView_; }
    RQAutoScrollView& autoScrollView() const { return *autoScrollView_; }
    ui::Button& navBackButton() const { return *navBackButton_; }
    const std::shared_ptr<ZOPHongBao>& hongbao() const { return hongbao_; }
    const std::shared_ptr<ZOPBanner>& vuzBanner() const { return vuzBanner_; }
    const std::shared_ptr<ZOPTeamBottomView>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ZOPShopCarButton>& shopCarButton() const { return shopCarButton_; }

  private:
    bool isFlashSale() const;
    // The decimal group id of the analytics labels: the item's for a flash-sale item, else its shop's.
    std::string groupLabel() const;
    std::vector<std::shared_ptr<ZOPSectionModel>> shopSections();
    std::vector<std::shared_ptr<ZOPSectionModel>> flashSaleSections();
    std::shared_ptr<ZOPCellModel> activityCellModel() const;
    std::shared_ptr<ZOPCellModel> bannerCellModel(const std::shared_ptr<ZOPBanner>& banner,
                                                  const char* event);
    void createView();
    void observeNotifications();
    std::shared_ptr<ui::NavigationController> navigation();
    void restoreNavigationBar();

    std::int64_t teamId_ = 0;
    std::shared_ptr<ZOPTeam> team_;
    std::string fromPage_;
    std::vector<std::shared_ptr<ZOPSectionModel>> datasource_;
    std::shared_ptr<ZOPHongBao> hongbao_;
    std::shared_ptr<ZOPBanner> vuzBanner_;
    std::shared_ptr<net::HttpTask> request_;
    std::shared_ptr<net::HttpTask> fbibannerrequest_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<RQAutoScrollView> autoScrollView_;
    std::shared_ptr<ui::Button> navBackButton_;
    std::shared_ptr<ZOPTeamBottomView> bottomView_;
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
};
