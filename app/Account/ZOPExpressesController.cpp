/*
 * Shows delivery addresses page by page and lets the user pick, edit, delete or add one. loadData
 * fills datasource_, the table's callbacks read it by row, and a change to it is followed by the
 * matching table call so that both agree on the rows. Answers that arrive later find their address
 * by id, since its row may have changed. The package, partner and city have to be set before the
 * view loads, because viewDidLoad already sends the first request.
 */
#include "app/Account/ZOPExpressesController.h"

#include "app/Account/ZOPAddExpressViewController.h"
#include "app/Account/ZOPExpressCell.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Accessibility.h"

using namespace ZOPExpressTexts;

namespace {

using ExpressList = std::optional<std::vector<ZOPExpress>>;

// Ignores the section, as the list has just one. A negative row would turn into a huge index,
// which the bounds checks of the callers refuse.
std::size_t indexOf(const ui::IndexPath& path) {
    return static_cast<std::size_t>(path.row);
}

}  // namespace

ZOPExpressesController::~ZOPExpressesController() = default;

void ZOPExpressesController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // The callbacks here capture a weak reference: the controller owns the views that store them,
    // so a shared one would form a cycle and keep both alive.
    rq_addNavBarBackButton(*this, core::guard(weak_from_this(), [this] { rq_popBack(); }));
    // A title set before the view loads is kept.
    if (title().empty()) setTitle(kListTitle);
    if (!package_) navigationItem().setRightBarButtonItem(editButtonItem());

    const ui::Rect bounds = view()->bounds();
    bottomButton_ = std::make_shared<ui::Button>(
        ui::Rect(0, bounds.height() - kBottomButtonHeight, bounds.width(), kBottomButtonHeight));
    bottomButton_->setBackgroundImage(createImageWithColor(theme::barYellow()));
    bottomButton_->setTitle(std::string(texts::newAddress));
    bottomButton_->setTitleColor(theme::brown());
    bottomButton_->addAction(ui::TouchUpInside,
                             core::guard(weak_from_this(), [this](ui::Control&) { addNewExpress(); }));
    view()->addSubview(bottomButton_);

    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, bounds.width(), bounds.height() - kBottomButtonHeight), ui::TableView::Style::Plain);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    // Taps have a meaning in edit mode too: didSelectRow then opens the address's form.
    tableView_->setAllowsSelectionDuringEditing(true);
    tableView_->registerCell(RQIdentifier<ZOPExpressCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPExpressCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    // A pull during a running load has to be ended right here. loadData would return without doing
    // anything, and the running answer ends the header only if it is for page 0.
    header_ = ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        if (isLoading_) {
            header_->endRefreshing();
        } else {
            loadData(0);
        }
    }));
    tableView_->addSubview(header_);
    // The same for the footer: a running page 0 ends only the header. Otherwise page_ is the next
    // page to fetch.
    footer_ = ZOPRefershFooter::footerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        if (isLoading_) {
            footer_->endRefreshing();
        } else {
            loadData(page_);
        }
    }));
    tableView_->addSubview(footer_);
    loadData(0);
}

void ZOPExpressesController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    tableView_->setFrame(ui::Rect(0, 0, bounds.width(), bounds.height() - kBottomButtonHeight));
    bottomButton_->setFrame(
        ui::Rect(0, bounds.height() - kBottomButtonHeight, bounds.width(), kBottomButtonHeight));
}

// Pages count from 0; page 0 replaces the list and later pages are appended. isLoading_ lets one
// request run at a time, since two answers for the same page would append its rows twice. It is
// cleared first in the answer, on failure too, or no further load could start.
void ZOPExpressesController::loadData(std::int64_t page) {
    if (isLoading_) return;
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    auto answer = core::guard(
        weak_from_this(), [this, page](const ExpressList& list, const ZOPNetAPIManager::Error& error) {
            isLoading_ = false;
            if (page == 0) {
                // A refresh starts the paging again, so an end reached earlier no longer holds for
                // the footer.
                footer_->resetNoMoreData();
                datasource_.clear();
                tableView_->reloadData();
                header_->endRefreshing();
            } else {
                footer_->endRefreshing();
            }
            hudCleanUp(*view());
            // When a further page fails, page_ and the rows stay as they were, and the next pull
            // at the footer asks for the same page again.
            if (error) return;
            page_ = page + 1;
            // An answer without a list counts as an empty page.
            const std::vector<ZOPExpress> rows = list.value_or(std::vector<ZOPExpress>());
            datasource_.insert(datasource_.end(), rows.begin(), rows.end());
            tableView_->reloadData();
            // Fewer rows than asked for mean the end: after 10 and then 4 rows the footer stops.
            // With exactly 10 in total the end is not yet known, and the next request, returning 0
            // rows, settles it.
            if (static_cast<std::int64_t>(rows.size()) < kPageSize)
                footer_->zop_endRefreshingWithNoMoreData(false);
        });
    auto& manager = ZOPNetAPIManager::sharedManager();
    if (package_) {
        bag().add(manager.packagesExpressWithPackgeId(package_->id, page, kPageSize, std::move(answer)));
    } else {
        bag().add(
            manager.expressesWithPartner_id(partnerId_, 0, cityId_, page, kPageSize, std::move(answer)));
    }
}

