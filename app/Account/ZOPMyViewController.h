#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPCellItem.h"

// The fourth tab, "我的": the resident's header row (avatar and greeting, or an invitation to sign in) and
// the menu of orders, group buys, consumption codes, cart, parcels, addresses, coins, coupons, the promotion
// code and the about page. Four rows show pending counts that the server gives 1.5 seconds after each
// appearance or sign-in in view (only when signed in), one the cart's count; rows that need a signed-in
// resident go through the sign-in screen first and then continue.
class ZOPMyViewController : public ZOPBaseTableViewController {
  public:
    using Items = std::vector<std::shared_ptr<ZOPCellItem>>;

    static constexpr double kCountDelay = 1.5;

    ZOPMyViewController();
    ~ZOPMyViewController() override;

    // A count's row text: the pattern filled with the count, empty for 0.
    static std::string countText(const char* pattern, std::int64_t count);
    // The coupon row's text: "¥" and two decimals for a positive total, else empty.
    static std::string hongbaoText(double totalAmount);

    // The menu sections below the header, built on first use; the group row joins the first section once
    // "my_grouplist_url" has a value.
    const std::vector<Items>& datasource();
    std::int64_t unconsumecount() const { return unconsumecount_; }
    std::int64_t unsigncount() const { return unsigncount_; }
    std::int64_t undelivercount() const { return undelivercount_; }
    double totalAmount() const { return totalAmount_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Asks for the counts kCountDelay seconds from now (after each appearance, and after a sign-in while the
    // tab is in view).
    void scheduleCounts();
    // What the delayed block does: asks the server for the counts when someone is signed in.
    void loadCounts();

    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 0.01; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 12.0; }
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& table, std::int64_t section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    std::shared_ptr<ZOPCellItem> makeItem(const char* title, const char* icon, bool needLogin,
                                          ZOPCellItem::Action action);
    // Recomputes the count rows' texts.
    void refreshDetails();
    void logoutnotify();
    void push(const std::string& className, const nlohmann::json& properties = nlohmann::json::object());
    void presentLogin(std::function<void()> onSuccess);
    std::string groupListUrl() const;

    std::vector<Items> datasource_;
    std::shared_ptr<ZOPCellItem> orderItem_;
    std::shared_ptr<ZOPCellItem> youhuiquanItem_;
    std::shared_ptr<ZOPCellItem> shopCarItem_;
    std::shared_ptr<ZOPCellItem> kuaidiItem_;
    std::shared_ptr<ZOPCellItem> groupIteam_;
    std::shared_ptr<ZOPCellItem> hongbaoIteam_;
    std::int64_t unconsumecount_ = 0;
    std::int64_t unsigncount_ = 0;
    std::int64_t undelivercount_ = 0;
    double totalAmount_ = 0.0;
};
