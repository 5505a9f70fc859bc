/*
 * Drives the home page: a page from the cache or the server goes through setHome, updateDatasource
 * turns it into section models, and the table callbacks hand those to table_. Taps on rows and on
 * the carousel end in the URL handler, a pushed screen or the shared cart. A new delivery point or
 * address must first pass the cart's check, then be stored by ZOPSettings, and only then do the
 * title and scroll position follow. Notifications for sign-out, location, orders and
 * advertisements enter through observers added at load. Callbacks that touch the page are wrapped
 * in core::guard with a weak pointer to it, since they can run after it has gone.
 */
#include "app/Home/ZOPHomeViewController.h"

#include <string>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPViewClassRegistry.h"
#include "app/Home/ZOPBannerList.h"
#include "app/Home/ZOPHomeBannerCell.h"
#include "app/Home/ZOPHomeCategoryCell.h"
#include "app/Home/ZOPHomeNavigationCell.h"
#include "app/Home/ZOPHomeNineNineCell.h"
#include "app/Home/ZOPHomeNineNineSectionView.h"
#include "app/Home/ZOPQRCodeViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPMapPickerScreen.h"
#include "app/Shared/ZOPMessageButton.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kNoFooterHeight = 0.01;
constexpr double kGapFooterHeight = 10.0;
// Used for placing the cart button while the page has no tab bar controller to ask.
constexpr double kDefaultTabBarHeight = 49.0;
// The two banner types that bannerViewTap logs; a banner of another type still opens its URL, but
// without an event.
constexpr std::int64_t kNavBannerType = 27;
constexpr std::int64_t kCategoryBannerType = 26;

void logEvent(const std::string& event, const std::string& label = "") {
    services::Analytics::shared().event(event, label);
}

// The sign-in is offered at the first appearance of a home page in the process, and never again (unless the
// sign-in found at launch lapses).
bool& launchLoginOffered() {
    // One flag for all instances of the page. It is returned by reference so that callers can both
    // test and reset it.
    static bool offered = false;
    return offered;
}

// Parses the markup and keeps only the characters, so that event labels and titles carry no tags.
std::string plainTitle(const std::string& title) {
    return attrStringFromMarkup(title).string();
}

// Does nothing when the page is not inside a navigation controller.
void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> screen) {
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::move(screen), true);
}

}  // namespace

// The static initialiser registers the deal header class once per process, at the first
// construction. updateDatasource later refers to that class only by its name, so the registration
// has to come before any deal block is shown.
ZOPHomeViewController::ZOPHomeViewController() {
    setHidesBottomBarWhenPushed(false);
    // The deal blocks name their header class in their descriptions.
    static const bool registered =
        (ZOPViewClassRegistry::shared().registerViewClass<ZOPHomeNineNineSectionView>(), true);
    (void)registered;
}

ZOPHomeViewController::~ZOPHomeViewController() = default;

