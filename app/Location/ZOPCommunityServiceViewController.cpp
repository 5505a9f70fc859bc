/*
 * Draws the community-life page as one table: a picture carrying the resident's point, a header
 * strip that may hold three service buttons, and the notices as rows. Building the views comes
 * first; loadData then starts separate requests for the community, the first page of notices and,
 * with a user signed in, the count on the first button. The answers can arrive in any order, so
 * each is kept in a field, and a header rebuilt later takes its content from those fields. Rows
 * are read straight from notices_, so a change to it must be followed by a table reload. The
 * navigation bar belongs to the whole stack, so this page paints an overlay on it while showing
 * and takes it off when leaving.
 */
#include "app/Location/ZOPCommunityServiceViewController.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Location/ZOPNoticePubCell.h"
#include "app/Location/ZOPShopNextDoorCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPDialLink.h"
#include "app/Shared/ZOPMessageButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kButtonTitleColor = theme::darkText();

struct Service {
    const char* title;
    const char* image;
};
// The order matters: buttonViewWithFrameY ties entry 0 to posts, 1 to guanjia and 2 to mobile by
// index, and its loop expects three entries.
const Service kServices[] = {
    {texts::postOffice, "iocn_small_mail"},
    {"今日管家", "iocn_Now_steward"},
    {"联系物业", "icon_wuye"},
};

// The title's font has to be set before the title is measured, because both insets are worked out
// from that size and the picture's.
std::shared_ptr<ui::Button> serviceButton(const Service& service, const ui::Rect& frame) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setBackgroundColor(ui::Color::white());
    button->setTitle(service.title);
    button->setTitleColor(kButtonTitleColor);
    button->titleLabel().setFont(theme::font(12));
    const ui::Image image = ui::Image::named(service.image);
    button->setImage(image);
    // The picture above the title, both centred.
    const ui::Size title = button->titleLabel().sizeThatFits(ui::Size(frame.width(), frame.height()));
    const double gap = 6.0;
    // Each part is pushed by the size of the other, which turns the side-by-side layout into a
    // stacked one. With a 48 by 14 title and a 30 by 30 picture, the picture gets top -20 and
    // right -48, and the title gets left -30 and bottom -36; the 6 point gap is counted in both.
    button->setImageEdgeInsets(ui::EdgeInsets(-(title.height + gap), 0, 0, -title.width));
    button->setTitleEdgeInsets(ui::EdgeInsets(0, -image.size().width, -(image.size().height + gap), 0));
    return button;
}

