/*
 * Fills a table with parcels page by page, leaving the row storage and the loading state to rows_
 * from the base class. viewDidLoad() sets up the table and asks for page 0; later loads also go
 * through loadData(). An answer first takes down the HUD, then goes to rows_.answered() together
 * with the page it was asked for. Cells and heights are both read from rows_.rows().
 */
#include "app/Location/ZOPPackageTableViewController.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Location/ZOPPostCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/views/Screen.h"

ZOPPackageTableViewController::ZOPPackageTableViewController()
    : ZOPPagedTableViewController(kRQEmptyParcels, kEmptyText) {}

// The running request ends with the screen's bag.
ZOPPackageTableViewController::~ZOPPackageTableViewController() = default;

void ZOPPackageTableViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    // The bag keeps the observer for as long as the screen lives, and the guard covers the bare
    // this in the closure.
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        kZOPPackageStateChangeNotify, core::guard(weak_from_this(), [this](auto&&...) { loadData(0); })));
    auto& table = tableView();
    // Registered before the first load, because showing its rows dequeues cells by this
    // identifier.
    table.registerCell(RQIdentifier<ZOPPostCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPPostCell>(ui::TableViewCell::Style::Default, identifier);
    });
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setTableHeaderView(std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), 10)));
    table.setTableFooterView(std::make_shared<ui::View>());
    addRefreshControls();
    loadData(0);
}

// The result can differ between calls, as the view has no superview until it is placed in a
// container. Code that puts up a HUD must therefore remember the host and not ask again when
// taking it down.
ui::View& ZOPPackageTableViewController::hudView() {
    ui::View* superview = view()->superview();
    return superview != nullptr ? *superview : *view();
}

void ZOPPackageTableViewController::loadData(std::int64_t page) {
    // Comes before anything visible, so a refused call neither puts up a second HUD nor sends a
    // request.
    if (!rows_.startLoading()) return;
    // The first page loads before the list is placed in the tab container: the HUD is taken off the view it
    // was put on.
    std::weak_ptr<ui::View> hudHost = hudView().sharedFromThis();
    hudPostLoading(hudView(), texts::loading);
    // No tohome_ is sent as an empty string.
    auto request = ZOPNetAPIManager::sharedManager().packagesWithTohome(
        tohome_.value_or(""), page,
        core::guard(
            weak_from_this(), [this, page, hudHost](const std::optional<std::vector<ZOPPackage>>& posts,
                                                    const ZOPNetAPIManager::Error& error) {
                // The host is held weakly so that a slow request does not keep a closed container
                // alive; if it is gone, there is no HUD left to remove.
                if (auto host = hudHost.lock()) hudCleanUp(*host);
                // Runs for failures too, since posts may be none and the error is passed along.
                // Each parcel is copied into its own shared object, which is what the rows hold
                // and the cells receive.
                rows_.answered(tableView(), page, posts, error,
                               [](const ZOPPackage& post) { return std::make_shared<ZOPPackage>(post); });
            }));
    // Only a weak reference; it is the bag that ties the request to the screen.
    request_ = request;
    bag().add(request);
}

std::shared_ptr<ui::TableViewCell> ZOPPackageTableViewController::cellForRow(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCell(RQIdentifier<ZOPPostCell>(), path);
    if (auto* post = dynamic_cast<ZOPPostCell*>(cell.get())) {
        // Set each time a row is shown, because cells are reused and the delegate may be set after
        // the first ones were made.
        post->setDelegate(delegate_);
        post->setPost(rows_.rows().at(static_cast<std::size_t>(path.row)));
    }
    return cell;
}

std::optional<double> ZOPPackageTableViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    // Worked out from the parcel alone, without a cell. at() throws for a row past the end, so the
    // table's row count has to match rows_.
    return ZOPPostCell::RQCellHeightWithModel(*rows_.rows().at(static_cast<std::size_t>(path.row)));
}

void ZOPPackageTableViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // A tap only clears the highlight; what else a row offers goes through the cell's delegate.
    table.deselectRow(path, true);
}