// The order counts here: setHome and loadData dereference the table, the carousel, the refresh
// header and the footer, so all of these are built first. The cached page is shown before the
// request goes out, and the observers are added last.
void ZOPHomeViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    logEvent(kHomeEvent);
    const double width = ui::Screen::bounds().width();

    // A picture without text: a screen reader names it by the screen it opens.
    scanButton_ = rq_addLeftBarButtonItemWithImageName(*this, kScanImage, ZOPQRCodeViewController::kTitle,
                                                       core::guard(weak_from_this(), [this] { qrcode(); }));
    auto messageItem = std::make_shared<ui::BarButtonItem>();
    messageItem->setCustomView(std::make_shared<ZOPMessageButton>());
    lw_setRightBarButtonItem(navigationItem(), messageItem);
    // Leaves 160 points of the bar for the items at its sides: a 375-point screen gives a title
    // 215 points wide.
    titleView_ = std::make_shared<ZOPHomeTitleView>(ui::Rect(0, 0, width - 160, 44));
    showTitle();
    titleView_->setTapBlock(core::guard(weak_from_this(), [this] { titleTap(); }));
    navigationItem().setTitleView(titleView_);

    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, width, view()->bounds().height()),
                                                 ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // Keeps the carousel in a 375 to 150 shape at any width: 375 gives a height of 150, and 414
    // gives 165.6 before rounding up.
    autoScrollView_ =
        std::make_shared<RQAutoScrollView>(ui::Rect(0, 0, width, ceilToPoint(width / 375 * 150)));
    autoScrollView_->setPlaceHolder(ui::Image::named(ZOPHomeBannerCell::kPlaceholder));
    autoScrollView_->setItemSelectedBlock(
        core::guard(weak_from_this(), [this](const std::shared_ptr<RQScrollViewItem>& item) {
            // The cast matches only the exact type std::shared_ptr<ZOPBanner>, which is what
            // setHome stores in userInfo. Storing a raw pointer or another type there would make
            // carousel taps do nothing.
            if (const auto* banner = std::any_cast<std::shared_ptr<ZOPBanner>>(&item->userInfo)) {
                if (*banner) carouselTap(**banner);
            }
        }));
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    tableView_->addSubview(refreshHeader_);
    // The block is empty because the page comes in one piece; loadData marks the footer as having
    // no more data after each answer it accepts.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    tableView_->addSubview(refreshFooter_);
    view()->addSubview(tableView_);
    view()->setNeedsLayout();

    // The y of 0 is provisional: viewDidLayoutSubviews moves the button above the tab bar.
    button_ = std::make_shared<ZOPShopCarButton>(ui::Point(10, 0), false);
    button_->addTarget(this, ui::TouchUpInside,
                       core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    view()->addSubview(button_);

    auto& settings = ZOPSettings::sharedInstance();
    std::shared_ptr<ZOPHome> cached;
    // Without an archive, or with one that cannot be unarchived, cached stays null and setHome
    // shows the empty page until the server answers.
    if (const auto archive = ZOPSettings::objectCache().object(settings.homeDataKey())) {
        if (auto page = ZOPHome::unarchive(*archive)) cached = std::make_shared<ZOPHome>(std::move(*page));
    }
    setHome(cached);
    loadData();

    auto& center = core::NotificationCenter::defaultCenter();
    // The handlers passed in capture a raw this. They may do so only because the guard around them
    // holds a weak pointer to the page, so a new observer should go through this helper too.
    const auto observe = [&](const char* name, std::function<void()> handler) {
        bag().add(center.addObserver(
            name, core::guard(weak_from_this(), [handler](const core::Notification&) { handler(); })));
    };
    observe(ZOPSettings::kSignOutNotify, [this] { loginOutState(); });
    observe(ZOPSignInGate::kLaunchSignInLapsedNotify, [this] { launchSignInLapsed(); });
    observe(DCLocationManager::kFetchLocationSuccess, [this] { fetchLocationSuccess(); });
    observe(core::kApplicationDidBecomeActiveNotification, [this] { applicationDidBecomeActive(); });
    observe(ZOPSettings::kCommunityPoiNotify, [this] { changePoi(); });
    // Like observe, for handlers that need the notification's userInfo.
    const auto observeInfo = [&](const char* name, std::function<void(const nlohmann::json&)> handler) {
        bag().add(center.addObserver(
            name, core::guard(weak_from_this(), [handler](const core::Notification& notification) {
                handler(notification.userInfo);
            })));
    };
    observeInfo(kPopUndeliveredOrderNotify,
                [this](const nlohmann::json& info) { onPopUndeliveredOrder(info); });
    observeInfo(ZOPSettings::kAdvertisementNotify,
                [this](const nlohmann::json& info) { popAdvertisement(info); });
}

// Runs at each appearance, not just the first, so both calls decide for themselves whether
// anything is left to do.
void ZOPHomeViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    offerLaunchLogin();
    checkCity();
}

// The flag is set before the user is looked at, so a first appearance with somebody signed in uses
// up the offer as well. A user whose id is 0 counts as signed out.
void ZOPHomeViewController::offerLaunchLogin() {
    if (launchLoginOffered()) return;
    launchLoginOffered() = true;
    const auto user = ZOPSettings::sharedInstance().currentUser();
    if (!user || user->id == 0) ZOPSignInGate::loginFromLaunch(shared_from_this());
}

// The flag has to be cleared first, because offerLaunchLogin returns at once while it is set.
void ZOPHomeViewController::launchSignInLapsed() {
    // Offered now when the page is shown, else at its next appearance.
    launchLoginOffered() = false;
    if (isVisible()) offerLaunchLogin();
}