// The point's texts over the picture: white, with a soft dark copy one point below as their shadow.
std::shared_ptr<ui::Label> headerLabel(const ui::Rect& frame, double fontSize, const ui::Color& color) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(theme::font(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

ZOPCommunityServiceViewController::ZOPCommunityServiceViewController()
    : ZOPBaseTableViewController(ui::TableView::Style::Grouped) {}

ZOPCommunityServiceViewController::~ZOPCommunityServiceViewController() = default;

// A 320 point screen gives 149 - 64 = 85; a 375 point one gives 174.6, rounded up to 175, less 64
// = 111. Narrowing to float before rounding up drops tiny double errors that could otherwise add a
// whole point. createPoiView places its labels by the same value, so the two stay aligned.
double ZOPCommunityServiceViewController::parallaxHeight(double screenWidth) {
    return std::ceil(static_cast<float>(screenWidth / 320.0 * 149.0)) - 64.0;
}

// The slope meets both ends without a jump: just past -100 it starts from 0, -68 gives 1 - 32/64 =
// 0.5, and -36 gives 1, where the minimum holds it for larger offsets.
double ZOPCommunityServiceViewController::barAlpha(double offsetY) {
    if (offsetY <= kClearBarOffset) return 0.0;
    return std::min(1.0, 1.0 + (offsetY + 36.0) / 64.0);
}

// The steps depend on each other. The table must exist before the point's labels are added to it,
// the labels before changePoi writes to them, and the refresh controls before loadData, whose
// notices answer uses them.
void ZOPCommunityServiceViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    services::Analytics::shared().event(kLifeEvent);
    noticeButton_ = std::make_shared<ZOPMessageButton>();
    noticeButton_->setSelected(true);
    lw_setRightBarButtonItem(navigationItem(), ui::BarButtonItem::withCustomView(noticeButton_));
    createTableView();
    createPoiView();
    changePoi();
    loadData();
}

void ZOPCommunityServiceViewController::createTableView() {
    auto& table = tableView();
    const double width = ui::Screen::bounds().width();
    // The picture reaches up behind the bar, which starts clear: the table lies under the bar and keeps the
    // bar's height as its own top inset, and the picture adds its height to it.
    setEdgesForExtendedLayout(ui::EdgeTop);
    // These settings go together: the table is laid out under the bar, and with the automatic
    // inset off, the one set by hand below is not added to a second time.
    setExtendedLayoutIncludesOpaqueBars(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    ui::EdgeInsets inset = table.contentInset();
    inset.top = ui::NavigationController::kStatusBarHeight + ui::NavigationController::kBarHeight;
    table.setContentInset(inset);
    // Attached after the bar's inset is set, since the picture's height comes on top of it. On a
    // 320 point screen that is 85 points more.
    parallax_ = ui::ParallaxHeader::attach(table, ui::Image::named(kHeadImage), parallaxHeight(width), false);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setShowsVerticalScrollIndicator(false);
    // cellForRow dequeues by these same identifiers, so a further kind of cell has to be
    // registered here before it is used there.
    table.registerCell(RQIdentifier<ZOPShopNextDoorCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPShopNextDoorCell>(ui::TableViewCell::Style::Default, identifier);
    });
    table.registerCell(RQIdentifier<ZOPNoticePubCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPNoticePubCell>(ui::TableViewCell::Style::Default, identifier);
    });
    table.registerCell(RQIdentifier<ZOPUnusualCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPUnusualCell>(ui::TableViewCell::Style::Default, identifier);
    });
    customeHeadView();

    // A pull reloads the whole page, but the spinner is stopped only by the answer for notices
    // page 0, whether that succeeds or fails.
    refreshHeader_ =
        ui::RefreshHeader::create<ui::RefreshHeader>(core::guard(weak_from_this(), [this] { loadData(); }));
    table.addSubview(refreshHeader_);
    // A pull at the bottom while notices are loading is dropped and the footer put back at once,
    // so the same page_ is not asked for twice and its rows are not appended twice.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        if (isLoading_) {
            refreshFooter_->endRefreshing();
        } else {
            loadNoticesWithPage(page_);
        }
    }));
    table.addSubview(refreshFooter_);

    auto& center = core::NotificationCenter::defaultCenter();
    // The observers hold the controller by a weak pointer, so being registered does not keep it
    // alive. A new point only rewrites the labels; a new community is noticed in viewWillAppear.
    bag().add(center.addObserver(ZOPSettings::kSignInNotify,
                                 core::guard(weak_from_this(), [this](auto&&...) { signedIn(); })));
    bag().add(center.addObserver(ZOPSettings::kSignOutNotify,
                                 core::guard(weak_from_this(), [this](auto&&...) { signedOut(); })));
    bag().add(center.addObserver(ZOPSettings::kCommunityPoiNotify,
                                 core::guard(weak_from_this(), [this](auto&&...) { changePoi(); })));
}

