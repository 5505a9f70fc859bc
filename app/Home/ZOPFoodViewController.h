/*
 * Declares a screen that is its own table's data source and delegate and also the delegate of its
 * cells. Its ids are set first, since loading begins in viewDidLoad(); the category is fetched
 * before the shops, and its answer may replace a group of 0. The shop list and page number live in
 * pages_, and the accessors for them only pass through.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPSwitch.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPFoodCategory.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "app/Shared/ZOPPartnerPages.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/views/ImageView.h"

// The shops of one service category ("邻家美食", "服务到家"), by sub-category: the category's banner, a
// switch with one segment per sub-category and the paged shops of the selected one.
class ZOPFoodViewController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZOPHomeBaseCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPFoodViewController";
    static constexpr const char* kBannerEvent = "kUMBannerVUZ";
    // The group asked for when the category has no sub-categories.
    static constexpr std::int64_t kDefaultGroup = 2;
    static constexpr double kSwitchHeight = 44.0;

    ZOPFoodViewController();
    ~ZOPFoodViewController() override;

    void setCategory_id(std::int64_t id) { category_id_ = id; }
    std::int64_t category_id() const { return category_id_; }
    // Call before the view loads to open on a given sub-category. Setting it later neither moves
    // the switch nor loads anything by itself.
    void setCurrentGroupId(std::int64_t id) { currentGroupId_ = id; }
    std::int64_t currentGroupId() const { return currentGroupId_; }

    // ceil(W / 375 * 85).
    static double bannerHeight();
    // Where the switch scrolls for segment `index`: centred, kept inside the content; 0 below five segments.
    static double switchOffsetFor(std::size_t index, std::size_t segments, double unitWidth,
                                  double contentWidth, double screenWidth);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void loadFoodCategory();
    // Page 0 is the first page. The call does nothing more than retry a missing category when a
    // shop request is already running.
    void loadData(std::int64_t page);
    void segmentPressed(std::size_t index);
    void bannerTap();

    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) override;

    const std::vector<std::shared_ptr<ZOPPartner>>& datasource() const { return pages_.partners(); }
    std::int64_t page() const { return pages_.page(); }
    bool isLoading() const { return isLoading_; }
    const std::shared_ptr<ZOPFoodCategory>& foodCategory() const { return foodCategory_; }
    // This accessor and those for the banner and table dereference views made in viewDidLoad(), so
    // they must not be used earlier.
    ui::View& headView() const { return *headView_; }
    ui::ImageView& bannerView() const { return *bannerView_; }
    // Null until a category with sub-categories has arrived. The pointer goes stale when the
    // header is set up again, because the switch is then replaced.
    ZOPSwitch* segment() const { return segment_.get(); }
    ui::TableView& tableView() const { return *tableView_; }
    ZOPRefreshHeader& refreshHeader() const { return pages_.refreshHeader(); }
    ZOPRefershFooter& refreshFooter() const { return pages_.refreshFooter(); }

  private:
    void setupHeaderView();
    void shopsAnswered(std::int64_t page, const std::optional<std::vector<ZOPPartner>>& shops,
                       const ZOPNetAPIManager::Error& error);

    std::int64_t category_id_ = 0;
    // The group whose shops are requested; 0 means none chosen yet.
    std::int64_t currentGroupId_ = 0;
    std::shared_ptr<ui::View> headView_;
    std::shared_ptr<ui::ImageView> bannerView_;
    std::shared_ptr<ZOPSwitch> segment_;
    std::shared_ptr<ui::TableView> tableView_;
    ZOPPartnerPages pages_;
    // Covers the shop request only, not the category request held in request1_.
    bool isLoading_ = false;
    // Null until the first successful category answer, which loadData() takes as the sign to ask
    // again.
    std::shared_ptr<ZOPFoodCategory> foodCategory_;
    // Shop requests. bag() comes from the base class, which is constructed before this member.
    ZOPLatestRequest request_{bag()};
    // The category request, null when none is running.
    ZOPNetAPIManager::Task request1_;
};