void ZOPHomeViewController::resetLaunchLoginForTesting() {
    launchLoginOffered() = false;
}

// Places the cart button 10 points above the tab bar: a view 800 high with a bar of 83 puts its
// bottom edge at 707. The table keeps the full height of the view.
void ZOPHomeViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    setHeight(*tableView_, height);
    double tabBarHeight = kDefaultTabBarHeight;
    if (auto* tabs = tabBarController()) tabBarHeight = tabs->tabBar().frame().height();
    setBottom(*button_, height - tabBarHeight - 10);
}

// Without a stored point the title becomes empty.
void ZOPHomeViewController::showTitle() {
    const auto point = ZOPSettings::sharedInstance().poi();
    titleView_->setTitle(point ? point->name : std::string());
}

// --- Loading ---

void ZOPHomeViewController::loadData() {
    // The loading HUD belongs to refreshes started from the header. The first load, made while the
    // header is idle, runs without it.
    if (refreshHeader_->isRefreshing()) hudPostLoading(*view(), texts::loading);
    if (request_) request_->cancel();
    // A replaced request still answers (cancelled); only the latest one's answer counts.
    auto latest = std::make_shared<int>(0);
    static int generation = 0;
    *latest = ++generation;
    request_ = bag().add(ZOPNetAPIManager::sharedManager().getHomePageWithBlock(core::guard(
        weak_from_this(),
        [this, latest](const std::optional<ZOPHome>& answer, const ZOPNetAPIManager::Error&) {
            // Each load takes the next number. After loads 1 and 2, the answer to 1 finds
            // generation at 2 and returns here, before it could clear request_ or take down the
            // HUD that now belong to load 2.
            if (*latest != generation) return;
            // The clean-up comes before the test for an answer, so a failed load also stops the
            // spinner and the header. After a failure the page on screen and the cached one stay
            // as they were.
            request_ = nullptr;
            hudCleanUp(*view());
            refreshHeader_->endRefreshing();
            refreshFooter_->endRefreshingWithNoMoreData();
            if (!answer) return;
            auto& settings = ZOPSettings::sharedInstance();
            const auto deviceSeconds = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
            // Stores a difference, not a time: a server time of 1000 against a device time of 990
            // gives 10, the seconds the server is ahead.
            settings.setServerTime(answer->systemTime - deviceSeconds);
            ZOPSettings::objectCache().setObject(settings.homeDataKey(), answer->archive());
            setHome(std::make_shared<ZOPHome>(*answer));
        })));
}

// Accepts null, which shows an empty page and leaves the current city alone. The sections are
// rebuilt before the emptiness check at the end, because that check reads datasource_.
void ZOPHomeViewController::setHome(std::shared_ptr<ZOPHome> home) {
    home_ = std::move(home);
    if (home_ && home_->city) ZOPSettings::sharedInstance().setCity(*home_->city);
    updateDatasource();
    if (home_ && !home_->banners.empty()) {
        autoScrollView_->setAutoScrolling(false);
        RQAutoScrollView::Items items;
        for (const auto& banner : home_->banners) {
            auto item = RQScrollViewItem::itemWithTitle(banner->title, banner->pic, ui::Image());
            item->userInfo = banner;
            items.push_back(std::move(item));
        }
        autoScrollView_->setImageItems(std::move(items));
        autoScrollView_->setAutoScrolling(true);
        tableView_->setTableHeaderView(autoScrollView_);
    } else {
        // Takes the place of a carousel left by an earlier page, so that a page without banners
        // does not keep showing the old ones.
        tableView_->setTableHeaderView(
            std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), theme::kHairline)));
    }
    // A page that came but holds nothing says so; before any page the table stays blank.
    if (home_) {
        // Banners count as content: a page with a carousel but no sections is not reported as
        // empty.
        rq_checkEmpty(*tableView_, !datasource_.empty() || !home_->banners.empty(), std::nullopt,
                      kRQEmptyGeneral, texts::noShops);
    }
}

