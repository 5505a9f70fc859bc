/*
 * Runs the shop page around one ZOPPartner: viewDidLoad builds the views, starts observing the
 * cart and then requests the shop and its coupon. A loaded shop goes through setPartner, which
 * fills the header, shows or hides the cart controls and rebuilds the shelf titles before the
 * table reloads. The table gets its goods from teamsOfRow, where a row is one shelf or, without
 * shelves, the whole shop. List and shelf bar drive each other: a tapped title scrolls the list,
 * and dragging the list moves the selected title. The views must exist before loadData runs with
 * an id, because it uses the refresh header unchecked.
 */
#include "app/Goods/ZOPPartnerViewController.h"

#include <cstdlib>

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/Public/ZOPAddToShopCar.h"
#include "app/Goods/ZOPGoodsTexts.h"
#include "app/Goods/ZOPSuperShopCell.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kPictureSide = 80.0;
constexpr double kMargin = 10.0;
constexpr double kTitleHeight = 20.0;

// teamsOfRow returns a reference, so its empty case needs a vector that outlives the call.
const std::vector<std::shared_ptr<ZOPTeam>> kNoTeams;

}  // namespace

ZOPPartnerViewController::ZOPPartnerViewController() = default;

ZOPPartnerViewController::~ZOPPartnerViewController() = default;

std::int64_t ZOPPartnerViewController::partnerId() const {
    // An id set explicitly wins over the shown shop's. Zero means that no shop is known yet, and
    // loadData and loadHongbao then return without a request.
    if (partnerId_ != 0) return partnerId_;
    return partner_ ? partner_->id : 0;
}

bool ZOPPartnerViewController::hasShelves() const {
    return partner_ && partner_->support_shelf != 0;
}

std::int64_t ZOPPartnerViewController::categoryCount() const {
    return partner_ ? static_cast<std::int64_t>(partner_->categories.size()) : 0;
}

const std::vector<std::shared_ptr<ZOPTeam>>& ZOPPartnerViewController::teamsOfRow(std::int64_t row) const {
    if (!partner_) return kNoTeams;
    if (!hasShelves()) return partner_->teams;
    // Throws for a row outside the shelves: with three shelves, rows 0 to 2 are valid. Callers
    // must pass rows that numberOfRows has reported.
    const auto& category = partner_->categories.at(static_cast<std::size_t>(row));
    // A null shelf still occupies its row, with no goods in it, so the later rows keep their
    // numbers.
    return category ? category->teams : kNoTeams;
}

// --- Start ---

void ZOPPartnerViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    view()->setBackgroundColor(theme::background());
    rq_addRightBarButtonItemWithTitle(*this, std::string(texts::contactShop),
                                      core::guard(weak_from_this(), [this] { contactPartner(); }));
    createView();
    // After the cart button's own observer, which shows the button on every change.
    observeNotifications();
    // The two requests run independently, and the header and the list do not wait for the coupon.
    loadData();
    loadHongbao();
}

void ZOPPartnerViewController::observeNotifications() {
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPShopCarChangeNotify,
        core::guard(weak_from_this(), [this](const core::Notification& notification) {
            // The notification carries an untyped pointer, so this cast holds only while every
            // sender of this name passes a ZOPShopCarTeam or null.
            onShopCarChangeNotify(static_cast<const ZOPShopCarTeam*>(notification.object));
        })));
}

void ZOPPartnerViewController::createView() {
    const double w = ui::Screen::bounds().width();
    bgView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    bgView_->setBackgroundColor(ui::Color::white());
    imageV_ = rq_imageViewWithFrame(ui::Rect(kMargin, kMargin, kPictureSide, kPictureSide));
    imageV_->layer().setBorderWidth(theme::kHairline);
    imageV_->layer().setBorderColor(theme::hairline());
    bgView_->addSubview(imageV_);

    // On a screen 320 wide the picture ends at 90, so the texts start at 100 and are 320 - 90 - 20
    // = 210 wide, which leaves 10 at the right. The three labels share this frame and differ in
    // their vertical place: top, centre and bottom of the picture.
    const ui::Rect titleFrame(right(*imageV_) + kMargin, top(*imageV_), w - right(*imageV_) - 2 * kMargin,
                              kTitleHeight);
    titleL_ = rq_labelWithFrame(titleFrame, theme::boldFont(15), theme::darkText());
    bgView_->addSubview(titleL_);
    timeL_ = rq_labelWithFrame(titleFrame, theme::font(12), theme::greyText());
    setCenterY(*timeL_, centerY(*imageV_));
    bgView_->addSubview(timeL_);
    adressL_ = rq_labelWithFrame(titleFrame, theme::font(12), theme::greyText());
    setBottom(*adressL_, bottom(*imageV_));
    bgView_->addSubview(adressL_);

    // Placed for a header without a coupon: it runs from 100 to 110 and so ends at kHeaderHeight.
    // setHongbao moves it down when a ticket comes in between.
    spaceView_ = std::make_shared<ui::View>(ui::Rect(0, bottom(*imageV_) + kMargin, w, kMargin));
    spaceView_->setBackgroundColor(theme::background());
    spaceView_->addSubview(lineWithWidth(w, theme::hairline()));
    bgView_->addSubview(spaceView_);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Plain);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // cellForRow dequeues with this identifier and casts the result to the same class, so the two
    // places must change together.
    tableView_->registerCell(RQIdentifier<ZOPSuperShopCell>(),
                             [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
                                 return std::make_shared<ZOPSuperShopCell>(ui::TableViewCell::Style::Default,
                                                                           identifier);
                             });
    view()->addSubview(tableView_);
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    tableView_->addSubview(refreshHeader_);
    // The list has no pages: the footer only ends it.
    refreshFooter_ = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    tableView_->addSubview(refreshFooter_);
    // Called after the list is added, so that the bar and the button lie above it.
    createBottomView();
}

