#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/FlashSale/ZOPFBIGroupTeamsViewController.h"
#include "app/FlashSale/ZOPFBIGroupTeamsViewControllerDelegate.h"
#include "app/Foundation/Widgets/ZKSegment.h"
#include "app/Foundation/Widgets/ZKSegmentItem.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPFBICategory.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/core/ObserverToken.h"
#include "platform/ui/lists/ScrollView.h"

namespace ui {
class GestureRecognizer;
}

// The flash-sale shop: a bar of its top categories over side-by-side pages, one top-category page each; the
// bar and the pages follow each other. It does every navigation and cart action for its pages (item, topic
// and sub-category pages, links through the router, add to cart with the flight to the floating cart button,
// the cart). While a page has hidden the navigation bar the category bar moves up under the status bar.
class ZOPFBITeamsViewController : public ZOPBaseViewController,
                                  public ZOPFBIGroupTeamsViewControllerDelegate,
                                  public ui::ScrollViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPFBITeamsViewController";
    static constexpr const char* kTitleImage = "vuz_nav_title";
    static constexpr const char* kOpenEvent = "KUMFBITabBar";
    static constexpr const char* kCategoryEvent = "KUMFBICategoryNav";
    static constexpr const char* kCartEvent = "kUMFBIShoppingCart";
    static constexpr const char* kFromPage = "VUZPage";
    static constexpr double kHeadHeight = 44.0;
    static constexpr double kCartMargin = 10.0;

    ZOPFBITeamsViewController();
    ~ZOPFBITeamsViewController() override;

    // The page nearest to a horizontal offset.
    static std::int64_t pageOfOffset(double offsetX, double pageWidth);

    void setCategory_id(std::int64_t id) { category_id_ = id; }
    std::int64_t category_id() const { return category_id_; }
    void setSubCategory_id(std::int64_t id) { subCategory_id_ = id; }
    std::int64_t subCategory_id() const { return subCategory_id_; }
    void setPreview(std::int64_t preview) { preview_ = preview; }
    std::int64_t preview() const { return preview_; }
    const std::optional<ZOPFBICategory>& data() const { return data_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    const std::vector<std::shared_ptr<ZOPFBIGroupTeamsViewController>>& vcs() const { return vcs_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void loadData();
    void updateView();
    void updateScrollToTopWithIndex(std::int64_t index);
    void goToShopCar();
    // The navigation controller's swipe from the screen edge, if it has one.
    std::shared_ptr<ui::GestureRecognizer> screenEdgePanGestureRecognizer() const;

    // The pages' delegate.
    void showTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void showTopic(const std::shared_ptr<ZOPBanner>& topic) override;
    void selecetCategoryWithTopCategory(const std::shared_ptr<ZOPCategory>& topCategory,
                                        const std::shared_ptr<ZOPCategory>& category,
                                        const std::shared_ptr<ZOPCategory>& subCategory) override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    ui::View& headView() const { return *headView_; }
    ui::View& bacStatusView() const { return *bacStatusView_; }
    ZKSegment* segment() const { return segment_.get(); }
    ui::ScrollView& mainView() const { return *mainView_; }
    ZOPShopCarButton& shopCarButton() const { return *shopCarButton_; }

  protected:
    std::shared_ptr<ZOPPartner> cartPartner() const override { return data_ ? data_->partner : nullptr; }
    ZOPShopCarButton* cartButton() const override { return shopCarButton_.get(); }

  private:
    void answered(const std::optional<ZOPFBICategory>& answer);
    bool hasCategories() const { return data_ && !data_->categories.empty(); }
    void segmentClicked(std::int64_t index);
    void navigationBarHiddenChanged(bool hidden);
    void useWhiteNavigationBar();

    std::int64_t category_id_ = 0;
    std::int64_t subCategory_id_ = 0;
    std::int64_t preview_ = 0;
    std::optional<ZOPFBICategory> data_;
    std::vector<std::shared_ptr<ZKSegmentItem>> segments_;
    std::int64_t currentIndex_ = -1;
    std::vector<std::shared_ptr<ZOPFBIGroupTeamsViewController>> vcs_;
    std::shared_ptr<ui::View> headView_;
    std::shared_ptr<ZKSegment> segment_;
    std::shared_ptr<ui::ScrollView> mainView_;
    std::shared_ptr<ui::View> bacStatusView_;
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
    ZOPLatestRequest request_{bag()};
    bool notFirstTime_ = false;
    core::ObserverToken barHiddenObservation_;
};