void ZOPCommunityServiceViewController::createPoiView() {
    const double width = ui::Screen::bounds().width();
    // Content offset 0 is the top of the header strip, so a negative y lies over the picture, and
    // the labels scroll along with the table. On a 320 point screen the title spans -85 to -55 and
    // the address -55 to -35, each 210 wide with 55 free on either side.
    const double top = -parallaxHeight(width);
    const ui::Rect title(55, top, width - 110, 30);
    const ui::Rect address(55, top + 30, width - 110, 20);
    const ui::Color shadow = ui::Color::black().withAlpha(0.5);
    titleShadow_ = headerLabel(title.offsetBy(0, 1), 24, shadow);
    addressShadow_ = headerLabel(address.offsetBy(0, 1), 14, shadow);
    titleL_ = headerLabel(title, 24, ui::Color::white());
    addressL_ = headerLabel(address, 14, ui::Color::white());
    // The shadows are added first so that the white texts lie on top of them.
    for (const auto& label : {titleShadow_, addressShadow_, titleL_, addressL_})
        tableView().addSubview(label);
    // The point heads the page: a screen reader arrives at it and reads it with its address.
    ui::setAccessibilityTraits(*titleL_, ui::AccessibilityTraitHeader);
}

void ZOPCommunityServiceViewController::changePoi() {
    poi_ = ZOPSettings::sharedInstance().poi();
    updatePoiInfo();
}

// Text and shadow are separate labels and must be given the same string. Without a point both
// lines become empty, which also clears what an earlier point left there. The spoken label joins
// name and address only when both are present, so no stray space is read.
void ZOPCommunityServiceViewController::updatePoiInfo() {
    const std::string name = poi_ ? poi_->name : std::string();
    const std::string address = poi_ ? poi_->address : std::string();
    titleL_->setText(name);
    titleShadow_->setText(name);
    addressL_->setText(address);
    addressShadow_->setText(address);
    ui::setAccessibilityLabel(*titleL_, name.empty() || address.empty() ? name : name + " " + address);
}

// Serves the first load, the pull to refresh, a sign-in and a change of community. The requests
// run independently: a failed community or count answer leaves the previous value in place and
// does not hold up the notices.
void ZOPCommunityServiceViewController::loadData() {
    tableView().reloadData();
    auto& api = ZOPNetAPIManager::sharedManager();
    bag().add(
        api.communityWithId(ZOPSettings::sharedInstance().communityId(),
                            core::guard(weak_from_this(), [this](const std::optional<ZOPCommunity>& community,
                                                                 const ZOPNetAPIManager::Error& error) {
                                if (!error && community) setCommunity(*community);
                            })));
    loadNoticesWithPage(0);
    if (ZOPSettings::sharedInstance().currentUser()) {
        bag().add(api.undelivercountWithBlock(core::guard(
            weak_from_this(),
            [this](std::optional<std::int64_t> count, const ZOPNetAPIManager::Error& error) {
                if (error || !count) return;
                // Kept in the field even when there is no button yet, because the community's
                // answer may come later; buttonViewWithFrameY then puts the count on the button it
                // builds.
                badge_ = *count;
                if (maliButton_) {
                    // A negative count is raised to 0 before the cast, as -1 turned into an
                    // unsigned 64-bit number would be enormous.
                    setBadgeNumberWithInt(*maliButton_,
                                          static_cast<std::uint64_t>(std::max<std::int64_t>(0, badge_)));
                    if (auto badge = badgeView(*maliButton_)) {
                        // The frame is in the button's own coordinates: centre minus left is half
                        // its width, so a 107 point button gets its badge at 53.5 + 14 = 67.5.
                        // This must agree with the placing in buttonViewWithFrameY.
                        badge->setFrame(
                            ui::Rect(centerX(*maliButton_) - left(*maliButton_) + 14, 16, 16, 16));
                    }
                }
            })));
    }
}

// The field is stored first because customeHeadView reads it to decide whether the services are
// shown.
void ZOPCommunityServiceViewController::setCommunity(const ZOPCommunity& community) {
    community_ = community;
    rq_setImageWithURL(parallax_->imageView(), community.headpic, ui::Image::named(kHeadImage));
    customeHeadView();
    tableView().reloadData();
}

