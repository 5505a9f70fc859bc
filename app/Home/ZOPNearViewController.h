/*
 * Declares a controller that is at once its table's data source and delegate and the receiver of
 * taps from cells and headers. home_ and partnerArray_ hold the loaded content, datasource_ holds
 * the sections derived from them, and table_ answers the table's questions. isLoading_ and page_
 * steer the paging of shops. The table and refresh views are created in viewDidLoad(), so the
 * loading and update methods need it to have run first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/DTTabBarTouchProtocol.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Foundation/ZOPSectionModel.h"
#include "app/Home/ZOPHomeSectionsTable.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPHome.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

// The second tab ("周边优惠"): what lies near the resident's community. The nearby page (grid, banners,
// to-home block) and the first page of nearby shops are shown at once from the community's caches, then
// refreshed from the server; further shops page in as the list scrolls.
class ZOPNearViewController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZOPHomeBaseCellDelegate,
                              public DTTabBarTouchProtocol {
  public:
    static constexpr const char* kClassName = "ZOPNearViewController";
    static constexpr const char* kTitleFormat = "%@附近";
    // A page with fewer shops is the last.
    static constexpr std::size_t kFullPage = 5;

    ZOPNearViewController();
    ~ZOPNearViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void loadData();
    void loadPartnerWithPage(std::int64_t page);
    // Rebuilds all sections from home_ and partnerArray_ and reloads the table.
    void updateDatasource();
    // Appends rows without looking for duplicates, so pass only shops that the section does not
    // show yet.
    void updatePartnerSectionWithPartners(const std::vector<std::shared_ptr<ZOPPartner>>& partners);
    void changePoi();

    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t section) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    void bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) override;
    void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) override;
    void homeSectionViewPartnerMore() override;
    void tabBarItemDoubleClicked() override;

    // The analytics event of a banner kind; none for kinds that are not counted.
    static std::optional<std::string> eventForBannerType(std::int64_t type);

    // Usable only after viewDidLoad(), as are refreshHeader() and refreshFooter(): the pointers
    // are null until then.
    ui::TableView& tableView() const { return *tableView_; }
    const std::vector<std::shared_ptr<ZOPSectionModel>>& datasource() const { return datasource_; }
    const std::shared_ptr<ZOPHome>& home() const { return home_; }
    const std::vector<std::shared_ptr<ZOPPartner>>& partnerArray() const { return partnerArray_; }
    std::int64_t page() const { return page_; }
    bool isLoading() const { return isLoading_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }

  private:
    void showTitle();
    void cancelRequests();
    void partnersAnswered(std::int64_t page, const std::string& cacheKey,
                          const std::optional<std::vector<ZOPPartner>>& partners);

    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<ZOPSectionModel>> datasource_;
    // Built once and never handed another list, so updates have to change datasource_ itself. It
    // must stay declared after datasource_, since members are initialised in order of declaration.
    ZOPHomeSectionsTable table_{datasource_, *this};
    // Null until a cached page or a server answer provides one.
    std::shared_ptr<ZOPHome> home_;
    std::vector<std::shared_ptr<ZOPPartner>> partnerArray_;
    // The section belongs to datasource_; this only finds it again when a further page arrives.
    std::weak_ptr<ZOPSectionModel> partnerSectionModel_;
    // The next page to request, not the last one shown; it moves on only after a successful
    // answer.
    std::int64_t page_ = 0;
    // Covers the shops request alone; the nearby page loads without setting it.
    bool isLoading_ = false;
    // Kept apart from the shops request, so that loadData() can cancel one without the other.
    ZOPLatestRequest homeRequest_{bag()};
    ZOPLatestRequest partnersRequest_{bag()};
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
};
