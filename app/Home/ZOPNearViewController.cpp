/*
 * Runs a table built from two independent server answers, the nearby page and the paged list of
 * shops. viewDidLoad() fills home_ and partnerArray_ from the caches, draws them, and then starts
 * loadData(). Each successful answer replaces or extends its part of that state and is turned into
 * section models by updateDatasource() or updatePartnerSectionWithPartners(), which also reload
 * the table. isLoading_ lets one shops request run at a time, and a change of community cancels
 * both requests before loading again. Taps in the cells and headers come back here as delegate
 * calls and open a link or push a screen.
 */
#include "app/Home/ZOPNearViewController.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPViewClassRegistry.h"
#include "app/Home/ZOPBannerList.h"
#include "app/Home/ZOPHomeExplosionCell.h"
#include "app/Home/ZOPHomeNavigationCell.h"
#include "app/Home/ZOPHomeToHomeCell.h"
#include "app/Home/ZOPHomeToHomeSectionView.h"
#include "app/Home/ZOPNearBannersCell.h"
#include "app/Home/ZOPNearPartnersSectionView.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPEntryTohomes.h"
#include "app/Shared/ZOPMessageButton.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/BarButtonItem.h"

namespace {

constexpr double kNoFooterHeight = 0.01;
constexpr double kGapFooterHeight = 10.0;

// Makes the screen by its registered name, with JSON properties, so its class need not be included
// here. Does nothing when the controller is in no navigation stack.
void push(ui::ViewController& from, const std::string& screen, const nlohmann::json& properties) {
    if (auto* navigation = from.navigationController()) {
        navigation->pushViewController(ZOPScreenRegistry::shared().makeScreen(screen, properties), true);
    }
}

}  // namespace

ZOPNearViewController::ZOPNearViewController() {
    setHidesBottomBarWhenPushed(false);
    // A function-local static is initialised once, so the registration runs for the first
    // controller only. updateDatasource() refers to these two headers by class name, so they are
    // registered before any table is built.
    static const bool registered =
        (ZOPViewClassRegistry::shared().registerViewClass<ZOPHomeToHomeSectionView>(),
         ZOPViewClassRegistry::shared().registerViewClass<ZOPNearPartnersSectionView>(), true);
    (void)registered;
}

ZOPNearViewController::~ZOPNearViewController() = default;

std::optional<std::string> ZOPNearViewController::eventForBannerType(std::int64_t type) {
    switch (type) {
        case 29:
            return "kumBanner2";
        case 28:
            return "kumNav2";
        case 19:
            return "kUMToHomeService";
        default:
            return std::nullopt;
    }
}

void ZOPNearViewController::showTitle() {
    // Without a chosen point the title is just the suffix.
    const auto point = ZOPSettings::sharedInstance().poi();
    setTitle((point ? point->name : std::string()) + "附近");
}

void ZOPNearViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    showTitle();
    auto messageItem = std::make_shared<ui::BarButtonItem>();
    messageItem->setCustomView(std::make_shared<ZOPMessageButton>());
    lw_setRightBarButtonItem(navigationItem(), messageItem);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    // weak_from_this() is still empty during construction, so this wiring has to wait until the
    // view loads. The block is given a weak reference because the controller itself owns the
    // header.
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    tableView_->addSubview(refreshHeader_);
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        // loadPartnerWithPage() would return without sending anything while a load runs, so the
        // footer is ended here instead.
        if (isLoading_) {
            refreshFooter_->endRefreshing();
            return;
        }
        loadPartnerWithPage(page_);
    }));
    tableView_->addSubview(refreshFooter_);

    auto& settings = ZOPSettings::sharedInstance();
    // A cached page that cannot be decoded leaves home_ null, and updateDatasource() then skips
    // its sections until the server answers.
    if (const auto archive = ZOPSettings::objectCache().object(settings.nearDataKey())) {
        if (auto page = ZOPHome::unarchive(*archive)) home_ = std::make_shared<ZOPHome>(std::move(*page));
    }
    if (const auto archive = ZOPSettings::objectCache().object(settings.partnersDataKey());
        archive && archive->is_array()) {
        for (const auto& entry : *archive) {
            // Entries are decoded one by one, so a bad one is dropped and the rest are kept.
            if (auto partner = ZOPPartner::unarchive(entry)) {
                partnerArray_.push_back(std::make_shared<ZOPPartner>(std::move(*partner)));
            }
        }
    }
    updateDatasource();
    // Comes after the table, header and footer are made, because the answers use all three without
    // a null check. The cached content has already been drawn by then.
    loadData();
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kCommunityPoiNotify,
        core::guard(weak_from_this(), [this](const core::Notification&) { changePoi(); })));
}

void ZOPNearViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    setHeight(*tableView_, view()->bounds().height());
}

// --- Loading ---