// Builds a new header each time instead of changing the old one. The button pointers are cleared
// first, so they are null whenever the row is left out, and code that touches them has to check.
// With the row, the header is 10 + 98 = 108 points high, otherwise 10; the height is settled
// before the table is given the view.
void ZOPCommunityServiceViewController::customeHeadView() {
    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderStripHeight));
    header->setBackgroundColor(theme::background());
    maliButton_.reset();
    stewardButton_.reset();
    if (community_ && community_->hasCommunityInfo != 0) {
        header->addSubview(buttonViewWithFrameY(kHeaderStripHeight));
        setHeight(*header, kHeaderStripHeight + kButtonRowHeight);
    }
    tableView().setTableHeaderView(header);
}

std::shared_ptr<ui::View> ZOPCommunityServiceViewController::buttonViewWithFrameY(double y) {
    const double width = ui::Screen::bounds().width();
    auto row = std::make_shared<ui::View>(ui::Rect(0, y, width, kButtonRowHeight));
    row->setBackgroundColor(theme::background());
    const double buttonWidth = std::ceil(width / 3.0);
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (int i = 0; i < 3; ++i) {
        // Rounding both the left edge and the width up leaves no gap between buttons. At 320
        // points each is 107 wide and they start at 0, 107 and 214, the last one reaching a point
        // past the screen's edge.
        auto button = serviceButton(kServices[i], ui::Rect(std::ceil(i * width / 3.0), 0, buttonWidth, 88));
        row->addSubview(button);
        buttons.push_back(button);
    }
    const auto weak = weak_from_this();
    buttons[0]->addTarget(this, ui::TouchUpInside, core::guard(weak, [this](ui::Control&) { posts(); }));
    buttons[1]->addTarget(this, ui::TouchUpInside, core::guard(weak, [this](ui::Control&) { guanjia(); }));
    buttons[2]->addTarget(this, ui::TouchUpInside, core::guard(weak, [this](ui::Control&) { mobile(); }));
    maliButton_ = buttons[0];
    stewardButton_ = buttons[1];
    // Restores the count after a rebuild, since the new button knows nothing of the old one's
    // badge. Zero or less shows none.
    if (badge_ > 0) {
        setBadgeNumberWithInt(*maliButton_, static_cast<std::uint64_t>(badge_));
        if (auto badge = badgeView(*maliButton_)) badge->setFrame(ui::Rect(buttonWidth / 2 + 14, 16, 16, 16));
    }
    row->addSubview(lineWithWidth(width, theme::hairline()));
    auto strip = lineWithWidth(width, theme::hairline());
    // The second hairline sits on the lower edge of the 88 point buttons; the 10 points left of
    // the 98 point row separate it from the notices.
    setTop(*strip, 88);
    row->addSubview(strip);
    return row;
}

// With a user signed in the parcel screen opens directly. Otherwise the sign-in gate gets the
// current navigation stack, or null if there is none, and the screen is pushed from its callback.
// The event is recorded only on the direct path.
void ZOPCommunityServiceViewController::posts() {
    if (ZOPSettings::sharedInstance().currentUser()) {
        services::Analytics::shared().event(kParcelEvent);
        pushPackages(true);
        return;
    }
    std::shared_ptr<ui::NavigationController> navigation;
    if (auto* nav = navigationController()) {
        navigation = std::static_pointer_cast<ui::NavigationController>(nav->shared_from_this());
    }
    ZOPSignInGate::login(navigation,
                         core::guard(weak_from_this(), [this](std::int64_t) { pushPackages(true); }));
}

// The navigation controller is looked up at the moment of the push, because after a sign-in this
// can run much later, when the page may no longer be in a stack; then nothing happens.
void ZOPCommunityServiceViewController::pushPackages(bool animated) {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(ZOPScreenRegistry::shared().makeScreen(kPackagesScreen), animated);
    }
}

void ZOPCommunityServiceViewController::guanjia() {
    services::Analytics::shared().event(kStewardEvent);
    // Before the community has loaded, the page address is built with id 0.
    const std::int64_t id = community_ ? community_->id : 0;
    ZOPUrlHandle::sharedInstance().handelUrl(ZOPStewardPageURL(id));
}