// Builds the sections in the order they appear: navigation, categories, then one for each district
// block that is not null. The vector is cleared and refilled in place, since table_ is given it
// just once, at construction. With no page the reload still runs and leaves the table without
// sections.
void ZOPHomeViewController::updateDatasource() {
    datasource_.clear();
    if (home_) {
        // Makes a section of a single row whose cell shows the entire list. It has no header
        // class, which is also how heightForFooter tells it from a deal block.
        const auto wholeList = [this](auto&& build) {
            auto section = std::make_shared<ZOPSectionModel>();
            section->setCellModels({std::make_shared<ZOPCellModel>(build())});
            datasource_.push_back(std::move(section));
        };
        if (!home_->homenavs.empty()) {
            wholeList([&] {
                // The second argument points into the page, so it is valid only while that ZOPHome
                // lives; home_ is passed along with it for this reason.
                return ZOPCellModel::of<ZOPHomeNavigationCell>(ZOPBannerList(home_, &home_->homenavs));
            });
        }
        if (!home_->vuzCategories.empty()) {
            wholeList([&] {
                return ZOPCellModel::of<ZOPHomeCategoryCell>(ZOPBannerList(home_, &home_->vuzCategories));
            });
        }
        const auto weak = weak_from_this();
        for (const auto& block : home_->prefectrues) {
            if (!block) continue;
            auto section = std::make_shared<ZOPSectionModel>(ZOPHomeNineNineSectionView::kClassName, block);
            std::vector<std::shared_ptr<ZOPCellModel>> rows;
            // j is the place in the server's list, not the row. Null entries are counted though
            // they get no row, and a banner with teams gives one row per team, all with the same
            // j. With a null at 0, the banner at 1 is still logged as position 2.
            for (std::size_t j = 0; j < block->prefectrue.size(); ++j) {
                const auto& banner = block->prefectrue[j];
                if (!banner) continue;
                if (!banner->teams.empty()) {
                    for (const auto& team : banner->teams) {
                        // The closure holds its own shared pointers to banner and team, so a tap
                        // works from these objects even if home_ has been replaced meanwhile. The
                        // event carries the banner's title; the team only decides what opens.
                        rows.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPHomeNineNineCell>(
                            team, core::guard(weak, [this, j, banner, team] {
                                districtTap(j, *banner);
                                homeCellShowTeam(team);
                            }))));
                    }
                } else {
                    // A banner without teams is a row of its own, and a tap on it opens the
                    // banner's URL.
                    rows.push_back(std::make_shared<ZOPCellModel>(ZOPCellModel::of<ZOPHomeBannerCell>(
                        banner, core::guard(weak, [this, j, banner] {
                            districtTap(j, *banner);
                            ZOPUrlHandle::sharedInstance().handelUrl(banner->url);
                        }))));
                }
            }
            section->setCellModels(std::move(rows));
            datasource_.push_back(std::move(section));
        }
    }
    tableView_->reloadData();
}

// --- Table ---

std::int64_t ZOPHomeViewController::numberOfSections(ui::TableView&) {
    // Questions about rows, headers and heights go to table_, which is built over datasource_.
    // Only the footer heights are decided in this class.
    return table_.numberOfSections();
}

std::int64_t ZOPHomeViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return table_.numberOfRows(section);
}

std::shared_ptr<ui::TableViewCell> ZOPHomeViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    return table_.cellForRow(table, path);
}

std::optional<double> ZOPHomeViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return table_.heightForRow(path);
}

std::shared_ptr<ui::View> ZOPHomeViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    return table_.viewForHeader(section);
}

std::optional<double> ZOPHomeViewController::heightForHeader(ui::TableView&, std::int64_t section) {
    return table_.heightForHeader(section);
}

// A gap of 10 points follows the navigation and category sections, and only if another section
// comes after them. Deal blocks, and whichever section is last, get the near-zero height.
std::optional<double> ZOPHomeViewController::heightForFooter(ui::TableView&, std::int64_t section) {
    if (table_.isLastSection(section)) return kNoFooterHeight;
    const auto& className = datasource_[static_cast<std::size_t>(section)]->className();
    return className == ZOPHomeNineNineSectionView::kClassName ? kNoFooterHeight : kGapFooterHeight;
}

void ZOPHomeViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table_.didSelectRow(table, path);
}

// --- Taps ---

