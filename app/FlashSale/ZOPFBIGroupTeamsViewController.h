#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategoryBar.h"
#include "app/FlashSale/ZOPFBIGroupSection.h"
#include "app/FlashSale/ZOPFBIGroupTeamsViewControllerDelegate.h"
#include "app/FlashSale/ZOPFBISectionFootViewDelegate.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPFBICategoryDetail.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"

class ZOPBanner;
class ZOPCategory;

// One top category of the flash-sale shop, as one page of the shop screen: its topics, one goods section per
// sub-category (or its own goods when it has none) and the shop's advertisement, under a head bar with a
// segment of the sub-categories (and, with a third level, the menu button of the category picker). The
// segment and the scrolling follow each other; dragging the goods up hides the navigation bar and down
// shows it. The page navigates only through its delegate, the shop screen.
class ZOPFBIGroupTeamsViewController : public ZOPBaseViewController,
                                       public ui::CollectionViewDataSource,
                                       public ui::CollectionViewDelegateFlowLayout,
                                       public ZOPFBISectionFootViewDelegate {
  public:
    static constexpr const char* kSegmentEvent = "kUMFBICategoryNavII";
    static constexpr const char* kAdvertisementEvent = "kUMFBINewBanner";
    static constexpr double kLineSpacing = 10.0;
    // Dragging further than this between two scroll events hides or shows the navigation bar.
    static constexpr double kBarDelta = 10.0;
    // The foreground brings a refresh when the last one of any list is older than this.
    static constexpr double kStaleSeconds = 3600.0;

    // What decides whether a drag moves the navigation bar.
    struct DragFacts {
        double offset = 0;         // the vertical content offset now
        double delta = 0;          // its change since the previous drag event
        double contentHeight = 0;  // the goods' content height
        double viewHeight = 0;     // the collection view's height
        double screenHeight = 0;
        bool headerIdle = true;  // the pull-down header neither refreshing nor pulled
    };

    ZOPFBIGroupTeamsViewController();
    ~ZOPFBIGroupTeamsViewController() override;

    // The sections an answer shows, in order; `advertisement` is the shop's advertisement banner, if any.
    static std::vector<ZOPFBIGroupSection> sectionsOfDetail(const ZOPFBICategoryDetail& detail,
                                                            const std::shared_ptr<ZOPBanner>& advertisement);
    // True: hide the navigation bar, false: show it, none: leave it.
    static std::optional<bool> navigationBarHiddenAfterDrag(const DragFacts& facts);

    void setCategory(std::shared_ptr<ZOPCategory> category) { category_ = std::move(category); }
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    void setCategory_id(std::int64_t id) { category_id_ = id; }
    std::int64_t category_id() const { return category_id_; }
    void setPreview(std::int64_t preview) { preview_ = preview; }
    std::int64_t preview() const { return preview_; }
    void setDelegate(std::weak_ptr<ZOPFBIGroupTeamsViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Rebuilds the head bar and the sections.
    void setCategoryDetail(const ZOPFBICategoryDetail& detail);
    const std::optional<ZOPFBICategoryDetail>& categoryDetail() const { return categoryDetail_; }
    const std::vector<ZOPFBIGroupSection>& sections() const { return sections_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Refreshes a page that has no answer yet.
    void willSelected();
    void loadData();
    void chooseCategory();
    void moreCategory(const std::shared_ptr<ZOPCategory>& category) override;
    void scrollToTopOfSection(std::int64_t section, bool animated);
    std::optional<ui::Rect> frameForHeaderForSection(std::int64_t section);
    void updateSegmentSelectIndexWithScrollView(ui::ScrollView& scrollView, bool switcherUpdate);

    // The collection.
    std::int64_t numberOfSections(ui::CollectionView&) override;
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(
        ui::CollectionView&, const std::string& kind, const ui::IndexPath& path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::CollectionViewLayout&,
                                        const ui::IndexPath& path) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                  std::int64_t section) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                       std::int64_t section) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView&, ui::CollectionViewLayout&,
                                                   std::int64_t section) override;
    std::optional<ui::Size> referenceSizeForFooter(ui::CollectionView&, ui::CollectionViewLayout&,
                                                   std::int64_t section) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;

    ui::View* headView() const { return headBar_.get(); }
    ui::Button* menuButton() const { return headBar_ ? headBar_->menuButton() : nullptr; }
    ZKSegment* segment() const { return headBar_ ? headBar_->segment() : nullptr; }
    ui::CollectionView& collectionView() const { return *collectionView_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }

  private:
    void setupCollectionView();
    void answered(const std::optional<ZOPFBICategoryDetail>& detail, const ZOPNetAPIManager::Error& error);
    void rebuildHeadBar(const ZOPFBICategoryDetail& detail, std::int64_t& selected);
    void onWillEnterForeground();
    void setNavigationBarHidden(bool hidden);
    const ZOPFBIGroupSection* sectionAt(std::int64_t section) const;
    bool hasTopics() const;
    std::int64_t subCount() const;

    std::shared_ptr<ZOPCategory> category_;
    std::int64_t category_id_ = 0;
    std::int64_t preview_ = 0;
    std::weak_ptr<ZOPFBIGroupTeamsViewControllerDelegate> delegate_;
    std::optional<ZOPFBICategoryDetail> categoryDetail_;
    std::vector<ZOPFBIGroupSection> sections_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ZOPFBICategoryBar> headBar_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
    ZOPLatestRequest request_{bag()};
    double previousScrollViewYOffset_ = 0;
};