// --- Loading and showing ---

void ZOPPartnerViewController::loadData() {
    const std::int64_t id = partnerId();
    if (id == 0) return;
    if (refreshHeader_->isRefreshing()) hudPostLoading(*view(), texts::loading);
    // Only the newest load may fill the page: the one running is cancelled, and an answer that still
    // arrives for it is dropped.
    if (request_) request_->cancel();
    const std::uint64_t number = ++loadNumber_;
    request_ = bag().add(ZOPNetAPIManager::sharedManager().toHomeMarketShelfWithPartnerId(
        id, core::guard(weak_from_this(), [this, number](const std::optional<ZOPPartner>& shop,
                                                         const ZOPNetAPIManager::Error& error) {
            // If load 2 starts while load 1 runs, loadNumber_ is 2 and a late answer carrying 1
            // stops here. It must stop before request_ is cleared, since that field then belongs
            // to load 2.
            if (number != loadNumber_ || (error && error->isCancelled())) return;
            request_ = nullptr;
            // The load is over whether it succeeded or not, so the HUD and both refresh views are
            // settled before the result is looked at. Otherwise a failure would leave them
            // running.
            hudCleanUp(*view(), true);
            refreshHeader_->endRefreshing();
            refreshFooter_->endRefreshingWithNoMoreData();
            // A failed load keeps the shop that is already on the page.
            if (!shop) return;
            setPartner(std::make_shared<ZOPPartner>(*shop));
            // setPartner reveals the bar but does not write its text; the null line asks for that.
            if (partner_->cartable != 0) onShopCarChangeNotify(nullptr);
            // The new shop may differ in being cartable, and the list gives or takes back the
            // bar's room in viewDidLayoutSubviews.
            view()->setNeedsLayout();
        })));
}

void ZOPPartnerViewController::setPartner(std::shared_ptr<ZOPPartner> partner) {
    partner_ = std::move(partner);
    if (bgView_ && partner_) showPartner();
    setTitle(partner_ ? partner_->title : std::string());
    // The bar and the button are created together, so one check covers both.
    if (bottomView_) {
        const bool cartable = partner_ && partner_->cartable != 0;
        bottomView_->setHidden(!cartable);
        shopCarButton_->setHidden(!cartable);
    }
    segmenntsArr_.clear();
    if (hasShelves()) {
        for (const auto& category : partner_->categories) {
            // A null shelf gets an empty title instead of being skipped, so title n always belongs
            // to row n; segmentClicked and the scrolling code use one index for both.
            segmenntsArr_.push_back(category ? ZKSegmentItem::itemWithTitle(category->name, category->icon)
                                             : ZKSegmentItem::itemWithTitle(std::string()));
        }
    }
    // Comes after the titles are rebuilt, because viewForHeader makes the shelf bar from them.
    if (tableView_) tableView_->reloadData();
}

void ZOPPartnerViewController::showPartner() {
    // Expects a shop and the header's views; setPartner checks for both before calling.
    rq_setImageWithURL(*imageV_, partner_->image, ui::Image::named("default_image1"));
    titleL_->setText(partner_->title);
    timeL_->setText(partner_->shijian);
    adressL_->setText(partner_->address);
    installHeader();
}

void ZOPPartnerViewController::installHeader() {
    // Set again so that the list takes the header's current height.
    tableView_->setTableHeaderView(bgView_);
}

// --- The list ---

std::int64_t ZOPPartnerViewController::numberOfRows(ui::TableView&, std::int64_t) {
    if (!partner_) return 0;
    return hasShelves() ? categoryCount() : 1;
}