void ZOPHomeViewController::carouselTap(const ZOPBanner& banner) {
    logEvent(kBannerEvent, banner.title);
    ZOPUrlHandle::sharedInstance().handelUrl(banner.url);
}

// position counts from 0 and the label from 1: position 0 with the title "Fruit" is logged as
// "1-Fruit".
void ZOPHomeViewController::districtTap(std::size_t position, const ZOPBanner& banner) {
    logEvent(kDistrictEvent, std::to_string(position + 1) + "-" + banner.title);
}

// The team's own URL wins over the built-in screen. Otherwise the screen is made by name and
// receives the id and the whole team as JSON, with fromPage added only when vuz is not 0.
void ZOPHomeViewController::homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) {
    if (!team) return;
    if (!team->url.empty()) {
        ZOPUrlHandle::sharedInstance().handelUrl(team->url);
        return;
    }
    nlohmann::json properties = {{"teamId", team->id}, {"team", team->toJSON()}};
    if (team->vuz != 0) properties["fromPage"] = kFlashSaleFromPage;
    push(*this, ZOPScreenRegistry::shared().makeScreen("ZOPTeamViewController", properties));
}

// The title without markup serves twice, as the event label and as the title handed to the URL
// handler.
void ZOPHomeViewController::bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) {
    if (!banner) return;
    const std::string title = plainTitle(banner->title);
    if (banner->type == kNavBannerType) {
        logEvent(kNavEvent, title);
    } else if (banner->type == kCategoryBannerType) {
        logEvent(kCategoryEvent, title);
    }
    ZOPUrlHandle::sharedInstance().handelUrl(banner->url, title);
}

// Returns false when the cart refuses the team, and true once it has been added, even if there is
// no key window to animate in. The cart is changed before the animation starts, so the result
// never depends on it. The partner is null while no page is loaded.
std::optional<bool> ZOPHomeViewController::nineViewAddTeam(const std::shared_ptr<ZOPTeam>& team,
                                                           ui::Point point, ui::View& view) {
    const auto partner = home_ ? home_->partner : nullptr;
    auto& cart = *ZOPSettings::sharedInstance().shopCar();
    if (!cart.canAddTeam(team, partner)) return false;
    cart.addTeam(team, partner);
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return true;
    // Both ends are converted to window coordinates because the animation runs in the window,
    // while the tapped view and the cart button have different parents.
    const ui::Point begin = view.convertPointTo(point, window);
    const ui::Point end = button_->convertPointTo(ui::Point(47, 8), window);
    // Held weakly, since the row's view may be gone by the time the animation ends.
    const std::weak_ptr<ui::View> stepper = view.weak_from_this();
    moveAnimiatonWithBeginPoint(*window, begin, end, core::guard(weak_from_this(), [this, stepper] {
        if (auto badge = badgeView(*button_)) heartBeatAnimation(*badge);
        // Only a ui::Button gets the beat; any other kind of view passed in is left still.
        if (auto shown = stepper.lock(); shown && dynamic_cast<ui::Button*>(shown.get())) {
            heartBeatAnimation(*shown, 0.48);
        }
    }));
    return true;
}

// Only animates the badge. The cart is not changed here, so the caller must not count on this
// method for the removal.
void ZOPHomeViewController::nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>&) {
    if (auto badge = badgeView(*button_)) heartBeatAnimation(*badge);
}

// --- Notifications, buttons and the tab bar ---

void ZOPHomeViewController::changePoi() {
    // The title changes before the request is sent, so the new point is named while the old page
    // is still on screen.
    showTitle();
    loadData();
    tableView_->setContentOffset(ui::Point(0, 0), true);
}

// Setting the same page again rebuilds and reloads the rows. The strip is closed so that no orders
// of the former user stay on the page. The stack is popped only while the home tab is selected.
void ZOPHomeViewController::loginOutState() {
    setHome(home_);
    pressCommitSendCloseBtn();
    auto tabs = ZOPAppShell::delegate().tabBarController();
    if (tabs && tabs->selectedIndex() == 0) {
        if (auto* navigation = navigationController()) navigation->popToRootViewController(true);
    }
}

