#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "platform/ui/lists/TableView.h"

// The paging of a list of shops: a pull-down header that asks for the first page and a load-more footer that
// asks for the next, each only ending its own animation while a page is loading. After an answer the
// controls and the empty placeholder follow it: a page of fewer than kFullPage shops is the last.
class ZOPShopPaging {
  public:
    static constexpr std::size_t kFullPage = 5;

    // Adds the header and the footer to the table; `load` receives the page to ask for (0 or `nextPage()`).
    ZOPShopPaging(ui::TableView& table, std::function<bool()> isLoading,
                  std::function<void(bool first)> load);

    ZOPRefreshHeader& header() const { return *header_; }
    ZOPRefershFooter& footer() const { return *footer_; }

    // A page's answer arrived (or failed): the first page starts paging afresh and ends the pull-down, a
    // later one ends the load-more.
    void pageAnswered(std::int64_t page) const;
    // The rows are shown: `shops` is the answer's count (none: the request failed).
    void rowsShown(ui::TableView& table, bool hasRows, std::optional<std::size_t> shops,
                   const std::string& errorText, const std::string& emptyText) const;

  private:
    std::shared_ptr<ZOPRefreshHeader> header_;
    std::shared_ptr<ZOPRefershFooter> footer_;
};