std::shared_ptr<ui::TableViewCell> ZOPPartnerViewController::cellForRow(ui::TableView& table,
                                                                        const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<ZOPSuperShopCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPSuperShopCell>(), path));
    cell->setDelegate(std::static_pointer_cast<ZOPPartnerViewController>(shared_from_this()));
    // The shop is not checked here because numberOfRows reports no rows without one.
    cell->setTeams(teamsOfRow(path.row), partner_->cartable != 0);
    return cell;
}

std::optional<double> ZOPPartnerViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    // Measures the same list that cellForRow hands to the cell, so height and content agree.
    return ZOPSuperShopCell::RQCellHeightWithModel(teamsOfRow(path.row));
}

std::optional<double> ZOPPartnerViewController::heightForHeader(ui::TableView&, std::int64_t) {
    return hasShelves() ? kSegmentHeight : kPlainSectionHeader;
}

std::shared_ptr<ui::View> ZOPPartnerViewController::viewForHeader(ui::TableView&, std::int64_t) {
    if (!hasShelves() || segmenntsArr_.empty()) return nullptr;
    const double w = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kSegmentHeight));
    // Every call builds a new bar, and segment_ then refers to the newest one, which is the one
    // that scrolling updates.
    segment_ = ZKSegment::zk_segmentWithFrame(header->bounds(), ZKSegmentStylePill);
    segment_->setZk_itemFont(theme::font(14));
    segment_->setZk_itemStyleSelectedColor(theme::yellow());
    segment_->setNoNeedFixWidth(true);
    segment_->zk_setItems(segmenntsArr_);
    segment_->setZk_itemClickBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { segmentClicked(index); }));
    // A new bar starts at the first shelf, whatever the previous one had selected.
    segment_->zk_itemClickByIndex(0, false);
    header->addSubview(segment_);
    auto line = lineWithWidth(w, theme::hairline());
    setBottom(*line, kSegmentHeight);
    header->addSubview(line);
    return header;
}

void ZOPPartnerViewController::segmentClicked(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(segmenntsArr_.size())) return;
    services::Analytics::shared().event(kCategoryEvent,
                                        segmenntsArr_[static_cast<std::size_t>(index)]->title());
    // Asks the table itself, so that it is never told to scroll to a row it does not have.
    if (index < tableView_->numberOfRows(0))
        tableView_->scrollToRow(ui::IndexPath(0, index), ui::TableView::ScrollPosition::Top, true);
}

void ZOPPartnerViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The animated scroll started by a tapped title is not a drag. Without this test the bar would
    // follow the rows passing by on the way to the chosen shelf.
    if (&scrollView == tableView_.get() && scrollView.isDragging())
        updateSegmentSelectIndexWithScrollView(scrollView, false);
}

void ZOPPartnerViewController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
    // A jump to the top can cross many shelves at once, so the limit of one step is lifted.
    if (&scrollView == tableView_.get()) updateSegmentSelectIndexWithScrollView(scrollView, true);
}

void ZOPPartnerViewController::updateSegmentSelectIndexWithScrollView(ui::ScrollView&, bool switcherUpdate) {
    if (!hasShelves() || !segment_) return;
    const auto visible = tableView_->indexPathsForVisibleRows();
    // With no visible rows the first shelf is taken.
    std::int64_t row = visible.empty() ? 0 : visible.front().row;
    const std::int64_t count = categoryCount();
    if (row >= count) row = count - 1;
    const auto distance = std::llabs(segment_->zk_selectedItemIndex() - row);
    // With title 2 selected, row 3 at the top gives a distance of 1 and moves the bar, while row 5
    // gives 3 and is ignored unless switcherUpdate is set.
    if (distance == 1 || switcherUpdate) segment_->zk_itemClickByIndex(row, false);
}

// --- Tiles ---

void ZOPPartnerViewController::groupListTeamViewTapWithTeam(const std::shared_ptr<ZOPTeam>& team) {
    if (!team) return;
    // An item with a link goes to the link handler and does not open the item page from here.
    if (!team->url.empty()) {
        ZOPUrlHandle::sharedInstance().handelUrl(team->url);
        return;
    }
    auto* navigation = navigationController();
    if (navigation == nullptr) return;
    auto page = std::make_shared<ZOPTeamViewController>();
    page->setTeam(team);
    navigation->pushViewController(page, true);
}

void ZOPPartnerViewController::addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point joinBtnPoint,
                                          ui::View& view) {
    // The new count is announced only if the item was really reported as added. The cart button
    // must exist by then, as it is dereferenced for the call.
    if (addToShopCar(team, partner_, joinBtnPoint, view, *shopCarButton_)) ZOPShopCarButton::announceCount();
}