void ZOPHomeViewController::fetchLocationSuccess() {
    tableView_->reloadData();
    // Queued so that the check runs after the current notification has been dealt with. When
    // another screen is in front it is skipped, and viewWillAppear makes it at the next
    // appearance.
    if (isInFront()) core::MainQueue::async(core::guard(weak_from_this(), [this] { checkCity(); }));
}

// The flag is set only when both codes are known and differ. With no page, no location or equal
// codes it stays clear, so a later appearance or location can try again. Once set, it stays set
// even if the lookup fails.
void ZOPHomeViewController::checkCity() {
    if (hasCheckedCity_) return;
    const auto& located = DCLocationManager::sharedLocationManager().regeocode();
    if (!home_ || !home_->city || !located || located->citycode.empty()) return;
    if (home_->city->code == located->citycode) return;
    hasCheckedCity_ = true;
    requestCity_ = bag().add(ZOPNetAPIManager::sharedManager().citieWithCode(
        located->citycode, core::guard(weak_from_this(), [this](const std::optional<ZOPCity>& city,
                                                                const ZOPNetAPIManager::Error& error) {
            // The page may have been replaced while the lookup ran, so the found city is compared
            // with the page's present one again.
            if (error || !city || !home_ || !home_->city || city->code == home_->city->code) return;
            auto alert = std::make_shared<ui::AlertView>(
                "", stringWithValues(kSwitchCityText, {city->name, city->name}), texts::cancel);
            // A copy, because the reference passed to this callback need not outlive it, while the
            // button is pressed later.
            const ZOPCity chosen = *city;
            alert->addButton(texts::ok, core::guard(weak_from_this(), [this, chosen] {
                                 // The city must be set before selectPoi, which reads it from the
                                 // settings to open the picker there.
                                 ZOPSettings::sharedInstance().setCity(chosen);
                                 selectPoi();
                             }));
            alert->show();
        })));
}

// Without an earlier refresh there is no age to measure, and nothing happens. An age of exactly
// 3600 seconds is still accepted; 3601 starts the header, whose block is loadData.
void ZOPHomeViewController::applicationDidBecomeActive() {
    const auto last = refreshHeader_->lastUpdatedTime();
    if (last && core::RunLoop::main().epochSeconds() - *last > kStaleSeconds)
        refreshHeader_->beginRefreshing();
}

void ZOPHomeViewController::qrcode() {
    LWPrivacyUtils::requestCameraPermission(
        core::guard(weak_from_this(),
                    [this](bool granted) {
                        // A refusal pushes nothing and leaves the user on the home page.
                        if (granted) {
                            push(*this, std::make_shared<ZOPQRCodeViewController>());
                        }
                    }),
        true);
}

void ZOPHomeViewController::goToShopCar() {
    logEvent(kShopCarEvent);
    // Goes by an application URL, the same route that tapped banners take.
    ZOPUrlHandle::sharedInstance().handelUrl(std::string(ZOPUrlHandle::kScheme) + "://shopcar");
}

void ZOPHomeViewController::tabBarItemDoubleClicked() {
    tableView_->setContentOffset(ui::Point(0, 0), true);
}

// --- Where goods go ---

void ZOPHomeViewController::titleTap() {
    // Signed-out users have no address list, so they go straight to the map. For others the title
    // works as a switch: a second tap closes the open list. locationView_ itself is reset in
    // homeLocationViewRemove.
    if (!ZOPSettings::sharedInstance().currentUser()) {
        selectPoi();
    } else if (locationView_) {
        locationView_->removeFromSuperview();
    } else {
        loadExpressList();
    }
}

// Title taps are off while the request runs, so a second list cannot be started. They are switched
// on again before the error test; after it, a failed request would leave the title dead.
void ZOPHomeViewController::loadExpressList() {
    hudPostLoading(*view(), texts::loading);
    titleView_->setUserInteractionEnabled(false);
    requestExpress_ = bag().add(ZOPNetAPIManager::sharedManager().expressesWithPartner_id(
        0, 0, 0, 0, 100,
        core::guard(weak_from_this(), [this](const std::optional<std::vector<ZOPExpress>>& list,
                                             const ZOPNetAPIManager::Error& error) {
            titleView_->setUserInteractionEnabled(true);
            hudCleanUp(*view());
            if (error || !list) return;
            locationView_ = std::make_shared<ZOPHomeLocationView>(this);
            locationView_->setExpressArray(*list);
            locationView_->show();
            view()->addSubview(locationView_);
        })));
}