std::int64_t ZOPExpressesController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPExpressesController::cellForRow(ui::TableView& table,
                                                                      const ui::IndexPath& path) {
    auto cell = std::static_pointer_cast<ZOPExpressCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPExpressCell>(), path));
    const ZOPExpress& express = datasource_.at(indexOf(path));
    cell->setPartnerId(partnerId_);
    cell->setCityId(cityId_);
    // Compared by id, so the address in use stays marked even if its name or text differs from the
    // copy held in currentExpress_.
    cell->setExpress(express, currentExpress_ && currentExpress_->id == express.id);
    // Picking the address of an order: each row is one choice, the ticked one read as chosen.
    if (currentExpress_) ui::setAccessibilityChoice(*cell, cell->accessoryView() != nullptr);
    return cell;
}

std::optional<double> ZOPExpressesController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return ZOPExpressCell::RQCellHeightWithModel(datasource_.at(indexOf(path)));
}

// The bounds check comes first because both selection callbacks rely on it before they index the
// list. Edit mode is tested before the range, so an address the shop does not deliver to can still
// be opened and corrected.
bool ZOPExpressesController::rowLeadsOn(std::size_t row) const {
    if (row >= datasource_.size()) return false;
    return isEditing() || (result_ && ZOPExpressCell::isInRange(datasource_[row], cityId_));
}

// An empty result refuses the selection, so a row without an action is not selected at all.
std::optional<ui::IndexPath> ZOPExpressesController::willSelectRow(ui::TableView&,
                                                                   const ui::IndexPath& path) {
    if (!rowLeadsOn(indexOf(path))) return std::nullopt;
    return path;
}

void ZOPExpressesController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (!rowLeadsOn(indexOf(path))) return;
    if (isEditing()) {
        editExpress(indexOf(path));
        return;
    }
    // A copy, since the block may lead to changes in datasource_ and a reference into it would
    // then dangle.
    const ZOPExpress express = datasource_[indexOf(path)];
    // The caller's block may drop its last reference to the list while it runs.
    const auto self = shared_from_this();
    result_(express);
    if (auto* navigation = navigationController()) navigation->popViewController(true);
}

// Opens the form with a copy of the row's address; the list changes only when the form hands an
// edited one back.
void ZOPExpressesController::editExpress(std::size_t row) {
    auto form = std::make_shared<ZOPAddExpressViewController>();
    form->setTitle(kEditTitle);
    form->setCurrentExpress(datasource_[row]);
    form->setPartnerId(partnerId_);
    form->setIsFromPlaceOrder(isFromPlaceOrder_);
    const std::int64_t id = datasource_[row].id;
    // Captures the id, not the row: a reload or deletion may shift the rows while the form is
    // open.
    form->setResult(core::guard(weak_from_this(), [this, id](const ZOPExpress& edited) {
        for (std::size_t i = 0; i < datasource_.size(); ++i) {
            if (datasource_[i].id != id) continue;
            datasource_[i] = edited;
            if (result_) result_(edited);
            tableView_->reloadRows({ui::IndexPath{0, static_cast<std::int64_t>(i)}});
            break;
        }
        // Stands outside the loop, so the form leaves even if the address is no longer in the
        // list.
        if (auto* navigation = navigationController()) navigation->popViewController(true);
    }));
    navigationController()->pushViewController(form, true);
}