// Does nothing until the community is loaded, or when it has no phone number.
void ZOPCommunityServiceViewController::mobile() {
    if (!community_ || community_->property_phone.empty()) return;
    ZOPDialLink::offerCall(community_->property_phone);
}

// Page 0 replaces the list and later pages are appended to it. page_ holds the next page to ask
// for and moves on only after a success, so a failed page 2 is requested again by the next pull at
// the bottom.
void ZOPCommunityServiceViewController::loadNoticesWithPage(std::int64_t page) {
    hudPostLoading(*view(), texts::loading);
    isLoading_ = true;
    bag().add(ZOPNetAPIManager::sharedManager().noticesWithId(
        ZOPSettings::sharedInstance().communityId(), page, kPageSize,
        core::guard(weak_from_this(), [this, page](const std::optional<std::vector<ZOPNotice>>& notices,
                                                   const ZOPNetAPIManager::Error& error) {
            isLoading_ = false;
            // The old rows go as soon as page 0 answers, even with an error, and the footer is
            // made usable again in case the previous list had reached its end.
            if (page == 0) {
                refreshFooter_->resetNoMoreData();
                notices_.clear();
                tableView().reloadData();
                refreshHeader_->endRefreshing();
            } else {
                refreshFooter_->endRefreshing();
            }
            hudCleanUp(*view());
            // Everything above has to run for failures too, or the spinners, the loading message
            // and isLoading_ would stay on.
            if (error) return;
            page_ = page + 1;
            const std::size_t count = notices ? notices->size() : 0;
            if (notices) notices_.insert(notices_.end(), notices->begin(), notices->end());
            tableView().reloadData();
            // A short page is the last one. With 10 notices and then 4, the list holds 14 and the
            // footer closes; with exactly 10 in total, one more request returning none closes it.
            // A missing list counts as 0.
            if (count < static_cast<std::size_t>(kPageSize)) refreshFooter_->endRefreshingWithNoMoreData();
        })));
}

std::int64_t ZOPCommunityServiceViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(notices_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPCommunityServiceViewController::cellForRow(ui::TableView& table,
                                                                                 const ui::IndexPath& path) {
    // at() throws when the row is out of range, so the table's row count must never lag behind
    // notices_; the reload after each change sees to that.
    const auto& notice = notices_.at(static_cast<std::size_t>(path.row));
    switch (notice.noticeType()) {
        case 0: {
            auto cell = table.dequeueReusableCell(RQIdentifier<ZOPNoticePubCell>(), path);
            if (auto* pub = dynamic_cast<ZOPNoticePubCell*>(cell.get())) pub->setNotice(notice);
            return cell;
        }
        case 1: {
            auto cell = table.dequeueReusableCell(RQIdentifier<ZOPShopNextDoorCell>(), path);
            if (auto* official = dynamic_cast<ZOPShopNextDoorCell*>(cell.get())) official->setNotice(notice);
            return cell;
        }
        // Type 2 and types unknown here share this plain cell, which is given no notice to show.
        default:
            return table.dequeueReusableCell(RQIdentifier<ZOPUnusualCell>(), path);
    }
}

// The cases must match those in cellForRow, or a row would get the height of another kind of cell.
std::optional<double> ZOPCommunityServiceViewController::heightForRow(ui::TableView&,
                                                                      const ui::IndexPath& path) {
    const auto& notice = notices_.at(static_cast<std::size_t>(path.row));
    switch (notice.noticeType()) {
        case 0:
            return ZOPNoticePubCell::RQCellHeightWithModel(notice);
        case 1:
            return ZOPShopNextDoorCell::RQCellHeightWithModel(notice);
        default:
            return ZOPUnusualCell::RQCellHeight();
    }
}

void ZOPCommunityServiceViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    // A tap may arrive for a row that a refresh has just removed, so the index is checked here
    // rather than left to throw.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= notices_.size()) return;
    const auto& notice = notices_[static_cast<std::size_t>(path.row)];
    services::Analytics::shared().event(kNoticeEvent, notice.type);
    // This kind leads to the store page; the others open the notice's web page, with community id
    // 0 if the community is not loaded.
    if (notice.noticeType() == 2) {
        ZOPStorePage::open();
        return;
    }
    const std::int64_t communityId = community_ ? community_->id : 0;
    ZOPUrlHandle::sharedInstance().handelUrl(ZOPNoticePageURL(notice.notice_id, communityId));
}

