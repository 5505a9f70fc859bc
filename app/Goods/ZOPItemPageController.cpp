/*
 * Runs a scrolling page whose table is described by section models and whose navigation bar
 * changes with the scroll offset. A subclass hands its sections to setDatasource(), which stores
 * them and reloads the table; the table callbacks then read that same list, and a tap runs the
 * action kept in the row's model. The navigation bar belongs to the navigation controller, so the
 * page styles it while appearing or scrolling and gives it back on leaving. Address changes pass
 * through the sign-in gate, the address list and the cart's check before expressChanged() is
 * called.
 */
#include "app/Goods/ZOPItemPageController.h"

#include <algorithm>
#include <cmath>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPGoodsTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kHeaderHeight = 0.1;
constexpr double kSectionGap = 10.0;
// The table's height before any bottom bar is laid out.
constexpr double kBottomBarRoom = 44.0;

}  // namespace

ZOPItemPageController::~ZOPItemPageController() = default;

std::shared_ptr<ZOPSectionModel> ZOPItemPageController::section(
    std::vector<std::shared_ptr<ZOPCellModel>> rows) {
    auto model = std::make_shared<ZOPSectionModel>();
    model->setCellModels(std::move(rows));
    return model;
}

void ZOPItemPageController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // The carousel runs under the bar, which stays transparent until the page is scrolled: the view reaches
    // under the bar and the table starts at its top, with no inset for the bar.
    setExtendedLayoutIncludesOpaqueBars(true);
    setAutomaticallyAdjustsScrollViewInsets(false);
    // Made before the table, because scrollViewDidScroll() uses this button unchecked as soon as
    // tableView_ is set.
    navBackButton_ = rq_addNavBarBackButton(*this);
    navBackButton_->setImage(ui::Image::named("icon_back3"), ui::Normal);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setOverlayColor(ui::Color::clear());
    view()->setBackgroundColor(theme::background());
    createView();
}

// Turns the raw pointer into a shared one, as the sign-in gate is handed shared ownership of the
// stack; null when the page is in no navigation controller.
std::shared_ptr<ui::NavigationController> ZOPItemPageController::navigation() {
    auto* navigation = navigationController();
    if (navigation == nullptr) return nullptr;
    return std::static_pointer_cast<ui::NavigationController>(navigation->shared_from_this());
}

void ZOPItemPageController::createView() {
    const double w = ui::Screen::bounds().width();
    // This height is provisional: viewDidLayoutSubviews() replaces it with one that fits the
    // actual bottom bar.
    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, w, view()->bounds().height() - kBottomBarRoom), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<ui::View>());

    // Keeps the carousel at 4:3, rounded up: a width of 375 gives 281.25, so 282. The cast to
    // float drops the tiny excess a double may carry, which ceil would otherwise turn into a whole
    // extra point.
    autoScrollView_ =
        std::make_shared<RQAutoScrollView>(ui::Rect(0, 0, w, std::ceil(static_cast<float>(w / 320 * 240))));
    const ui::Image placeholder = ui::Image::named("default_image2");
    autoScrollView_->setPlaceHolder(placeholder);
    // One item without a title or address stands in until showPictures() brings the real ones and
    // starts the scrolling.
    autoScrollView_->setImageItems({RQScrollViewItem::itemWithTitle("", "", placeholder)});
    tableView_->setTableHeaderView(autoScrollView_);
    view()->addSubview(tableView_);
}

void ZOPItemPageController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    ui::View* bar = bottomBar();
    ui::Rect frame = tableView_->frame();
    // The bar keeps the height its builder gave it and only its y is set here. In a view 600 high
    // with a bar of 50, the table gets 550 and the bar starts at 550; without a bar the table
    // takes all 600.
    frame.size.height = bar != nullptr ? height - bar->frame().height() : height;
    tableView_->setFrame(frame);
    if (bar != nullptr) {
        ui::Rect barFrame = bar->frame();
        barFrame.origin.y = height - barFrame.height();
        bar->setFrame(barFrame);
    }
}

