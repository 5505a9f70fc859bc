/*
 * Runs the shop list screen from opening to the pages its taps push. viewDidLoad builds the filter
 * bar and the table and asks for the categories; their answer unlocks loading, starts page 0 and
 * then connects the bar. loadData lets one shop request run at a time, using isLoading_, and hands
 * each answer through shopsAnswered to pages_, which also supplies the table's rows. A filter
 * changed during a load sets reloadWhenAnswered_, so page 0 is fetched again after the running
 * answer.
 */
#include "app/Goods/ZOPPartnerTableViewController.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIViewController+UIAdapter.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace {

// Clears the handle as well, so a later test of the task does not find a request that was given
// up.
void cancel(ZOPNetAPIManager::Task& task) {
    if (task) task->cancel();
    task = nullptr;
}

}  // namespace

ZOPPartnerTableViewController::ZOPPartnerTableViewController() {
    lw_setIOS7Special(*this);
}

ZOPPartnerTableViewController::~ZOPPartnerTableViewController() = default;

// --- Opening ---

void ZOPPartnerTableViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    // With a position already known the nearest shops come first.
    if (DCLocationManager::sharedLocationManager().location()) setSort_by(1);

    const double w = ui::Screen::bounds().width();
    // The bar is on screen from the start but gets its delegate and data source only in
    // categoriesAnswered, since its first column is made from the categories.
    menu_ = std::make_shared<DOPDropDownMenu>(ui::Point(0, 0), kMenuHeight);
    menu_->setTextColor(theme::darkText());
    menu_->setTextSelectedColor(theme::darkText());
    menu_->setFontSize(static_cast<std::int64_t>(kMenuFontSize));
    menu_->setIsClickHaveItemValid(false);
    view()->addSubview(menu_);

    // A first frame only; viewDidLayoutSubviews sets it again whenever the view is laid out.
    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect(0, kMenuHeight, w, view()->bounds().height() - kMenuHeight), ui::TableView::Style::Plain);
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    tableView_->setBackgroundColor(theme::background());
    tableView_->registerCell(RQIdentifier<ZOPPartnerListCell>(),
                             [](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
                                 return std::make_shared<ZOPPartnerListCell>(
                                     ui::TableViewCell::Style::Default, identifier);
                             });
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kTableHeaderHeight));
    header->setBackgroundColor(theme::background());
    tableView_->setTableHeaderView(header);
    // The list lies below the bar, so the bar's drop-down covers it.
    view()->insertSubviewBelow(tableView_, menu_.get());

    // Must precede loadCategories, because a failed answer reaches for the refresh header.
    pages_.addRefreshControls(*tableView_, *this);

    loadCategories();
}

void ZOPPartnerTableViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    // The list takes what the bar leaves: a view 600 high gives a list at 44 with a height of 556.
    tableView_->setFrame(ui::Rect(0, kMenuHeight, bounds.width(), bounds.height() - kMenuHeight));
}

// --- Filters ---

void ZOPPartnerTableViewController::setCategories(std::vector<std::shared_ptr<ZOPCategory>> categories) {
    // From here on categories_ has a value, even if the list is empty. loadData tests for that
    // value, not for entries, so an empty answer does not lead to another request.
    categories_ = std::move(categories);
    // An id of 0 means that nothing is to be preselected.
    if (categoryId_ == 0) return;
    for (const auto& top : *categories_) {
        if (!top) continue;
        // The first match in list order wins, and each top category is tested before its own
        // sub-categories. If no id matches, the category stays as it was.
        if (top->id == categoryId_) {
            setCategory(top);
            return;
        }
        for (const auto& sub : top->sub) {
            if (sub && sub->id == categoryId_) {
                // The parent is kept so that the bar can preselect both levels: a sub-category at
                // index 2 under the top category at index 1 becomes row 2, item 3.
                topCategory_ = top;
                setCategory(sub);
                return;
            }
        }
    }
}

// Changes only the stored category and the title; the caller has to start the load. A category
// with an empty name also gets the all-goods title.
void ZOPPartnerTableViewController::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    setTitle(category_ && !category_->name.empty() ? category_->name : std::string(kAllGoodsTitle));
}

// Before the categories have arrived, this load turns into a request for them, and the first page
// then uses the mode stored here. During a running load it is dropped, which is why the bar calls
// filterChanged first.
void ZOPPartnerTableViewController::setType(std::string type) {
    type_ = std::move(type);
    loadData(0);
}

void ZOPPartnerTableViewController::setSort_by(std::int64_t sortBy) {
    sort_by_ = sortBy;
    DCLocationManager::sharedLocationManager().startLocation();
}

void ZOPPartnerTableViewController::filterChanged(bool changed) {
    // Without a running load no note is needed, as loadData reads the category, mode and sort at
    // the moment it sends.
    if (changed && isLoading_) reloadWhenAnswered_ = true;
}

// --- Loading ---

