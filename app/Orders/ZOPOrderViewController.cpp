/*
 * Shows one order as a table of rows with a bar of up to two buttons over its lower edge, and
 * keeps both in step with the order's state. A handed-in order, a server answer from loadData and
 * a state-change notice all end in setOrder, which refreshes the navigation button and the bar,
 * then rebuilds datasource_, from which the table methods answer. The order may be set before or
 * after the view loads. A follow-up order, marked isReplenish, shows its rows alone: it has no bar
 * and is not loaded from the server.
 */
#include "app/Orders/ZOPOrderViewController.h"

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeImageCell.h"
#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderRowPlan.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

ZOPOrderViewController::ZOPOrderViewController() = default;

ZOPOrderViewController::~ZOPOrderViewController() = default;

// An id set explicitly wins over the held order's, also after loading: with orderId_ 5 the answer
// is 5 whatever order_ holds. With neither, it is 0.
std::int64_t ZOPOrderViewController::orderId() const {
    if (orderId_ != 0) return orderId_;
    return order_ ? order_->id : 0;
}

void ZOPOrderViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(kTitle);
    rq_addNavBarBackButton(*this);
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Plain);
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    view()->addSubview(tableView_);
    // A follow-up order gets no bar, so foot_ and leftButton_ stay null, which the layout and
    // setOrder test for.
    if (order_ && order_->isReplenish) {
        setTitle(kFollowUpTitle);
        tableView_->setTableFooterView(std::make_shared<ui::View>());
    } else {
        createBottomBar();
        // An order handed in before the view existed gets its bar now, not the bar's creation state.
        if (order_) {
            applyRightBarButton();
            applyBarPlan(ZOPOrderBarPlan::forOrder(*order_));
        }
    }
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderStateChangeNotify,
        core::guard(weak_from_this(),
                    [this](const core::Notification& notification) { onOrderStateChange(notification); })));
    // The order may be the one paid where this screen did not see it: it is read again.
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderPaidLateNotify,
        core::guard(weak_from_this(), [this](const core::Notification&) { loadData(true); })));
    // Comes last because the answer goes to the table and buttons made above. For a follow-up
    // order it returns at once, leaving the rows setOrder built.
    loadData();
}

void ZOPOrderViewController::createBottomBar() {
    const double w = ui::Screen::bounds().width();
    leftButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w / 2, kBarHeight));
    leftButton_->setTitle(std::string(kShareTitle));
    leftButton_->setTitleColor(ui::Color::white());
    leftButton_->setBackgroundImage(ui::Image::named(kShareSmallImage));
    leftButton_->addTarget(this, ui::TouchUpInside,
                           core::guard(weak_from_this(), [this](ui::Control&) { sendHongBao(); }));
    // Without an order there is no coupon to share: the bar plan shows the button once the order is known.
    leftButton_->setHidden(true);
    view()->addSubview(leftButton_);
    foot_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w, kBarHeight));
    foot_->setTitle(std::string(texts::confirmReceipt));
    foot_->setTitleColor(theme::brown());
    foot_->setBackgroundImage(createImageWithColor(theme::barYellow()));
    foot_->setBackgroundImage(createImageWithColor(theme::paleYellow()), ui::Disabled);
    foot_->addTarget(this, ui::TouchUpInside,
                     core::guard(weak_from_this(), [this](ui::Control&) { footTap(); }));
    foot_->setHidden(!showsFootBeforePlan());
    view()->addSubview(foot_);
    // A footer as tall as the bar lets the last rows scroll clear of the buttons, which lie over
    // the table.
    tableView_->setTableFooterView(std::make_shared<ui::View>(foot_->bounds()));
}

void ZOPOrderViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The table takes the whole view and the buttons are set against its bottom edge. Both may be
// missing, the buttons for a follow-up order, hence the null checks.
void ZOPOrderViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    for (const auto& button : {foot_, leftButton_}) {
        if (button) setNoneCeilfBottom(*button, height);
    }
    if (tableView_) tableView_->setFrame(view()->bounds());
}