// Also called by viewWillAppear to bring the bar up to date without a scroll. The null checks
// cover calls made while the page has no navigation controller or its button is not yet created.
void ZOPCommunityServiceViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    auto* navigation = navigationController();
    if (!navigation || !noticeButton_) return;
    const double y = scrollView.contentOffset().y;
    const ui::Color bar = ui::Color::pattern(navBackGroundImage());
    navigation->navigationBar().setOverlayColor(bar.withAlpha(barAlpha(y)));
    // The same limit as in barAlpha, so button, title and bar change together. At -100 the bar is
    // clear and untitled; at -99 the alpha is 1 - 63/64, about 0.02, and the title is already set.
    const bool clear = y <= kClearBarOffset;
    noticeButton_->setSelected(clear);
    setTitle(clear ? "" : texts::communityLife);
}

void ZOPCommunityServiceViewController::viewWillAppear(bool animated) {
    ZOPBaseTableViewController::viewWillAppear(animated);
    // Leaving the page removed the overlay, so it is worked out again from the current scroll
    // position.
    scrollViewDidScroll(tableView());
    // Compares the chosen community with the loaded one, 0 meaning none. This picks up a choice
    // made on another screen and also tries again after a failed load; with equal ids nothing is
    // requested.
    const std::int64_t loaded = community_ ? community_->id : 0;
    if (ZOPSettings::sharedInstance().communityId() != loaded) loadData();
}

// Puts the shared bar back to its ordinary look so that the next screen does not inherit the
// overlay. Repeating it does no harm, and without a navigation controller it does nothing.
void ZOPCommunityServiceViewController::restoreBar() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().resetOverlay();
        navigation->navigationBar().setBackgroundImage(navBackGroundImage());
    }
}

void ZOPCommunityServiceViewController::viewWillDisappear(bool animated) {
    ZOPBaseTableViewController::viewWillDisappear(animated);
    restoreBar();
}

// Restores the bar a second time, because a scroll callback during the transition would have
// painted the overlay again after viewWillDisappear.
void ZOPCommunityServiceViewController::viewDidDisappear(bool animated) {
    ZOPBaseTableViewController::viewDidDisappear(animated);
    restoreBar();
}

void ZOPCommunityServiceViewController::willMoveToParentViewController(ui::ViewController* parent) {
    ZOPBaseTableViewController::willMoveToParentViewController(parent);
    restoreBar();
}

// The reload is what fetches the first button's count, which loadData requests only when there is
// a current user.
void ZOPCommunityServiceViewController::signedIn() {
    // After a delay, as the sign-in's other work settles first.
    bag().addDelayed(
        core::MainQueue::after(kSignInReloadDelay, core::guard(weak_from_this(), [this] { loadData(); })));
}

void ZOPCommunityServiceViewController::signedOut() {
    // Both the field and the visible badge are cleared; with only the badge gone, the next header
    // rebuild would bring the old count back.
    badge_ = 0;
    if (maliButton_) setBadgeNumberWithInt(*maliButton_, 0);
    tableView().reloadData();
    auto selected = ZOPAppShell::delegate().selectedNavigationController();
    auto* navigation = navigationController();
    // Screens pushed above this one are closed only if its stack is the selected one, and without
    // animation. Other stacks are left as they are.
    if (navigation != nullptr && selected.get() == navigation) {
        navigation->popToViewController(this, false);
    }
}

void ZOPCommunityServiceViewController::tabBarItemDoubleClicked() {
    // An empty list has no row 0 to scroll to.
    if (notices_.empty()) return;
    tableView().scrollToRow(ui::IndexPath{0, 0}, ui::TableView::ScrollPosition::Top, true);
}
