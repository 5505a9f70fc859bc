/*
 * Shows messages page by page and opens what a tapped one points to. The first load, the pull on
 * the header and the pull on the footer all go through loadData, where isLoading_ lets one request
 * run at a time. Its answer updates datasource_, the page counter, the footer and the empty view
 * together, and the table reads its rows from datasource_. A tap marks the row as read, then
 * follows the message's link or, without one, the screen given by targetOf.
 */
#include "app/Account/ZOPMessageTableViewController.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Account/ZOPNoticeCell.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"

using namespace ZOPMyTexts;

// Compares the type exactly, so an unknown or differently cased one gives nullopt and the tap
// opens nothing. Only the order screen gets data from the message itself, its order_id; the coin
// screen gets a fixed style.
std::optional<ZOPMessageTableViewController::Target> ZOPMessageTableViewController::targetOf(
    const ZOPMessage& message) {
    if (message.type == "score") return Target{kCoinScreen, {{"style", 1}}};
    if (message.type == "package") return Target{kParcelsScreen, nlohmann::json::object()};
    if (message.type == "ordertype") return Target{kOrderScreen, {{"orderId", message.order_id}}};
    if (message.type == "hongbao") return Target{kHongbaoScreen, nlohmann::json::object()};
    return std::nullopt;
}

void ZOPMessageTableViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    services::Analytics::shared().event(kEventMessages);
    setTitle(kMessagesTitle);
    rq_addNavBarBackButton(*this);
    ui::TableView& table = tableView();
    table.registerCell(RQIdentifier<ZOPNoticeCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPNoticeCell>(identifier);
    });
    table.setTableHeaderView(std::make_shared<ui::View>(ui::Rect(0, 0, table.bounds().width(), 0)));
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setTableFooterView(std::make_shared<ui::View>());
    // While a load runs, loadData would return at once and leave the header spinning, so the
    // refresh is ended here instead. The footer block does the same.
    header_ = ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        if (isLoading_) {
            header_->endRefreshing();
        } else {
            loadData(0);
        }
    }));
    table.addSubview(header_);
    footer_ = ZOPRefershFooter::footerWithRefreshingBlock(core::guard(weak_from_this(), [this] {
        if (isLoading_) {
            footer_->endRefreshing();
        } else {
            // page_ already names the next page to fetch, so it is passed on unchanged.
            loadData(page_);
        }
    }));
    table.addSubview(footer_);
    // Comes last because the answer uses header_ and footer_, which must exist by then.
    loadData(0);
}

// Fetches one page; 0 starts the list afresh and higher numbers append to it. A call during a
// running load is dropped, not queued.
void ZOPMessageTableViewController::loadData(std::int64_t page) {
    if (isLoading_) return;
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().messagesWithPage(
        page,
        core::guard(weak_from_this(), [this, page](const std::optional<std::vector<ZOPMessage>>& messages,
                                                   const ZOPNetAPIManager::Error& error) {
            // Cleared first and on failure too, or no further load could start.
            isLoading_ = false;
            // An answer for page 0 empties the list before the error is looked at, so a failed
            // refresh ends on the error view, while a failed later page keeps the rows already
            // shown. resetNoMoreData reopens a footer that an earlier short page had closed.
            if (page == 0) {
                footer_->resetNoMoreData();
                datasource_.clear();
                tableView().reloadData();
                header_->endRefreshing();
                ZOPSettings::sharedInstance().setNoticeNumber(0);
            } else {
                footer_->endRefreshing();
            }
            hudCleanUp(*view());
            if (!error) {
                // Moves on only after success, so when page 2 fails, the next pull on the footer
                // asks for page 2 again.
                page_ = page + 1;
                const std::vector<ZOPMessage> rows = messages.value_or(std::vector<ZOPMessage>());
                datasource_.insert(datasource_.end(), rows.begin(), rows.end());
                tableView().reloadData();
                // A short page is taken as the last: 7 rows close the footer, 10 leave it open. If
                // exactly 10 messages exist, the next page comes back with 0 rows and closes it
                // then.
                if (static_cast<std::int64_t>(rows.size()) < kPageSize)
                    footer_->zop_endRefreshingWithNoMoreData(false);
            }
            // Chosen from the whole list, not from this page, so an error on a later page does not
            // cover the rows. error is dereferenced only in the branch that has tested it.
            if (!datasource_.empty()) {
                rq_removeEmptyView(tableView());
            } else if (error) {
                rq_checkEmptyWithType(tableView(), kRQEmptyError, error->message());
            } else {
                rq_checkEmptyWithType(tableView(), kRQEmptyMessages, texts::noMessages);
            }
        })));
}

std::int64_t ZOPMessageTableViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPMessageTableViewController::cellForRow(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell = std::static_pointer_cast<ZOPNoticeCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPNoticeCell>(), path));
    cell->setMessage(datasource_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> ZOPMessageTableViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return ZOPNoticeCell::RQCellHeightWithModel(datasource_.at(static_cast<std::size_t>(path.row)));
}

void ZOPMessageTableViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    // A row outside the list is ignored here, whereas the at() calls in the cell methods would
    // throw.
    if (static_cast<std::size_t>(path.row) >= datasource_.size()) return;
    // An opened message is read: it looks so when the resident comes back to the list.
    datasource_[static_cast<std::size_t>(path.row)].unread = 0;
    table.reloadRows({path}, ui::TableView::RowAnimation::None);
    // A copy, taken after the read mark, stays valid even if datasource_ changes while the link or
    // screen is being opened.
    const ZOPMessage message = datasource_[static_cast<std::size_t>(path.row)];
    // A link wins over the type: a "package" message with a url goes to the handler, not to the
    // parcels screen. The service reply event is likewise counted only when there is a link.
    if (!message.url.empty()) {
        if (message.type == "service") services::Analytics::shared().event(kEventServiceReply);
        ZOPUrlHandle::sharedInstance().handelUrl(message.url);
        return;
    }
    const auto target = targetOf(message);
    if (!target) return;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen(target->className, target->properties), true);
    }
}