void ZOPNearViewController::cancelRequests() {
    // Leaves isLoading_ as it is; the caller has to clear it, or loadPartnerWithPage() would
    // refuse the next load.
    homeRequest_.cancel();
    partnersRequest_.cancel();
}

void ZOPNearViewController::loadData() {
    // Stored under the community the page was asked for, whatever is current when it arrives.
    const std::string cacheKey = ZOPSettings::sharedInstance().nearDataKey();
    homeRequest_.send(
        weak_from_this(),
        [](auto done) {
            return ZOPNetAPIManager::sharedManager().getPeripheryHomeWithBlock(std::move(done));
        },
        [this, cacheKey](const std::optional<ZOPHome>& answer, const ZOPNetAPIManager::Error&) {
            // On failure the page on screen and its cache entry stay as they were.
            if (!answer) return;
            home_ = std::make_shared<ZOPHome>(*answer);
            ZOPSettings::objectCache().setObject(cacheKey, answer->archive());
            // Rebuilds every section, so the shops are laid out again from partnerArray_ as well.
            updateDatasource();
        });
    // A pull-down while a further page loads starts again at page 0, so the header ends with its answer.
    if (isLoading_) {
        partnersRequest_.cancel();
        // Must be cleared before the call below, which returns at once while the flag is set.
        isLoading_ = false;
        refreshFooter_->endRefreshing();
    }
    // page_ and partnerArray_ are not reset here. They change only when page 0 arrives, so a
    // failed refresh keeps the shops already listed.
    loadPartnerWithPage(0);
}

void ZOPNearViewController::loadPartnerWithPage(std::int64_t page) {
    if (isLoading_) return;
    // Set before sending, so a second call made while this one waits is turned away.
    // partnersAnswered() clears it, as do the places that cancel the request.
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    const std::string cacheKey = ZOPSettings::sharedInstance().partnersDataKey();
    partnersRequest_.send(
        weak_from_this(),
        [page](auto done) {
            return ZOPNetAPIManager::sharedManager().getPartnersWithGroupId(0, "", 0, page, 1,
                                                                            std::move(done));
        },
        [this, page, cacheKey](const std::optional<std::vector<ZOPPartner>>& partners,
                               const ZOPNetAPIManager::Error&) {
            partnersAnswered(page, cacheKey, partners);
        });
}

void ZOPNearViewController::partnersAnswered(std::int64_t page, const std::string& cacheKey,
                                             const std::optional<std::vector<ZOPPartner>>& partners) {
    isLoading_ = false;
    // Page 0 lifts an earlier end-of-list mark, since the new list may have further pages. This
    // has to precede the short-page test at the end of the method, which may set the mark again.
    if (page == 0) {
        refreshFooter_->resetNoMoreData();
        refreshHeader_->endRefreshing();
    } else {
        refreshFooter_->endRefreshing();
    }
    hudCleanUp(*view(), true);
    if (partners) {
        // Holds the next page to ask for: 1 after page 0 has arrived, 2 after page 1.
        page_ = page + 1;
        std::vector<std::shared_ptr<ZOPPartner>> added;
        for (const auto& partner : *partners) added.push_back(std::make_shared<ZOPPartner>(partner));
        if (page > 0) {
            // A further page only adds rows to the existing section, and it is not cached.
            partnerArray_.insert(partnerArray_.end(), added.begin(), added.end());
            updatePartnerSectionWithPartners(added);
        } else {
            partnerArray_ = std::move(added);
            nlohmann::json archive = nlohmann::json::array();
            // Built from the answer itself, because `added` has just been moved into
            // partnerArray_.
            for (const auto& partner : *partners) archive.push_back(partner.archive());
            ZOPSettings::objectCache().setObject(cacheKey, archive);
            updateDatasource();
        }
    }
    // Five shops leave the footer open for another page, four close it. With exactly ten shops,
    // pages 0 and 1 are full and the empty page 2 closes it.
    if (!partners || partners->size() < kFullPage) refreshFooter_->endRefreshingWithNoMoreData();
}

void ZOPNearViewController::changePoi() {
    // The old community's answers must neither show nor be cached under the new community.
    cancelRequests();
    isLoading_ = false;
    hudCleanUp(*view(), false);
    loadData();
    showTitle();
}

// --- Sections ---