void ZOPItemPageController::showPictures(const std::vector<std::string>& urls, const std::string& itemTitle) {
    RQAutoScrollView::Items items;
    // Each picture is titled by the item it shows: what a screen reader reads for it.
    for (const auto& url : urls)
        items.push_back(RQScrollViewItem::itemWithTitle(itemTitle, url, ui::Image()));
    autoScrollView_->setImageItems(std::move(items));
    autoScrollView_->setAutoScrolling(true);
}

// After a failed load, the sections passed in are dropped for as long as hasItem() is false, so
// the failure text keeps its place. The first call made once there is an item clears the flag,
// removes the text and shows the sections. Before the table exists the sections are only stored.
void ZOPItemPageController::setDatasource(std::vector<std::shared_ptr<ZOPSectionModel>> sections) {
    if (loadFailed_ && hasItem()) {
        loadFailed_ = false;
        if (tableView_) rq_removeEmptyView(*tableView_);
    }
    datasource_ = loadFailed_ ? std::vector<std::shared_ptr<ZOPSectionModel>>{} : std::move(sections);
    if (tableView_) tableView_->reloadData();
}

void ZOPItemPageController::itemLoadFailed(const std::string& text) {
    // A failed refresh leaves an item already on the page in place.
    if (hasItem()) return;
    // Raised before the rows are emptied, so that later setDatasource() calls also stay empty
    // until an item arrives.
    loadFailed_ = true;
    setDatasource({});
    if (tableView_) rq_checkEmptyWithType(*tableView_, kRQEmptyError, text);
}

void ZOPItemPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (tableView_ == nullptr || &scrollView != tableView_.get()) return;
    auto* navigation = navigationController();
    const double y = scrollView.contentOffset().y;
    // The overlay is drawn from the ordinary bar image, so at full alpha the bar looks like the
    // one restoreNavigationBar() puts back.
    const ui::Color colour = ui::Color::pattern(navBackGroundImage());
    if (y > kBarFadeStart) {
        // An offset of 132 gives (132 - 100) / 64 = 0.5 and 164 gives 1; at 196 the result is 1.5,
        // cut to 1 if capsBarAlpha() says so. At exactly 100 the bar is still clear.
        double alpha = (y - kBarFadeStart) / kBarFadeDistance;
        if (capsBarAlpha()) alpha = std::min(1.0, alpha);
        if (navigation) navigation->navigationBar().setOverlayColor(colour.withAlpha(alpha));
        navBackButton_->setImage(ui::Image::named("icon_back"), ui::Normal);
        setTitle(team_ ? team_->title : std::string());
    } else {
        if (navigation) navigation->navigationBar().setOverlayColor(colour.withAlpha(0));
        navBackButton_->setImage(ui::Image::named("icon_back3"), ui::Normal);
        setTitle(std::string());
    }
}

void ZOPItemPageController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        // Only the image that restoreNavigationBar() sets is taken off; a different one is left
        // alone. It has to go because it would show behind the transparent overlay.
        if (bar.backgroundImage() == navBackGroundImage()) bar.setBackgroundImage(ui::Image());
    }
    // Leaving the page reset the overlay, so the look is worked out again from the offset the
    // table still has.
    scrollViewDidScroll(*tableView_);
}

void ZOPItemPageController::viewDidAppear(bool animated) {
    ZOPBaseViewController::viewDidAppear(animated);
    // Applied once more because the bar is shared: another page of this class may have restored it
    // since viewWillAppear().
    scrollViewDidScroll(*tableView_);
}

// Gives the shared bar back its ordinary look for the next page. It sets fixed values, so the
// several hooks that call it on the way out can repeat it without changing the result.
void ZOPItemPageController::restoreNavigationBar() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().resetOverlay();
        navigation->navigationBar().setBackgroundImage(navBackGroundImage());
    }
}

void ZOPItemPageController::viewWillDisappear(bool animated) {
    ZOPBaseViewController::viewWillDisappear(animated);
    restoreNavigationBar();
}

void ZOPItemPageController::viewDidDisappear(bool animated) {
    ZOPBaseViewController::viewDidDisappear(animated);
    restoreNavigationBar();
}