// Both kinds of form use this block. The saved address goes to the result block first; after that,
// either the form and list leave together for the order, or only the form leaves and the list
// reloads.
std::function<void(const ZOPExpress&)> ZOPExpressesController::newExpressBlock() {
    return core::guard(weak_from_this(), [this](const ZOPExpress& saved) {
        // The result block may release the last outside reference to this controller, and the
        // members are still needed after it.
        const auto self = shared_from_this();
        if (result_) result_(saved);
        auto* navigation = navigationController();
        if (!navigation) return;
        if (isFromPlaceOrder_) {
            // Back to the screen below the list: the form and the list leave together.
            const auto& stack = navigation->viewControllers();
            // Starts at 1 because the target is the entry below the list. With the stack home,
            // order, list, form the list is found at 2 and the pop goes to the order at 1.
            for (std::size_t i = 1; i < stack.size(); ++i) {
                if (stack[i].get() == this) {
                    navigation->popToViewController(stack[i - 1].get(), true);
                    return;
                }
            }
            return;
        }
        // Reads the list again from page 0 instead of inserting the saved address, so its place
        // and the paging come from the server.
        loadData(0);
        navigation->popViewController(true);
    });
}

void ZOPExpressesController::addNewExpress() {
    auto* navigation = navigationController();
    if (!navigation) return;
    // A list opened for a package adds through the parcel form, which takes the package itself;
    // the other form takes the partner and the order flag.
    if (package_) {
        auto form = std::make_shared<ZOPPackagesExpressViewController>();
        form->setPackage(*package_);
        form->setResult(newExpressBlock());
        navigation->pushViewController(form, true);
        return;
    }
    auto form = std::make_shared<ZOPAddExpressViewController>();
    form->setTitle(texts::newAddress);
    form->setPartnerId(partnerId_);
    form->setIsFromPlaceOrder(isFromPlaceOrder_);
    form->setResult(newExpressBlock());
    navigation->pushViewController(form, true);
}

// May be called before viewDidLoad has made the table, hence the check.
void ZOPExpressesController::setEditing(bool editing, bool animated) {
    if (tableView_) tableView_->setEditing(editing, animated);
    ZOPBaseViewController::setEditing(editing, animated);
}

void ZOPExpressesController::willBeginEditingRow(ui::TableView&, const ui::IndexPath&) {
    // Names the base class to bypass the override above, which would switch the whole table to
    // edit mode in the middle of a swipe. didEndEditingRow does the same on the way back.
    ZOPBaseViewController::setEditing(true, true);
}

void ZOPExpressesController::didEndEditingRow(ui::TableView&, const ui::IndexPath&) {
    ZOPBaseViewController::setEditing(false, true);
}

void ZOPExpressesController::commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle style,
                                                const ui::IndexPath& path) {
    // deleteExpress indexes the list without a check of its own, so the row is tested here.
    if (style == ui::TableViewCell::EditingStyle::Delete && indexOf(path) < datasource_.size()) {
        deleteExpress(indexOf(path));
    }
}

// The row stays until the server has confirmed; after an error the list is unchanged.
void ZOPExpressesController::deleteExpress(std::size_t row) {
    hudPostLoading(*view(), texts::processing);
    const std::int64_t id = datasource_[row].id;
    bag().add(ZOPNetAPIManager::sharedManager().expressdeleteWithId(
        id, core::guard(weak_from_this(),
                        [this, id](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
                            hudCleanUp(*view());
                            if (error) return;
                            // With the address in use gone, rq_popBack can offer a picker's caller
                            // another one.
                            if (currentExpress_ && currentExpress_->id == id) currentExpress_.reset();
                            // The rows may have moved while the request ran: find the address again.
                            for (std::size_t i = 0; i < datasource_.size(); ++i) {
                                if (datasource_[i].id != id) continue;
                                // The row goes from under the reader: it is told which address went.
                                ui::accessibilityAnnounce(std::string(kDeleted) + " " + datasource_[i].name +
                                                          " " + datasource_[i].express);
                                // The data goes first and the table second, because the table's
                                // new row count has to match numberOfRows. The announcement comes
                                // before both, as it still reads the entry.
                                datasource_.erase(datasource_.begin() + static_cast<std::ptrdiff_t>(i));
                                tableView_->deleteRows({ui::IndexPath{0, static_cast<std::int64_t>(i)}},
                                                       ui::TableView::RowAnimation::Automatic);
                                break;
                            }
                        })));
}

// With deliverable values 0, 1, 1 the second address is handed over; if all are 0 the block is not
// called. The call at the end needs its leading colons, since this method hides the free function
// of the same name.
void ZOPExpressesController::rq_popBack() {
    if (result_ && !currentExpress_) {
        for (const ZOPExpress& express : datasource_) {
            if (express.deliverable == 0) continue;
            const auto self = shared_from_this();
            result_(express);
            break;
        }
    }
    ::rq_popBack(*this);
}
