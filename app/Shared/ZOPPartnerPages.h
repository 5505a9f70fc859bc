#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPPartner.h"
#include "platform/core/Guard.h"

class ZOPHomeBaseCellDelegate;
namespace ui {
class TableView;
class TableViewCell;
}  // namespace ui

// The shops of a paged shop list ("zop.p.getPartners", a to-home column's shops): the list's pull-down header
// and load-more footer, and what each answer does to the list, those controls and its placeholder; shown as
// shop rows by cellForRow() or by the screen's own rows. Pages are counted from 0 (the server steps its
// offset by 10), and a page of fewer than kFullPage shops is the last.
class ZOPPartnerPages {
  public:
    static constexpr std::size_t kFullPage = 5;

    using Shops = std::vector<std::shared_ptr<ZOPPartner>>;
    // A pull's request for page 0 (header) or for the next page (footer); answers false when a page is
    // loading already, and the pull then only ends its own refreshing. It must not keep its screen alive.
    using Load = std::function<bool(bool nextPage)>;

    // Adds the header (page 0) and the footer (the next page) to the table.
    void addRefreshControls(ui::TableView& table, Load load);
    // The same for a screen that holds these pages, tells whether a page is loading (isLoading()) and loads
    // page `page` (loadData(page)): a pull while a page loads only ends its own refreshing. The controls'
    // blocks do nothing once the screen is gone.
    template <class Screen>
    requires requires(Screen& screen) {
        { screen.isLoading() } -> std::convertible_to<bool>;
        screen.loadData(std::int64_t{0});
        screen.weak_from_this();
    }
    void addRefreshControls(ui::TableView& table, Screen& screen) {
        addRefreshControls(table, core::guard(screen.weak_from_this(), [this, &screen](bool nextPage) {
                               if (screen.isLoading()) return false;
                               screen.loadData(nextPage ? page_ : 0);
                               return true;
                           }));
    }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }

    const std::vector<std::shared_ptr<ZOPPartner>>& partners() const { return partners_; }
    // The next page to ask for: one past the last page received since the last page-0 answer.
    std::int64_t page() const { return page_; }

    // The answer to page `page`: the shops received (none: no readable answer) and the text of the failure
    // placeholder (none: the answer did not fail). Page 0 clears the footer's end, empties the list and ends
    // the header (so a failed first page leaves the list empty); a later page ends the footer. Received shops
    // are appended, missing ones skipped, and a short page (missing ones counted) ends the footer with no
    // more data. Then the placeholder: none while there are rows, the failure's after a failure, else
    // texts::noShops.
    void answered(std::int64_t page, const std::optional<Shops>& shops,
                  const std::optional<std::string>& failure, ui::TableView& table);
    // The same for a shop list's answer, which failed when the error says so.
    void answered(std::int64_t page, const std::optional<std::vector<ZOPPartner>>& shops,
                  const ZOPNetAPIManager::Error& error, ui::TableView& table);

    // The rows: one shop row per shop, its taps reported to `delegate`.
    std::int64_t count() const { return static_cast<std::int64_t>(partners_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, std::int64_t row,
                                                  ZOPHomeBaseCellDelegate* delegate) const;
    double heightForRow(std::int64_t row) const;

  private:
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
    std::vector<std::shared_ptr<ZOPPartner>> partners_;
    std::int64_t page_ = 0;
};
