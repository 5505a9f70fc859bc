#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPPagedRows.h"
#include "platform/core/Guard.h"
#include "platform/ui/lists/IndexPath.h"

// The base of the table screens whose one section lists rows loaded ten to a page (see ZOPPagedRows): one
// table row a row; the pull-down header asks for page 0 and the load-more footer for the next page.
template <class Row>
class ZOPPagedTableViewController : public ZOPBaseTableViewController {
  public:
    // Asks for page `page` (0 replaces the rows).
    virtual void loadData(std::int64_t page) = 0;

    const std::vector<Row>& datasource() const { return rows_.rows(); }
    std::int64_t page() const { return rows_.page(); }
    bool isLoading() const { return rows_.isLoading(); }
    ZOPRefreshHeader& refreshHeader() const { return rows_.refreshHeader(); }
    ZOPRefershFooter& refreshFooter() const { return rows_.refreshFooter(); }

    // The row at `path`; null past the rows (a row asked about while the page reloads).
    const Row* rowAt(const ui::IndexPath& path) const {
        const auto& rows = rows_.rows();
        return path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size()
                   ? &rows[static_cast<std::size_t>(path.row)]
                   : nullptr;
    }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(rows_.rows().size());
    }

  protected:
    ZOPPagedTableViewController(RQEmptyPlaceholderType emptyType, std::string emptyText,
                                ui::TableView::Style style = ui::TableView::Style::Plain)
        : ZOPBaseTableViewController(style), rows_(emptyType, std::move(emptyText)) {}

    // Adds the header and the footer to the table, once its view has loaded.
    void addRefreshControls() {
        rows_.addRefreshControls(tableView(), core::guard(weak_from_this(), [this](bool nextPage) {
                                     loadData(nextPage ? rows_.page() : 0);
                                 }));
    }

    ZOPPagedRows<Row> rows_;
};
