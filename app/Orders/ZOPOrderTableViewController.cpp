/*
 * Lists orders page by page, optionally narrowed by tohome_ and state_, and keeps the list current
 * when orders change elsewhere. Loads go through loadData and come back in onAnswer, with rows_
 * holding the orders and refusing a second load while one runs. A first-page request made
 * meanwhile is remembered in reloadPending_ and started after the answer. kindOf picks the row
 * type for the cell, the height and the tap, so the three stay in step.
 */
#include "app/Orders/ZOPOrderTableViewController.h"

#include <utility>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Orders/ZOPConsumptionCell.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPToHomeOrderCell.h"
#include "app/Orders/ZOPToShopeOrderCell.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/views/Screen.h"

namespace {

// Registers a cell class under its RQIdentifier, the same key cellForRow dequeues with; a new row
// kind needs both.
template <class Cell>
void registerRow(ui::TableView& table) {
    table.registerCell(RQIdentifier<Cell>(), [](const std::string& identifier) {
        return std::make_shared<Cell>(ui::TableViewCell::Style::Default, identifier);
    });
}

}  // namespace

ZOPOrderTableViewController::ZOPOrderTableViewController()
    : ZOPPagedTableViewController(kRQEmptyOrders, texts::noOrders) {}

// The running request and the observer end with the screen's bag.
ZOPOrderTableViewController::~ZOPOrderTableViewController() = default;

void ZOPOrderTableViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    // Subscribed here and not in the constructor, where weak_from_this would still be empty.
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderStateChangeNotify,
        core::guard(weak_from_this(), [this](const core::Notification& n) { onOrderStateChange(n); })));
    // An order paid where this list did not see it: the first page is read again.
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderPaidLateNotify,
        core::guard(weak_from_this(), [this](const core::Notification&) { reloadQuietly(); })));
    rq_addNavBarBackButton(*this);
    auto& table = tableView();
    registerRow<ZOPOrderCell>(table);
    registerRow<ZOPUnusualCell>(table);
    registerRow<ZOPToHomeOrderCell>(table);
    registerRow<ZOPToShopeOrderCell>(table);
    registerRow<ZOPConsumptionCell>(table);
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.setTableHeaderView(std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), 12)));
    addRefreshControls();
    loadData(0);
}

// The flag carries the wish to the loadData call right after it, which then shows no loading HUD.
void ZOPOrderTableViewController::reloadQuietly() {
    nextLoadQuiet_ = true;
    loadData(0);
}

void ZOPOrderTableViewController::loadData(std::int64_t page) {
    // Read and cleared in one step, so the flag counts for this call alone and cannot silence a
    // later one.
    const bool quiet = std::exchange(nextLoadQuiet_, false);
    // While a load runs, a request for a later page is simply dropped.
    if (!rows_.startLoading()) {
        // A pull or a state change must not be lost: the first page is asked for again when this load ends.
        if (page == 0) reloadPending_ = true;
        return;
    }
    if (!quiet) hudPostLoading(*view(), texts::loading);
    // The callback keeps its own copy of page and quiet, since the members may have changed by the
    // time the answer comes.
    auto request = ZOPNetAPIManager::sharedManager().ordersWithTohome(
        tohome_, state_, page,
        core::guard(weak_from_this(), [this, page, quiet](const std::optional<std::vector<ZOPOrder>>& orders,
                                                          const ZOPNetAPIManager::Error& error) {
            onAnswer(page, orders, error, quiet);
        }));
    request_ = request;
    bag().add(request);
}

void ZOPOrderTableViewController::onAnswer(std::int64_t page,
                                           const std::optional<std::vector<ZOPOrder>>& orders,
                                           const ZOPNetAPIManager::Error& error, bool quiet) {
    // A quiet load put up no HUD, so it takes none down.
    if (!quiet) {
        hudCleanUp(*view());
        if (ui::View* superview = view()->superview()) hudCleanUp(*superview);
    }
    // The answer goes to rows_ before a pending reload starts, because startLoading refuses while
    // the load still counts as running.
    rows_.answered(tableView(), page, orders, error,
                   [](const ZOPOrder& order) { return std::make_shared<ZOPOrder>(order); });
    if (reloadPending_) {
        // Cleared before the call, as loadData may set it again.
        reloadPending_ = false;
        loadData(0);
    }
}

