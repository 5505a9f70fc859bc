/*
 * Loads a service category, then the shops of one of its sub-categories page by page, and turns
 * taps into opened pages. viewDidLoad() builds the header and table before asking for the
 * category; the answer builds the switch, settles currentGroupId_ and starts the first page of
 * shops. Pressing a segment changes that group and starts again at page 0, dropping a shop request
 * still under way. isLoading_ admits one shop request at a time, and pages_ holds the shops that
 * the table callbacks read.
 */
#include "app/Home/ZOPFoodViewController.h"

#include <algorithm>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPHomeBannerCell.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

// From this many segments on, the switch scrolls to the pressed one; with four or fewer the offset
// stays 0.
constexpr std::size_t kScrollingSegments = 5;

// Takes the task by reference so that the caller's member is emptied too and no longer refers to a
// cancelled request. A null task is accepted.
void cancel(ZOPNetAPIManager::Task& task) {
    if (task) task->cancel();
    task = nullptr;
}

}  // namespace

ZOPFoodViewController::ZOPFoodViewController() = default;

ZOPFoodViewController::~ZOPFoodViewController() = default;

// Scales an 85-point banner from a 375-point screen: a width of 414 gives 93.84, rounded up to 94.
double ZOPFoodViewController::bannerHeight() {
    return ceilToPoint(ui::Screen::bounds().width() / 375 * 85);
}

double ZOPFoodViewController::switchOffsetFor(std::size_t index, std::size_t segments, double unitWidth,
                                              double contentWidth, double screenWidth) {
    if (segments < kScrollingSegments) return 0;
    // The middle of the segment minus half the screen puts that segment in the centre. With six
    // segments of 80 (content 480) on a 375 screen, index 3 gives 280 - 187.5 = 92.5. Index 5
    // gives 252.5, cut to 480 - 375 = 105 so that no blank space shows at the end, and index 0
    // gives -147.5, raised to 0.
    double x = (static_cast<double>(index) + 0.5) * unitWidth - screenWidth / 2;
    if (x > contentWidth - screenWidth) {
        x = contentWidth - screenWidth;
    } else if (x < 0) {
        x = 0;
    }
    return x;
}

void ZOPFoodViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    const double width = ui::Screen::bounds().width();
    const double banner = bannerHeight();
    // The header starts at its full height, as if there were a banner; viewDidLayoutSubviews()
    // shrinks it while no banner is known.
    headView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, banner + kSwitchHeight));
    headView_->setBackgroundColor(ui::Color::white());
    view()->addSubview(headView_);
    bannerView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, banner));
    bannerView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    bannerView_->setClipsToBounds(true);
    bannerView_->setUserInteractionEnabled(true);
    bannerView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) bannerTap();
        })));
    headView_->addSubview(bannerView_);

    const double top = bottom(*headView_);
    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, top, width, view()->bounds().height() - top));
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    pages_.addRefreshControls(*tableView_, *this);
    view()->addSubview(tableView_);
    // Comes last because loading posts its indicator on the view, and the answer uses the header
    // and table built above.
    loadFoodCategory();
}

void ZOPFoodViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // False until the category has arrived as well as when it has no banners, so the space for the
    // picture opens only once there is one to show.
    const bool hasBanner = foodCategory_ && !foodCategory_->bannerfbis.empty();
    if (hasBanner) {
        setTop(*bannerView_, 0);
        setHeight(*headView_, bannerHeight() + kSwitchHeight);
    } else {
        // Without a banner the picture is moved up until its bottom is at 0, just above the
        // header, and the header keeps only the switch's height. On a 375 screen the header is 44
        // high instead of 85 + 44 = 129.
        setBottom(*bannerView_, 0);
        setHeight(*headView_, kSwitchHeight);
    }
    // Read after the banner has been moved, so the switch sits right under it, or at the top when
    // there is none.
    if (segment_) setTop(*segment_, hasBanner ? bottom(*bannerView_) : 0);
    // The header's height must be final here: the table takes whatever the view has left below it.
    const double top = bottom(*headView_);
    tableView_->setFrame(ui::Rect(0, top, headView_->frame().width(), view()->bounds().height() - top));
}

