#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/DTTabBarTouchProtocol.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPNotice.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/ParallaxHeader.h"
#include "platform/ui/refresh/RefreshHeader.h"
#include "platform/ui/text/Label.h"

class ZOPMessageButton;

// The root of the community-life tab ("社区生活"): the community's picture with the resident's point written
// over it, the three services (parcel station, today's steward, the property office) when the server knows
// the community, and the community's notices ten to a page. It follows the signed-in resident and the chosen
// community through the settings' notices.
class ZOPCommunityServiceViewController : public ZOPBaseTableViewController, public DTTabBarTouchProtocol {
  public:
    static constexpr const char* kClassName = "ZOPCommunityServiceViewController";
    static constexpr const char* kHeadImage = "icon_community_head.jpg";
    static constexpr std::int64_t kPageSize = 10;
    // The bar turns from clear (at this offset and above) to opaque over 64 points.
    static constexpr double kClearBarOffset = -100.0;
    static constexpr double kSignInReloadDelay = 3.0;
    static constexpr double kButtonRowHeight = 98.0;
    static constexpr double kHeaderStripHeight = 10.0;

    static constexpr const char* kLifeEvent = "kUMLife";
    static constexpr const char* kNoticeEvent = "kUMNotice";
    static constexpr const char* kParcelEvent = "kUMYouju";
    static constexpr const char* kStewardEvent = "kUMSteward";

    // The parcel-station screen the first service opens.
    static constexpr const char* kPackagesScreen = "ZOPPackagesViewController";

    ZOPCommunityServiceViewController();
    ~ZOPCommunityServiceViewController() override;

    // The height of the header picture for a screen width: ceil(width / 320 * 149) - 64.
    static double parallaxHeight(double screenWidth);
    // The bar's overlay alpha for a content offset: 0 up to -100, 1 from -36.
    static double barAlpha(double offsetY);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willMoveToParentViewController(ui::ViewController* parent) override;

    void loadData();
    void loadNoticesWithPage(std::int64_t page);
    void changePoi();
    void setCommunity(const ZOPCommunity& community);

    // The three services.
    void posts();
    void guanjia();
    void mobile();

    void tabBarItemDoubleClicked() override;

    const std::optional<ZOPCommunity>& community() const { return community_; }
    const std::vector<ZOPNotice>& notices() const { return notices_; }
    std::int64_t page() const { return page_; }
    bool isLoading() const { return isLoading_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& addressL() const { return *addressL_; }
    ZOPMessageButton& noticeButton() const { return *noticeButton_; }
    // Null until the server said it knows the community.
    ui::Button* maliButton() const { return maliButton_.get(); }
    ui::Button* stewardButton() const { return stewardButton_.get(); }
    ui::RefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }
    ui::ParallaxHeader& parallaxHeader() const { return *parallax_; }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  private:
    void createTableView();
    void createPoiView();
    void updatePoiInfo();
    void customeHeadView();
    std::shared_ptr<ui::View> buttonViewWithFrameY(double y);
    void restoreBar();
    void signedIn();
    void signedOut();
    void pushPackages(bool animated);

    std::optional<ZOPCommunity> community_;
    std::optional<ZOPPoi> poi_;
    std::vector<ZOPNotice> notices_;
    std::shared_ptr<ZOPMessageButton> noticeButton_;
    std::int64_t page_ = 0;
    bool isLoading_ = false;
    std::shared_ptr<ui::Button> maliButton_;
    std::shared_ptr<ui::Button> stewardButton_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> addressL_;
    std::shared_ptr<ui::Label> titleShadow_;
    std::shared_ptr<ui::Label> addressShadow_;
    std::shared_ptr<ui::ParallaxHeader> parallax_;
    std::shared_ptr<ui::RefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
    std::int64_t badge_ = 0;
};