void ZOPOrderTableViewController::checkEmpty(const ZOPNetAPIManager::Error& error) {
    rows_.showPlaceholder(tableView(), error);
}

void ZOPOrderTableViewController::onOrderStateChange(const core::Notification& notification) {
    // In a list narrowed by state the changed order may no longer belong, or may newly belong, so
    // the first page is read again. Without that filter the one row is replaced in place.
    if (state_) {
        loadData(0);
        return;
    }
    const auto changed = ZOPOrder::sharedFromJSON(notification.userInfo.value("order", nlohmann::json()));
    if (!changed) return;
    // Matched by id, and the first match ends the search; an order that is not among the loaded
    // rows changes nothing.
    for (std::size_t row = 0; row < rows_.rows().size(); ++row) {
        if (rows_.rows()[row]->id != changed->id) continue;
        rows_.rows()[row] = changed;
        tableView().reloadRows({ui::IndexPath{0, static_cast<std::int64_t>(row)}},
                               ui::TableView::RowAnimation::Automatic);
        return;
    }
}

// The order of the checks matters: an order in kOrderOtherState is Unusual even in a list with
// tohome_ "N", and only then does the filter decide before the order's own kind.
ZOPOrderTableViewController::RowKind ZOPOrderTableViewController::kindOf(const ZOPOrder& order) const {
    if (order.orderState() == kOrderOtherState) return RowKind::Unusual;
    if (tohome_ == "N") return RowKind::Consumption;
    return ZOPOrderKind::of(order).toHome ? RowKind::ToHome : RowKind::ToShop;
}

std::shared_ptr<ui::TableViewCell> ZOPOrderTableViewController::cellForRow(ui::TableView& table,
                                                                           const ui::IndexPath& path) {
    const auto& order = rows_.rows().at(static_cast<std::size_t>(path.row));
    std::shared_ptr<ui::TableViewCell> cell;
    switch (kindOf(*order)) {
        case RowKind::Unusual:
            // This row is returned at once and gets neither order nor delegate.
            return table.dequeueReusableCell(RQIdentifier<ZOPUnusualCell>(), path);
        case RowKind::Consumption:
            cell = table.dequeueReusableCell(RQIdentifier<ZOPConsumptionCell>(), path);
            break;
        case RowKind::ToHome:
            cell = table.dequeueReusableCell(RQIdentifier<ZOPToHomeOrderCell>(), path);
            break;
        case RowKind::ToShop:
            cell = table.dequeueReusableCell(RQIdentifier<ZOPToShopeOrderCell>(), path);
            break;
    }
    // The delegate is set before the order, and on each dequeue, since a reused cell may come from
    // another row.
    if (auto* row = dynamic_cast<ZOPOrderBaseCell*>(cell.get())) {
        row->setDelegate(delegate_);
        row->setOrder(order);
    }
    return cell;
}

// Uses the same kindOf as cellForRow, so the height belongs to the cell that is shown.
std::optional<double> ZOPOrderTableViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    const auto& order = *rows_.rows().at(static_cast<std::size_t>(path.row));
    switch (kindOf(order)) {
        case RowKind::Unusual:
            return ZOPUnusualCell::RQCellHeight();
        case RowKind::Consumption:
            return ZOPConsumptionCell::RQCellHeight();
        case RowKind::ToHome:
            return ZOPToHomeOrderCell::RQCellHeightWithModel(order);
        case RowKind::ToShop:
            return ZOPToShopeOrderCell::RQCellHeightWithModel(order);
    }
    // The switch covers the four kinds, so this line only completes the function.
    return std::nullopt;
}

void ZOPOrderTableViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    const auto* row = rowAt(path);
    if (row == nullptr) return;
    // A copy of the shared pointer keeps the order alive even if the rows are replaced while the
    // tap is handled.
    const auto order = *row;
    if (kindOf(*order) == RowKind::Unusual) {
        ZOPStorePage::open();
        return;
    }
    // The delegate is held weakly; once it is gone, the tap only deselects the row.
    if (auto delegate = delegate_.lock()) delegate->showOrder(order);
}