// --- Loading ---

void ZOPFoodViewController::loadFoodCategory() {
    hudPostLoading(*view(), texts::loading);
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().v130FoodcategoriesWithCategory_id(
        category_id_, core::guard(weak_from_this(), [this](const std::optional<ZOPFoodCategory>& answer,
                                                           const ZOPNetAPIManager::Error&) {
            request1_ = nullptr;
            hudCleanUp(*view());
            // A failure leaves foodCategory_ as it was. If it is still null, the next loadData()
            // asks for the category again.
            if (!answer) return;
            foodCategory_ = std::make_shared<ZOPFoodCategory>(*answer);
            // Runs before the default group is chosen below. While currentGroupId_ is 0 it only
            // builds the header and starts no shop request of its own.
            setupHeaderView();
            // 0 means no group was asked for. Sub-categories with ids 7 and 9 then give 7; an
            // empty list or a null first entry gives kDefaultGroup.
            if (currentGroupId_ == 0) {
                currentGroupId_ = foodCategory_->categories.empty() || !foodCategory_->categories.front()
                                      ? kDefaultGroup
                                      : foodCategory_->categories.front()->id;
            }
            // If setupHeaderView() found the requested group, segmentPressed() has already started
            // this load, and isLoading_ makes this call return while it runs. The call is needed
            // when no group was requested or no segment matches it.
            loadData(0);
        })));
}

void ZOPFoodViewController::setupHeaderView() {
    const auto& banners = foodCategory_->bannerfbis;
    rq_setImageWithURL(*bannerView_,
                       !banners.empty() && banners.front() ? banners.front()->pic : std::string(),
                       ui::Image::named(ZOPHomeBannerCell::kPlaceholder));
    // The banner opens its page on a tap: read by its title, it is a stop the keys reach and press.
    ui::setAccessibilityLabel(*bannerView_,
                              !banners.empty() && banners.front() ? banners.front()->title : std::string());
    // A category loaded again may have other sub-categories, so the switch is rebuilt rather than
    // updated.
    if (segment_) segment_->removeFromSuperview();
    segment_ = nullptr;
    const auto& categories = foodCategory_->categories;
    std::vector<std::string> titles;
    // A null category still adds an empty title, which keeps segment numbers equal to positions in
    // categories.
    for (const auto& category : categories) titles.push_back(category ? category->name : std::string());
    // Requested before the early return below, because the banner may have come or gone even when
    // there are no segments.
    view()->setNeedsLayout();
    if (titles.empty()) return;
    segment_ = std::make_shared<ZOPSwitch>(
        ui::Rect(0, headView_->frame().height() - kSwitchHeight, headView_->frame().width(), kSwitchHeight),
        titles);
    auto& switcher = segment_->switcher();
    switcher.setBackgroundColor(ui::Color::white());
    switcher.setSliderColor(theme::yellow());
    switcher.setLabelTextColorInsideSlider(ui::Color::white());
    switcher.setLabelTextColorOutsideSlider(theme::darkText());
    switcher.setPressedHandler(
        core::guard(weak_from_this(), [this](std::size_t index) { segmentPressed(index); }));
    headView_->addSubview(segment_);
    // No group to look for yet: the caller picks one and loads it.
    if (currentGroupId_ == 0) return;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] && categories[i]->id == currentGroupId_) {
            // Selects the segment without animation, then calls segmentPressed() to scroll the
            // switch and load the group. If no id matches, the loop ends with no segment chosen
            // here and currentGroupId_ unchanged.
            switcher.forceSelectedIndex(i, false);
            segmentPressed(i);
            return;
        }
    }
}

