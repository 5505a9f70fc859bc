#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPPagedTableViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderCellDelegate.h"
#include "platform/core/Notification.h"
#include "platform/net/HttpTask.h"

// One list of the resident's orders for a state filter, ten to a page, with pull-to-refresh and load-more. A
// filtered list reloads its first page whenever any order changes state; the unfiltered list swaps the
// changed order into its row. Row taps and row buttons go to the delegate.
class ZOPOrderTableViewController : public ZOPPagedTableViewController<std::shared_ptr<ZOPOrder>> {
  public:
    ZOPOrderTableViewController();
    ~ZOPOrderTableViewController() override;

    // Set before the view loads: the filter sent to the server (nil: none), the mode ("N": consumption
    // codes).
    const std::optional<std::string>& state() const { return state_; }
    void setState(std::optional<std::string> state) { state_ = std::move(state); }
    const std::optional<std::string>& tohome() const { return tohome_; }
    void setTohome(std::optional<std::string> tohome) { tohome_ = std::move(tohome); }
    void setDelegate(std::weak_ptr<ZOPOrderCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;
    // While a page loads, a first-page load waits for it to end; a later page is dropped.
    void loadData(std::int64_t page) override;
    // The placeholder for the rows as they are and `error`.
    void checkEmpty(const ZOPNetAPIManager::Error& error);

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    enum class RowKind { Unusual, Consumption, ToHome, ToShop };
    RowKind kindOf(const ZOPOrder& order) const;
    void onAnswer(std::int64_t page, const std::optional<std::vector<ZOPOrder>>& orders,
                  const ZOPNetAPIManager::Error& error, bool quiet);
    void onOrderStateChange(const core::Notification& notification);
    // The first page again without the loading notice, leaving what the screen says: an order paid where the
    // list did not see it.
    void reloadQuietly();

    std::optional<std::string> state_;
    std::optional<std::string> tohome_;
    std::weak_ptr<ZOPOrderCellDelegate> delegate_;
    // A first-page load asked for while another page was loading.
    bool reloadPending_ = false;
    // The next load shows no loading notice, and its answer leaves what the screen says.
    bool nextLoadQuiet_ = false;
    std::weak_ptr<net::HttpTask> request_;
};
