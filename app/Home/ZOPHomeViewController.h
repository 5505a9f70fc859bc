#pragma once

#include <memory>
#include <vector>

#include "app/Foundation/DTTabBarTouchProtocol.h"
#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPSectionModel.h"
#include "app/Home/ZOPHomeCommitSendView.h"
#include "app/Home/ZOPHomeLocationView.h"
#include "app/Home/ZOPHomeLocationViewDelegate.h"
#include "app/Home/ZOPHomeSectionsTable.h"
#include "app/Home/ZOPHomeTitleView.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPHome.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

// The first tab: the home page of the resident's community. It shows the page cached for the community at
// once, then the server's; the answer also sets the server clock offset and the current city. The page is a
// banner carousel over the navigation grid, the category strip and the district deal blocks, whose tiles put
// items into the cart without leaving the page. The scanner, the message button and the floating cart button
// live here too.
class ZOPHomeViewController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZOPHomeBaseCellDelegate,
                              public DTTabBarTouchProtocol,
                              public ZOPHomeLocationViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPHomeViewController";
    static constexpr const char* kHomeEvent = "kUMHome";
    static constexpr const char* kBannerEvent = "KUMBanner";
    static constexpr const char* kDistrictEvent = "kumDistrict";
    static constexpr const char* kNavEvent = "kUMNav";
    static constexpr const char* kCategoryEvent = "kumHomepageCategoryEntrance";
    static constexpr const char* kShopCarEvent = "kUMHomeShoppingCart";
    static constexpr const char* kScanImage = "icon_qrcode";
    static constexpr const char* kFlashSaleFromPage = "HomePageVUZ";
    // A page older than this (seconds since the last refresh) is refreshed when the application comes back.
    static constexpr double kStaleSeconds = 3600;

    ZOPHomeViewController();
    ~ZOPHomeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Asks the server for the page (cancelling a request in flight).
    void loadData();
    // Shows a page (none: the empty page) and makes its city the current one.
    void setHome(std::shared_ptr<ZOPHome> home);
    void updateDatasource();

    // The table.
    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t section) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    // What the rows report.
    void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) override;
    std::optional<bool> nineViewAddTeam(const std::shared_ptr<ZOPTeam>& team, ui::Point point,
                                        ui::View& view) override;
    void nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>& team) override;

    // Notifications, buttons and the tab bar.
    void changePoi();
    void loginOutState();
    // The sign-in found at launch has lapsed: the launch offer is made after all.
    void launchSignInLapsed();
    void fetchLocationSuccess();
    void applicationDidBecomeActive();
    void qrcode();
    void goToShopCar();
    void tabBarItemDoubleClicked() override;

    // The located city against the page's city: when they differ, one lookup per process offers to switch.
    static constexpr const char* kSwitchCityText = "系统定位到您在%@，需要切换至%@吗?";
    void checkCity();
    bool hasCheckedCity() const { return hasCheckedCity_; }
    // Once per process: offers the sign-in when nobody is signed in.
    void offerLaunchLogin();
    // Tests: the sign-in offered at the first appearance in the process may be offered again.
    static void resetLaunchLoginForTesting();

    // Where goods go: the title opens the resident's addresses (signed in) or the map point picker.
    void titleTap();
    void loadExpressList();
    void selectPoi();
    void homeLocationViewShow() override;
    void homeLocationViewRemove() override;
    void homeLocationViewSelectNewPoi() override;
    void homeLocationViewAddNewExpressWithPoi(const ZOPPoi& poi) override;
    void homeLocationViewSelectExpressWithExpress(const ZOPExpress& express) override;
    ZOPHomeLocationView* locationView() const { return locationView_.get(); }

    // Delivered orders waiting for confirmation: a strip over the page leading to the order or the list.
    static constexpr const char* kPopUndeliveredOrderNotify = "popUndeliveredOrder";
    // The home navigation stack holds only this screen and the home tab is selected.
    bool isInFront();
    void onPopUndeliveredOrder(const nlohmann::json& userInfo);
    void createCommitSendView();
    void pressCommitSendBtn();
    void pressCommitSendCloseBtn();
    ZOPHomeCommitSendView* commitSendView() const { return commitSendView_.get(); }
    const std::vector<std::int64_t>& orders() const { return orders_; }

    // The current city's advertisement pop-up, once per version; retried every 30 seconds while the home is
    // not in front or nobody is signed in. A newer notice replaces the one waiting.
    static constexpr double kAdRetrySeconds = 30;
    void popAdvertisement(const nlohmann::json& userInfo);

    const std::shared_ptr<ZOPHome>& home() const { return home_; }
    const std::vector<std::shared_ptr<ZOPSectionModel>>& datasource() const { return datasource_; }
    ui::TableView& tableView() const { return *tableView_; }
    RQAutoScrollView& autoScrollView() const { return *autoScrollView_; }
    ZOPHomeTitleView& titleView() const { return *titleView_; }
    ui::Button& scanButton() const { return *scanButton_; }
    ZOPShopCarButton& button() const { return *button_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }

  private:
    void showTitle();
    void carouselTap(const ZOPBanner& banner);
    void districtTap(std::size_t position, const ZOPBanner& banner);

    std::shared_ptr<ZOPHome> home_;
    std::vector<std::shared_ptr<ZOPSectionModel>> datasource_;
    ZOPHomeSectionsTable table_{datasource_, *this};
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<RQAutoScrollView> autoScrollView_;
    std::shared_ptr<ZOPHomeTitleView> titleView_;
    std::shared_ptr<ui::Button> scanButton_;
    std::shared_ptr<ZOPShopCarButton> button_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
    ZOPNetAPIManager::Task request_;
    ZOPNetAPIManager::Task requestExpress_;
    std::shared_ptr<ZOPHomeLocationView> locationView_;
    std::shared_ptr<ZOPHomeCommitSendView> commitSendView_;
    std::vector<std::int64_t> orders_;
    core::RunLoop::TaskId adRetry_ = 0;
    bool hasCheckedCity_ = false;
    ZOPNetAPIManager::Task requestCity_;
};