void ZOPFoodViewController::segmentPressed(std::size_t index) {
    // Ignores a press that has no matching sub-category in the current category, or that comes
    // when there is no switch.
    if (!foodCategory_ || index >= foodCategory_->categories.size() || !segment_) return;
    const auto segments = foodCategory_->categories.size();
    if (segments >= kScrollingSegments) {
        const double x = switchOffsetFor(index, segments, segment_->unitWidth(),
                                         segment_->contentSize().width, ui::Screen::bounds().width());
        segment_->setContentOffset(ui::Point(x, 0), true);
    }
    // Must be set before loadData(), whose request reads the group from this member.
    currentGroupId_ = foodCategory_->categories[index]->id;
    // The shops of the group shown before must not arrive under the new segment.
    if (isLoading_) {
        request_.cancel();
        // loadData() returns at once while this flag is set, so without clearing it the new
        // group's request would not be sent.
        isLoading_ = false;
        hudCleanUp(*view());
    }
    loadData(0);
}

void ZOPFoodViewController::loadData(std::int64_t page) {
    // With no category yet, a category request still under way is cancelled before another is
    // sent, so that two answers don't both build the header.
    if (!foodCategory_) {
        cancel(request1_);
        loadFoodCategory();
    }
    // Further calls are dropped, not queued, until the running request is answered or a segment
    // press cancels it.
    if (isLoading_) return;
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    // The page number is captured by both callbacks: the first asks for that page, the second
    // tells shopsAnswered() which page the answer belongs to.
    request_.send(
        weak_from_this(),
        [this, page](auto done) {
            return ZOPNetAPIManager::sharedManager().getPartnersWithGroupId(currentGroupId_, "", 2, page, 0,
                                                                            std::move(done));
        },
        [this, page](const std::optional<std::vector<ZOPPartner>>& shops,
                     const ZOPNetAPIManager::Error& error) { shopsAnswered(page, shops, error); });
}

void ZOPFoodViewController::shopsAnswered(std::int64_t page,
                                          const std::optional<std::vector<ZOPPartner>>& shops,
                                          const ZOPNetAPIManager::Error& error) {
    // Cleared for success and failure alike; otherwise one failed page would block all later ones.
    isLoading_ = false;
    hudCleanUp(*view());
    pages_.answered(page, shops, error, *tableView_);
    // A first page brings the list back to its top, which lies at minus the inset: an inset of 64
    // gives an offset of -64. Later pages leave the reader's position alone.
    if (page == 0) tableView_->setContentOffset(ui::Point(0, -tableView_->contentInset().top), true);
}

// --- Table ---

std::int64_t ZOPFoodViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return pages_.count();
}

std::shared_ptr<ui::TableViewCell> ZOPFoodViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    // Passes this screen as the cells' delegate; the team and partner taps below arrive through
    // that interface.
    return pages_.cellForRow(table, path.row, this);
}

std::optional<double> ZOPFoodViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return pages_.heightForRow(path.row);
}

void ZOPFoodViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Selecting a row only clears its highlight. Pages are opened by the delegate methods below,
    // not from here.
    table.deselectRow(path, true);
}

// --- Taps ---

void ZOPFoodViewController::bannerTap() {
    // The tap is counted before the banner is checked, so it is counted even when there is nothing
    // to open.
    services::Analytics::shared().event(kBannerEvent);
    if (foodCategory_ && !foodCategory_->bannerfbis.empty() && foodCategory_->bannerfbis.front()) {
        ZOPUrlHandle::sharedInstance().handelUrl(foodCategory_->bannerfbis.front()->url);
    }
}

void ZOPFoodViewController::homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) {
    // Team taps are dropped while the header is refreshing, whereas partner taps below are not.
    if (!team || pages_.refreshHeader().isRefreshing()) return;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen("ZOPTeamViewController",
                                                   {{"teamId", team->id}, {"team", team->toJSON()}}),
            true);
    }
}

void ZOPFoodViewController::partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) {
    if (!partner) return;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen(
                "ZOPPartnerViewController", {{"partnerId", partner->id}, {"partner", partner->toJSON()}}),
            true);
    }
}