void ZOPNearViewController::updateDatasource() {
    datasource_.clear();
    // Forgets the old shops section, so that rows can only be added to one that is in the new
    // datasource_.
    partnerSectionModel_.reset();
    // Appends the section at once and returns it for its rows to be set, so the order of the calls
    // below is the order on screen.
    const auto section = [this](std::string header, std::any data) {
        auto model = std::make_shared<ZOPSectionModel>(std::move(header), std::move(data));
        datasource_.push_back(model);
        return model;
    };
    if (home_) {
        if (!home_->homenavs.empty()) {
            // The list is made from the owner and a pointer to a vector inside it. That pointer is
            // good only while this home object lives, and home_ may be replaced by a later answer,
            // so the owner goes along with it.
            section({}, {})->setCellModels({std::make_shared<ZOPCellModel>(
                ZOPCellModel::of<ZOPHomeNavigationCell>(ZOPBannerList(home_, &home_->homenavs)))});
        }
        if (!home_->banners.empty()) {
            section({}, {})->setCellModels({std::make_shared<ZOPCellModel>(
                ZOPCellModel::of<ZOPNearBannersCell>(ZOPBannerList(home_, &home_->banners)))});
        }
        if (const auto& block = home_->entrytohomes) {
            // Added whenever the block exists, so the header can stand without rows if there are
            // neither banners nor recommended teams.
            auto model = section(ZOPHomeToHomeSectionView::kClassName, block);
            std::vector<std::shared_ptr<ZOPCellModel>> rows;
            if (!block->banners.empty()) {
                rows.push_back(std::make_shared<ZOPCellModel>(
                    ZOPCellModel::of<ZOPHomeToHomeCell>(ZOPBannerList(block, &block->banners))));
            }
            if (block->recommend && !block->recommend->teams.empty()) {
                rows.push_back(
                    std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPHomeExplosionCell>(block->recommend)));
            }
            model->setCellModels(std::move(rows));
        }
    }
    if (!partnerArray_.empty()) {
        // home_ can still be null here, when shops are known before the nearby page.
        partnerSectionModel_ = section(ZOPNearPartnersSectionView::kClassName, home_);
        // This call reloads the table itself, so each branch reloads exactly once.
        updatePartnerSectionWithPartners(partnerArray_);
    } else {
        tableView_->reloadData();
    }
}

void ZOPNearViewController::updatePartnerSectionWithPartners(
    const std::vector<std::shared_ptr<ZOPPartner>>& partners) {
    // With no shops section or no new shops the rows stay as they are, but the table is still
    // reloaded, which updateDatasource() relies on.
    if (auto model = partnerSectionModel_.lock(); model && !partners.empty()) {
        // A copy is extended and set back, so earlier rows keep their place: five rows and a page
        // of five give ten. After a rebuild the section starts empty and receives the whole array.
        auto rows = model->cellModels();
        for (const auto& partner : partners) {
            rows.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPPartnerListCell>(partner)));
        }
        model->setCellModels(std::move(rows));
    }
    tableView_->reloadData();
}

// --- Table ---

std::int64_t ZOPNearViewController::numberOfSections(ui::TableView&) {
    return table_.numberOfSections();
}

std::int64_t ZOPNearViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return table_.numberOfRows(section);
}

std::shared_ptr<ui::TableViewCell> ZOPNearViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    return table_.cellForRow(table, path);
}

std::optional<double> ZOPNearViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return table_.heightForRow(path);
}

std::shared_ptr<ui::View> ZOPNearViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    return table_.viewForHeader(section);
}

std::optional<double> ZOPNearViewController::heightForHeader(ui::TableView&, std::int64_t section) {
    return table_.heightForHeader(section);
}

std::optional<double> ZOPNearViewController::heightForFooter(ui::TableView&, std::int64_t section) {
    // With three sections, the first two are followed by a 10-point gap and the last by 0.01.
    return table_.isLastSection(section) ? kNoFooterHeight : kGapFooterHeight;
}

void ZOPNearViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table_.didSelectRow(table, path);
}

// --- Taps ---

void ZOPNearViewController::bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) {
    if (!banner) return;
    // The title may carry markup; the event and the opened page both get the plain text.
    const std::string title = attrStringFromMarkup(banner->title).string();
    // Type 29 is counted as "kumBanner2". A type without an event, such as 5, is not counted, but
    // its link still opens.
    if (const auto event = eventForBannerType(banner->type))
        services::Analytics::shared().event(*event, title);
    ZOPUrlHandle::sharedInstance().handelUrl(banner->url, title);
}

void ZOPNearViewController::homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) {
    if (!team) return;
    // A team's own link takes precedence; the app's team screen is used only when there is none.
    if (!team->url.empty()) {
        ZOPUrlHandle::sharedInstance().handelUrl(team->url);
        return;
    }
    push(*this, "ZOPTeamViewController", {{"teamId", team->id}, {"team", team->toJSON()}});
}

void ZOPNearViewController::partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) {
    if (!partner) return;
    push(*this, "ZOPPartnerViewController", {{"partnerId", partner->id}, {"partner", partner->toJSON()}});
}

void ZOPNearViewController::homeSectionViewPartnerMore() {
    push(*this, "ZOPPartnerTableViewController", nlohmann::json::object());
}

void ZOPNearViewController::tabBarItemDoubleClicked() {
    tableView_->setContentOffset(ui::Point(0, 0), true);
}