void ZOPItemPageController::willMoveToParentViewController(ui::ViewController* parent) {
    ZOPBaseViewController::willMoveToParentViewController(parent);
    // A null parent means the page is being taken out of its container; a move into one leaves the
    // bar alone.
    if (parent == nullptr) restoreNavigationBar();
}

void ZOPItemPageController::tapDeliveryAddress() {
    // Counted before the user is looked up, so taps by signed-out users count too.
    services::Analytics::shared().event(kEventSwitchAddress);
    if (ZOPSettings::sharedInstance().currentUser()) {
        changeExpress();
        return;
    }
    if (auto stack = navigation())
        ZOPSignInGate::login(stack, core::guard(weak_from_this(), [this](std::int64_t) { changeExpress(); }));
}

void ZOPItemPageController::changeExpress() {
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    ZOPExpressPicker::pushExpressList(
        *navigation, {},
        core::guard(weak_from_this(), [this](const ZOPExpress& express) { takeExpress(express); }));
}

void ZOPItemPageController::takeExpress(const ZOPExpress& express) {
    ZOPSettings::sharedInstance().shopCar()->checkVuzExpressWithPoi(
        express.poiInfo, core::guard(weak_from_this(), [this, express](bool ok) {
            auto& settings = ZOPSettings::sharedInstance();
            // Read when the answer arrives, not when the check starts, so the comparison is with
            // the address stored at that moment.
            const auto current = settings.express();
            // Picking the stored address again changes nothing: with 7 stored, a picked 7 returns
            // here. With none stored the comparison is with 0, so an address whose id is 0 is not
            // taken either.
            if (!ok || express.id == (current ? current->id : 0)) return;
            settings.setExpress(express);
            // Called after the store, so rows rebuilt by updateDatasource() can read the new
            // address.
            expressChanged();
        }));
}

std::int64_t ZOPItemPageController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::int64_t ZOPItemPageController::numberOfRows(ui::TableView&, std::int64_t section) {
    // An index outside the list throws from at(), here and in the row callbacks below;
    // setDatasource() reloads the table with each new list to keep the two in step.
    return static_cast<std::int64_t>(datasource_.at(static_cast<std::size_t>(section))->cellModels().size());
}

std::shared_ptr<ui::TableViewCell> ZOPItemPageController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    const auto& row = datasource_.at(static_cast<std::size_t>(path.section))
                          ->cellModels()
                          .at(static_cast<std::size_t>(path.row));
    auto cell = row->cellWithTableView(table);
    // The subclass gets the finished cell just before the table does; a null cell skips this and
    // is returned as it is.
    if (cell) prepareCell(*cell);
    return cell;
}

std::optional<double> ZOPItemPageController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return datasource_.at(static_cast<std::size_t>(path.section))
        ->cellModels()
        .at(static_cast<std::size_t>(path.row))
        ->cellHeight();
}

std::optional<double> ZOPItemPageController::heightForHeader(ui::TableView&, std::int64_t) {
    return kHeaderHeight;
}

std::optional<double> ZOPItemPageController::heightForFooter(ui::TableView&, std::int64_t section) {
    // With three sections, the first two get a gap of 10 and the last one 0.1.
    return section + 1 == static_cast<std::int64_t>(datasource_.size()) ? kHeaderHeight : kSectionGap;
}

std::optional<ui::IndexPath> ZOPItemPageController::willSelectRow(ui::TableView&, const ui::IndexPath& path) {
    const auto& row = datasource_.at(static_cast<std::size_t>(path.section))
                          ->cellModels()
                          .at(static_cast<std::size_t>(path.row));
    // Returning no path refuses the selection, so a row without an action does not light up under
    // a tap.
    if (!row->tapBlock()) return std::nullopt;
    return path;
}

void ZOPItemPageController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    const auto& row = datasource_.at(static_cast<std::size_t>(path.section))
                          ->cellModels()
                          .at(static_cast<std::size_t>(path.row));
    // Checked again, so calling this directly for a row without an action only deselects it.
    if (row->tapBlock()) row->tapBlock()();
}