// Opens the map picker, at the current city if one is stored. A picked point goes through two
// steps in turn, the cart's check and setPoi, and a failure in either leaves the title and the
// navigation stack alone.
void ZOPHomeViewController::selectPoi() {
    nlohmann::json properties = nlohmann::json::object();
    if (const auto city = ZOPSettings::sharedInstance().city()) properties["city"] = city->archive();
    auto picker = ZOPScreenRegistry::shared().makeScreen(ZOPMapPickerScreen::kClassName, properties);
    if (auto* screen = dynamic_cast<ZOPMapPickerScreen*>(picker.get())) {
        screen->setPickBlock(core::guard(weak_from_this(), [this](const ZOPPoi& poi) {
            // The point is stored even when the page has gone by then; the page follows only while it lives.
            auto stored = core::guard(weak_from_this(), [this, poi](bool done) {
                if (!done) return;
                // A point picked on the map has no saved address behind it, so the address chosen
                // before is dropped.
                ZOPSettings::sharedInstance().setExpress(std::nullopt);
                titleView_->setTitle(poi.name);
                tableView_->setContentOffset(ui::Point(0, 0), true);
                if (auto* navigation = navigationController()) navigation->popToViewController(this, true);
            });
            // This closure captures the point and the guarded follow-up but not the page, which is
            // what lets the store go through without it.
            ZOPSettings::sharedInstance().shopCar()->checkVuzExpressWithPoi(poi, [poi, stored](bool passed) {
                if (passed) ZOPSettings::sharedInstance().setPoi(poi, stored);
            });
        }));
    }
    if (auto* navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Moves the tab bar just off the screen instead of hiding it: on a screen 800 high its top goes to
// 801. homeLocationViewRemove moves its bottom back to 800, so the two calls must come in pairs.
void ZOPHomeViewController::homeLocationViewShow() {
    if (auto* tabs = tabBarController()) setTop(tabs->tabBar(), ui::Screen::bounds().height() + 1);
}

void ZOPHomeViewController::homeLocationViewRemove() {
    if (auto* tabs = tabBarController()) setBottom(tabs->tabBar(), ui::Screen::bounds().height());
    // Dropping the view makes the next tap on the title load a fresh list.
    locationView_.reset();
}

void ZOPHomeViewController::homeLocationViewSelectNewPoi() {
    selectPoi();
}

// A newly added address ends on the same path as one chosen from the list, after the stack has
// come back to this page. The navigation controller is looked up again in the callback, because
// the raw pointer from here may no longer hold by then.
void ZOPHomeViewController::homeLocationViewAddNewExpressWithPoi(const ZOPPoi& poi) {
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    ZOPExpressPicker::pushNewExpress(*navigation, 0, false, poi,
                                     core::guard(weak_from_this(), [this](const ZOPExpress& express) {
                                         if (auto* stack = navigationController()) {
                                             stack->popToViewController(this, true);
                                         }
                                         homeLocationViewSelectExpressWithExpress(express);
                                     }));
}

// Like a pick on the map, but the check uses the point inside the address and the whole address is
// stored. If the check fails, nothing is stored and the title stays.
void ZOPHomeViewController::homeLocationViewSelectExpressWithExpress(const ZOPExpress& express) {
    // The address is stored even when the page has gone by then; the page follows only while it lives.
    auto stored = core::guard(weak_from_this(), [this, express](bool done) {
        if (!done) return;
        titleView_->setTitle(express.poiInfo.name);
        tableView_->setContentOffset(ui::Point(0, 0), true);
    });
    ZOPSettings::sharedInstance().shopCar()->checkVuzExpressWithPoi(
        express.poiInfo, [express, stored](bool passed) {
            if (passed) {
                ZOPSettings::sharedInstance().setExpress(express, stored);
            }
        });
}

// --- Delivered orders ---

bool ZOPHomeViewController::isInFront() {
    auto* navigation = navigationController();
    if (navigation == nullptr || navigation->viewControllers().size() != 1) return false;
    auto tabs = ZOPAppShell::delegate().tabBarController();
    return tabs && tabs->selectedIndex() == 0;
}

// A notice that comes while another screen is in front is dropped, not kept for later. The new ids
// replace the old ones, and entries that are not numbers are skipped: [7, "x", 9] leaves 7 and 9.
void ZOPHomeViewController::onPopUndeliveredOrder(const nlohmann::json& userInfo) {
    if (!isInFront()) return;
    createCommitSendView();
    orders_.clear();
    if (userInfo.contains("ids") && userInfo["ids"].is_array()) {
        for (const auto& id : userInfo["ids"]) {
            if (id.is_number()) orders_.push_back(id.get<std::int64_t>());
        }
    }
}

// The old strip is taken off first, so repeated notices do not stack strips on the page.
void ZOPHomeViewController::createCommitSendView() {
    if (commitSendView_) commitSendView_->removeFromSuperview();
    commitSendView_ = std::make_shared<ZOPHomeCommitSendView>(
        core::guard(weak_from_this(), [this] { pressCommitSendBtn(); }),
        core::guard(weak_from_this(), [this] { pressCommitSendCloseBtn(); }));
    view()->addSubview(commitSendView_);
}

// A single order opens directly; several open the list, which is not given the ids. With no ids
// the tap does nothing and the strip stays. The strip is closed last, because closing clears
// orders_, which the choice above reads.
void ZOPHomeViewController::pressCommitSendBtn() {
    if (orders_.empty()) return;
    std::shared_ptr<ui::ViewController> next;
    if (orders_.size() == 1) {
        next = ZOPScreenRegistry::shared().makeScreen("ZOPOrderViewController", {{"orderId", orders_[0]}});
    } else {
        next = ZOPScreenRegistry::shared().makeScreen("ZOPOrdersViewController", {{"tohome", ""}});
    }
    if (auto* navigation = navigationController(); navigation && next)
        navigation->pushViewController(next, true);
    pressCommitSendCloseBtn();
}

// Also called at sign-out, when there may be no strip, hence the null test.
void ZOPHomeViewController::pressCommitSendCloseBtn() {
    if (commitSendView_) commitSendView_->removeFromSuperview();
    commitSendView_.reset();
    orders_.clear();
}

// --- Advertisement ---

void ZOPHomeViewController::popAdvertisement(const nlohmann::json& userInfo) {
    auto& loop = core::RunLoop::main();
    // One notice waits at a time: the newest replaces an older one still waiting.
    loop.cancel(adRetry_);
    adRetry_ = 0;
    auto& settings = ZOPSettings::sharedInstance();
    if (!isInFront() || !settings.currentUser()) {
        // The retry keeps its own copy of the notice and starts this method from the top, so it
        // waits another 30 seconds each time until the page is in front and somebody is signed in.
        adRetry_ = loop.schedule(kAdRetrySeconds, core::guard(weak_from_this(), [this, userInfo] {
                                     adRetry_ = 0;
                                     popAdvertisement(userInfo);
                                 }));
        return;
    }
    // A notice without a cityId counts as city 0. One for a city other than the current one is
    // dropped for good, with no retry.
    const std::int64_t cityId = userInfo.value("cityId", std::int64_t{0});
    const auto city = settings.city();
    if (!city || city->id != cityId) return;
    const auto record = settings.ad();
    const std::int64_t version = record && record->ad ? record->ad->version : 0;
    const std::string key = ZOPSettings::lastAdVersionKey(cityId);
    auto& defaults = core::UserDefaults::standard();
    // The shown version is kept per city, and any difference counts, not just a higher number:
    // with 3 stored, 3 returns here, while 4 or 2 is stored and shown. It is written before the
    // pop-up opens, so the same notice arriving again does not show it twice.
    if (defaults.integer(key) == version) return;
    defaults.set(key, version);
    auto pop = std::make_shared<ZOPPopWindowsView>();
    // Only a JSON binary value is taken as the picture; text or a missing image leaves the pop-up
    // without this placeholder.
    if (userInfo.contains("image") && userInfo["image"].is_binary()) {
        const auto& bytes = userInfo["image"].get_binary();
        pop->setPlaceorder(ui::Image::fromData(std::string(bytes.begin(), bytes.end()), 2.0));
    }
    pop->setAd(record);
    pop->showWithType(ZOPPopWindowsView::kAdvertisement);
}