// Reads the order from the server; `quietly` leaves the loading notice out, as after a late
// payment. A failed load keeps the order already on show, and the placeholder appears just when
// there is none.
void ZOPOrderViewController::loadData(bool quietly) {
    if (order_ && order_->isReplenish) return;
    if (!quietly) hudPostLoading(*view(), texts::loading);
    if (request_) request_->cancel();
    request_ = bag().add(ZOPNetAPIManager::sharedManager().orderWithId(
        orderId(), isPaySuccess(),
        core::guard(weak_from_this(), [this, quietly](const std::optional<ZOPOrder>& order,
                                                      const ZOPNetAPIManager::Error& error) {
            // A newer load may have cancelled this one and be showing its own notice, which the
            // clean-up below would remove.
            if (error && error->isCancelled()) return;
            if (!quietly) hudCleanUp(*view(), true);
            if (!error && order) setOrder(std::make_shared<ZOPOrder>(*order));
            tableView_->reloadData();
            // An order that could not be had (another resident's, say) says why in place of rows.
            if (error && !order_) rq_checkEmptyWithType(*tableView_, kRQEmptyError, error->message());
        })));
}

// Null is ignored, so an order once held is not cleared here. The bar is touched only when the
// view is loaded and foot_ exists; for an order set earlier, viewDidLoad applies the same plan.
// The rows are rebuilt in either case.
void ZOPOrderViewController::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    if (!order) return;
    order_ = order;
    if (!order_->isReplenish && isViewLoaded()) {
        applyRightBarButton();
        if (foot_) applyBarPlan(ZOPOrderBarPlan::forOrder(*order_));
    }
    updateDatasource(order_);
}

void ZOPOrderViewController::applyRightBarButton() {
    if (order_->orderState() == kOrderUnpay) {
        rq_addRightBarButtonItemWithTitle(*this, std::string(texts::cancelOrder),
                                          core::guard(weak_from_this(), [this] { cancelOrder(); }));
    } else {
        rq_addRightBarButtonItemWithTitle(*this, std::string(), {});
    }
}

// Needs both buttons, so callers run it after createBottomBar. A hidden foot keeps its old title
// and tag, and a plan without a tag leaves the tag as it was.
void ZOPOrderViewController::applyBarPlan(const ZOPOrderBarPlan& plan) {
    using Place = ZOPOrderBarPlan::Place;
    const double w = ui::Screen::bounds().width();
    const auto place = [w](ui::Button& button, Place where) {
        button.setHidden(where == Place::Hidden);
        ui::Rect frame = button.frame();
        // On a 320-point screen RightHalf gives x 160 and width 160, and Whole gives x 0 and width
        // 320. A hidden button keeps its last frame.
        if (where == Place::LeftHalf || where == Place::RightHalf) {
            frame.origin.x = where == Place::LeftHalf ? 0 : w / 2;
            frame.size.width = w / 2;
        } else if (where == Place::Whole) {
            frame.origin.x = 0;
            frame.size.width = w;
        }
        button.setFrame(frame);
    };
    place(*foot_, plan.foot);
    if (plan.foot != Place::Hidden) {
        foot_->setTitle(plan.title);
        if (plan.tag) foot_->setTag(*plan.tag);
        if (plan.disabled) foot_->setEnabled(false);
    }
    place(*leftButton_, plan.left);
    // The big picture stays once given.
    if (plan.left == Place::Whole) leftButton_->setBackgroundImage(ui::Image::named(kShareBigImage));
}

// Makes the row for one cell class and gives three of the classes a tap block; willSelectRow
// refuses rows without one. The row holds the order itself, while the coupon code and the banner
// url are copied into their blocks, which need no screen.
std::shared_ptr<ZOPCellModel> ZOPOrderViewController::rowFor(const std::string& className,
                                                             const std::shared_ptr<ZOPOrder>& order) {
    auto row = std::make_shared<ZOPCellModel>(className, std::any(order));
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    if (className == ZOPOrderCodeImageCell::kClassName) {
        const std::string code = order->coupon;
        row->setTapBlock([code] { ZOPBarCodeView::showBarCodeImageWithCode(code); });
    } else if (className == ZOPOrderReplenishCell::kClassName) {
        row->setTapBlock(core::guard(weak, [this, order] {
            auto next = std::make_shared<ZOPOrderViewController>();
            // Set before the push, so the new screen's viewDidLoad already finds its order.
            next->setOrder(order->replenish_order());
            push(next);
        }));
    } else if (className == ZOPOrderBannerCell::kClassName) {
        const std::string url = order->payokbanner ? order->payokbanner->url : std::string();
        row->setTapBlock([url] {
            services::Analytics::shared().event(kBannerEvent);
            ZOPUrlHandle::sharedInstance().handelUrl(url);
        });
    }
    return row;
}

