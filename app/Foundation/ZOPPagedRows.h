#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "platform/ui/lists/TableView.h"

// The rows of a list loaded ten to a page, with its pull-down header (asks for page 0) and load-more footer
// (asks for the next page). While a page loads no other is asked for. An answer ends the footer's pull; page
// 0 empties the rows and ends the header's pull. A received page p moves the count to p + 1; it is appended
// and, when it holds fewer than kPageSize rows, ends the footer with no more data. A failed later page keeps
// rows and count; a failed page 0 has emptied the rows, so the count starts again at 0 and the next page
// asked is the first. Then the placeholder: none while there are rows, the error's text after a failure, else
// the list's own sentence.
template <class Row>
class ZOPPagedRows {
  public:
    static constexpr std::size_t kPageSize = 10;
    // Asks for page 0 (false) or for the next page (true). It must not keep its screen alive.
    using Load = std::function<void(bool nextPage)>;

    ZOPPagedRows(RQEmptyPlaceholderType emptyType, std::string emptyText)
        : emptyType_(emptyType), emptyText_(std::move(emptyText)) {}

    // Adds the header and the footer to the table.
    void addRefreshControls(ui::TableView& table, const Load& load) {
        header_ = ZOPRefreshHeader::headerWithRefreshingBlock([load] { load(false); });
        table.addSubview(header_);
        footer_ = ZOPRefershFooter::footerWithRefreshingBlock([load] { load(true); });
        table.addSubview(footer_);
    }
    ZOPRefreshHeader& refreshHeader() const { return *header_; }
    ZOPRefershFooter& refreshFooter() const { return *footer_; }

    const std::vector<Row>& rows() const { return rows_; }
    std::vector<Row>& rows() { return rows_; }
    // The next page to ask for: one past the last page received.
    std::int64_t page() const { return page_; }
    bool isLoading() const { return loading_; }

    // Before asking for a page: false (ask nothing) while one is loading.
    bool startLoading() {
        if (loading_) return false;
        loading_ = true;
        return true;
    }

    // The answer to `page`: `items` (none when failed) become rows through `make`. `error` is the request's
    // failure, if any: empty or pointing at something with a message().
    template <class Item, class Error, class Make>
    void answered(ui::TableView& table, std::int64_t page, const std::optional<std::vector<Item>>& items,
                  const Error& error, Make&& make) {
        loading_ = false;
        footer_->endRefreshing();
        if (page == 0) {
            rows_.clear();
            table.reloadData();
            header_->endRefreshing();
            if (error) page_ = 0;
        }
        if (!error) {
            page_ = page + 1;
            const std::size_t count = items ? items->size() : 0;
            if (items) {
                for (const Item& item : *items) rows_.push_back(make(item));
            }
            table.reloadData();
            if (count < kPageSize) footer_->endRefreshingWithNoMoreData();
        }
        showPlaceholder(table, error);
    }

    // The placeholder for the rows as they are and the last answer's failure.
    template <class Error>
    void showPlaceholder(ui::TableView& table, const Error& error) const {
        rq_checkEmpty(table, !rows_.empty(),
                      error ? std::optional<std::string>(error->message()) : std::nullopt, emptyType_,
                      emptyText_);
    }

  private:
    RQEmptyPlaceholderType emptyType_;
    std::string emptyText_;
    std::shared_ptr<ZOPRefreshHeader> header_;
    std::shared_ptr<ZOPRefershFooter> footer_;
    std::vector<Row> rows_;
    std::int64_t page_ = 0;
    bool loading_ = false;
};