void ZOPPartnerTableViewController::loadCategories() {
    cancel(request1_);
    // The handler uses this directly and is therefore wrapped with a weak reference, which does
    // not keep the screen alive while the request runs.
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().v130CategoriesWithBlock(core::guard(
        weak_from_this(),
        [this](const std::optional<std::vector<ZOPCategory>>& list, const ZOPNetAPIManager::Error& error) {
            // Leaves before request1_ is cleared, because a cancelled request may already have
            // been replaced and the handle would then belong to the new one.
            if (error && error->isCancelled()) return;
            request1_ = nullptr;
            categoriesAnswered(list, error);
        })));
}

void ZOPPartnerTableViewController::categoriesAnswered(const std::optional<std::vector<ZOPCategory>>& list,
                                                       const ZOPNetAPIManager::Error& error) {
    if (error) {
        // Nothing to filter by yet: the next pull asks again.
        if (pages_.refreshHeader().isRefreshing()) pages_.refreshHeader().endRefreshing();
        return;
    }
    // An answer without a list is a community without categories, not one to ask about again at once.
    std::vector<std::shared_ptr<ZOPCategory>> categories;
    for (const auto& category : list.value_or(std::vector<ZOPCategory>{}))
        categories.push_back(std::make_shared<ZOPCategory>(category));
    // The order counts: loadData needs categories_ to be set, or it would ask for the categories
    // again, and it sends the category preselected here. The bar is connected last, when its rows
    // and default positions can be answered from the stored list.
    setCategories(std::move(categories));
    loadData(0);
    menu_->setDelegate(this);
    menu_->setDataSource(this);
    menu_->selectDefalutIndexPath();
}

void ZOPPartnerTableViewController::loadData(std::int64_t page) {
    // The requested page is not remembered; the categories' answer always starts with page 0.
    if (!categories_) {
        loadCategories();
        return;
    }
    // A call during a load is dropped, not queued. Filter changes get through by way of
    // reloadWhenAnswered_.
    if (isLoading_) return;
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    // Without a category the id sent is 0. The sort row is sent counting from 1, so nearest first,
    // row 1, goes out as 2.
    request_ = bag().add(ZOPNetAPIManager::sharedManager().getPartnersWithGroupId(
        category_ ? category_->id : 0, type_, sort_by_ + 1, page, 0,
        core::guard(weak_from_this(), [this, page](const std::optional<std::vector<ZOPPartner>>& shops,
                                                   const ZOPNetAPIManager::Error& error) {
            if (error && error->isCancelled()) return;
            request_ = nullptr;
            shopsAnswered(page, shops, error);
        })));
}

void ZOPPartnerTableViewController::shopsAnswered(std::int64_t page,
                                                  const std::optional<std::vector<ZOPPartner>>& shops,
                                                  const ZOPNetAPIManager::Error& error) {
    // Cleared first, since the loadData call at the end would otherwise return at once.
    isLoading_ = false;
    hudCleanUp(*view());
    pages_.answered(page, shops, error, *tableView_);
    // Runs after a failed answer too. Example: the mode changes to "N" while page 2 loads;
    // setType's own load is dropped, page 2 is taken in, and then page 0 is requested with "N".
    // The flag is reset before that call so that one change causes one reload.
    if (reloadWhenAnswered_) {
        // The answer was for the filter shown before: the list follows the filter shown now.
        reloadWhenAnswered_ = false;
        loadData(0);
    }
}

// --- The list ---

std::int64_t ZOPPartnerTableViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return pages_.count();
}

std::shared_ptr<ui::TableViewCell> ZOPPartnerTableViewController::cellForRow(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    return pages_.cellForRow(table, path.row, this);
}

std::optional<double> ZOPPartnerTableViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return pages_.heightForRow(path.row);
}

void ZOPPartnerTableViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Selecting a row opens nothing. Navigation comes from the two tap methods below, which tell
    // the shop's head from its item tiles.
    table.deselectRow(path, true);
}

void ZOPPartnerTableViewController::homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) {
    // Item taps are ignored while the list is being refreshed. The shop tap below has no such
    // condition.
    if (!team || pages_.refreshHeader().isRefreshing()) return;
    auto* navigation = navigationController();
    // A screen outside a navigation stack has nowhere to push the page, so the tap ends here.
    if (navigation == nullptr) return;
    auto page = std::make_shared<ZOPTeamViewController>();
    page->setTeam(team);
    navigation->pushViewController(page, true);
}

void ZOPPartnerTableViewController::partnerListCellPartnerViewTap(
    const std::shared_ptr<ZOPPartner>& partner) {
    auto* navigation = navigationController();
    if (!partner || navigation == nullptr) return;
    auto page = std::make_shared<ZOPPartnerViewController>();
    // The shop is handed over before the push, so the page has it by the time it is shown.
    page->setPartner(partner);
    navigation->pushViewController(page, true);
}