// Rebuilds from nothing, in the plan's order: names {A, B} and {C} give one section of two rows
// and one of a single row. The reload comes after the list is full, so the table asks for counts
// that match it. tableView_ is null until the view loads.
void ZOPOrderViewController::updateDatasource(const std::shared_ptr<ZOPOrder>& order) {
    datasource_.clear();
    if (!order) {
        if (tableView_) tableView_->reloadData();
        return;
    }
    for (const auto& names : ZOPOrderRowPlan::sectionsFor(*order)) {
        std::vector<std::shared_ptr<ZOPCellModel>> rows;
        for (const auto& name : names) rows.push_back(rowFor(name, order));
        datasource_.push_back(std::move(rows));
    }
    if (tableView_) tableView_->reloadData();
}

// The notice carries the order as JSON, so setOrder receives a new object, and the old one lives
// on just where a block or actedOrder_ still holds it. Notices about other orders are dropped by
// id.
void ZOPOrderViewController::onOrderStateChange(const core::Notification& notification) {
    const auto changed = ZOPOrder::sharedFromJSON(notification.userInfo.value("order", nlohmann::json()));
    if (!changed || changed->id != orderId()) return;
    // The follow-up order keeps its mark: the notice carries the order as stored, without it.
    if (order_ && order_->isReplenish) changed->isReplenish = true;
    setOrder(changed);
}

std::int64_t ZOPOrderViewController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::int64_t ZOPOrderViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return static_cast<std::int64_t>(datasource_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<ui::TableViewCell> ZOPOrderViewController::cellForRow(ui::TableView& table,
                                                                      const ui::IndexPath& path) {
    const auto& row =
        datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    auto cell = row->cellWithTableView(table);
    // The row's height is passed on because the bottom line is placed by it, not by the cell's
    // current frame.
    decorate(*cell, path, row->cellHeight());
    if (auto* orderCell = dynamic_cast<ZOPOrderDetailBaseCell*>(cell.get())) {
        orderCell->setDelegate(std::static_pointer_cast<ZOPOrderViewController>(shared_from_this()));
    }
    return cell;
}

// Draws the hairlines above and below a row. Cells are reused, so a line is first looked up by its
// tag and added just when missing; otherwise lines would pile up with reuse.
void ZOPOrderViewController::decorate(ui::TableViewCell& cell, const ui::IndexPath& path, double height) {
    auto& content = cell.contentView();
    const double w = ui::Screen::bounds().width();
    const auto line = [&content, w](std::int64_t tag) {
        ui::View* found = nullptr;
        for (const auto& sub : content.subviews()) {
            if (sub->tag() == tag) found = sub.get();
        }
        if (found) return found;
        auto made = lineWithWidth(w, theme::hairline());
        made->setTag(tag);
        content.addSubview(made);
        return made.get();
    };
    ui::View* top = line(kTopLineTag);
    setTop(*top, 0);
    // The first two rows of the first section show no top line; row 2 there, and row 0 of a later
    // section, do.
    top->setHidden(path.section == 0 && path.row < 2);
    content.bringSubviewToFront(top);
    ui::View* bottom = line(kBottomLineTag);
    setNoneCeilfBottom(*bottom, height);
    content.bringSubviewToFront(bottom);
}

std::optional<double> ZOPOrderViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return datasource_.at(static_cast<std::size_t>(path.section))
        .at(static_cast<std::size_t>(path.row))
        ->cellHeight();
}

// With three sections, 0 and 1 get kSectionGap and 2 gets kLastSectionGap.
std::optional<double> ZOPOrderViewController::heightForFooter(ui::TableView&, std::int64_t section) {
    return section + 1 == static_cast<std::int64_t>(datasource_.size()) ? kLastSectionGap : kSectionGap;
}

std::shared_ptr<ui::View> ZOPOrderViewController::viewForFooter(ui::TableView&, std::int64_t) {
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), kSectionGap));
    footer->setBackgroundColor(ui::Color::clear());
    return footer;
}

// Returning nullopt refuses the selection, so a row without a tap block does not get selected.
std::optional<ui::IndexPath> ZOPOrderViewController::willSelectRow(ui::TableView&,
                                                                   const ui::IndexPath& path) {
    const auto& row =
        datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    if (!row->tapBlock()) return std::nullopt;
    return path;
}

void ZOPOrderViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Deselected before the block runs, since the block may push another screen.
    table.deselectRow(path, true);
    const auto& row =
        datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    if (row->tapBlock()) row->tapBlock()();
}
