/*
 * Runs a paged keyword search from the title bar's text field into a table. A changed text starts
 * at page 1, while the footer asks for the following page; both go through searchWithKeyword(),
 * and answered() takes the result. resultArr_ is the table's data and page_ the next page to ask
 * for, so both change together when an answer is accepted. A tapped row is checked against the
 * city if hideCity_ is set, then handed to ZOPPlacePicking, whose result reaches pickBlock_.
 */
#include "app/Location/ZOPMapSearchViewController.h"

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Location/ZOPMapSearchCell.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPPlacePicking.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/views/Screen.h"

void ZOPMapSearchViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    rq_addNavBarBackButton(*this);
    rq_addRightBarButtonItemWithTitle(*this, std::string(texts::cancel),
                                      core::guard(weak_from_this(), [this] { rq_popBack(*this); }));

    // The height matters at once: the field's constructor builds its icon view from these bounds.
    searchBar_ = std::make_shared<ZOPMapSearchTextField>(ui::Rect(0, 0, ui::Screen::bounds().width(), 32));
    // The guard ties the callback to this controller's lifetime, since the closure itself holds
    // only a bare this.
    searchBar_->setTextChangedBlock(
        core::guard(weak_from_this(), [this] { searchWithKeyword(searchBar_->text(), true); }));
    navigationItem().setTitleView(searchBar_);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Plain);
    tableView_->registerCell(RQIdentifier<ZOPMapSearchCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPMapSearchCell>(identifier);
    });
    tableView_->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    footer_ = ZOPRefershFooter::footerWithRefreshingBlock(
        core::guard(weak_from_this(), [this] { searchWithKeyword(searchBar_->text(), false); }));
    tableView_->addSubview(footer_);
    view()->addSubview(tableView_);
}

void ZOPMapSearchViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // The table is made late in viewDidLoad(), so a layout pass before that finds none.
    if (tableView_) tableView_->setFrame(view()->bounds());
}

void ZOPMapSearchViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    // Focus brings up the keyboard, which makes the field run its change handler. An unchanged
    // text is not reported again, so coming back to this screen keeps the rows already listed.
    searchBar_->becomeFirstResponder();
}

void ZOPMapSearchViewController::viewWillDisappear(bool animated) {
    ZOPBaseViewController::viewWillDisappear(animated);
    searchBar_->resignFirstResponder();
}

void ZOPMapSearchViewController::searchWithKeyword(const std::string& keyword, bool shouldClear) {
    // An empty keyword sends no request. The rows are dropped before checkEmpty() and the reload,
    // which both read resultArr_, and the footer gets the same flag that answered() passes for an
    // empty list.
    if (keyword.empty()) {
        resultArr_.clear();
        checkEmpty(std::nullopt);
        tableView_->reloadData();
        footer_->zop_endRefreshingWithNoMoreData(true);
        return;
    }
    if (shouldClear) {
        // Only a new search goes back to page 1 and puts up the loading HUD; a footer load keeps
        // page_ as the last accepted answer left it.
        page_ = 1;
        hudPostLoading(*view(), "");
    }
    // Without a city the name sent is empty. The keyword is captured by value because the
    // parameter is a reference that may be gone when the answer comes.
    ZOPMapSearchManager::sharedManager().getKeywordSearchWithKeyword(
        keyword, city_ ? city_->name : std::string(), page_,
        core::guard(weak_from_this(),
                    [this, keyword, shouldClear](const std::vector<services::Place>& places, std::int64_t) {
                        answered(keyword, shouldClear, places);
                    }));
}

void ZOPMapSearchViewController::answered(const std::string& keyword, bool shouldClear,
                                          const std::vector<services::Place>& places) {
    // An answer counts only while the field still holds its keyword. If "ab" answers once the
    // field reads "abc", the rows and page_ stay untouched, but the HUD is still taken down below.
    if (keyword == searchBar_->text()) {
        ++page_;
        if (shouldClear) resultArr_.clear();
        resultArr_.insert(resultArr_.end(), places.begin(), places.end());
        tableView_->reloadData();
        // A full page means there may be more. With 27 matches, page 1 brings 20 and the footer
        // stays usable; page 2 brings 7, which ends the list at 27 rows. With exactly 20, one more
        // load returns nothing and ends it.
        if (places.size() >= kPageSize) {
            footer_->endRefreshing();
        } else {
            footer_->zop_endRefreshingWithNoMoreData(resultArr_.empty());
        }
        checkEmpty(std::nullopt);
    }
    hudCleanUp(*view());
}

void ZOPMapSearchViewController::checkEmpty(const std::optional<std::string>& error) {
    // Having no rows is not enough: with an empty field nothing was searched, so the placeholder
    // is removed instead. Call this after resultArr_ has been updated.
    if (resultArr_.empty() && !searchBar_->text().empty()) {
        if (error) {
            rq_checkEmptyWithType(*tableView_, kRQEmptyError, *error);
        } else {
            rq_checkEmptyWithType(*tableView_, kRQEmptySearch, texts::noSearchResults);
        }
    } else {
        rq_removeEmptyView(*tableView_);
    }
}

std::int64_t ZOPMapSearchViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(resultArr_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPMapSearchViewController::cellForRow(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
    // The unchecked cast relies on viewDidLoad() having registered ZOPMapSearchCell under this
    // identifier.
    auto cell = std::static_pointer_cast<ZOPMapSearchCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPMapSearchCell>(), path));
    cell->setPoi(resultArr_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

void ZOPMapSearchViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= resultArr_.size()) return;
    // A copy, not a reference, because a later answer may clear or grow resultArr_ and leave a
    // reference dangling.
    const services::Place place = resultArr_[static_cast<std::size_t>(path.row)];
    if (hideCity_) {
        // A tip means the place is refused: it is shown, and the tap ends here with the keyboard
        // and the list as they were.
        if (auto tip = ZOPPlacePicking::outsideCityTip(place)) {
            hudPostTip(*view(), *tip);
            return;
        }
    }
    searchBar_->endEditing(true);
    ZOPPlacePicking::pick(*this, place, partnerId_, false, kOutsideShopTip,
                          core::guard(weak_from_this(), [this](const ZOPPoi& poi) {
                              if (pickBlock_) pickBlock_(poi);
                          }));
}
