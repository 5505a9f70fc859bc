#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"

// "我的金币": the signed-in resident's coin balance over a banner, what coins are for, and the two ways of
// earning them. The balance is the signed-in user's score as the settings keep it, shown anew whenever the
// page comes into view. Coins also change where no answer carries the user (a refund the shop pays back
// later), so each appearance refreshes the signed-in user and shows the balance again when it comes.
class ZOPCoinViewController : public ZOPBaseTableViewController {
  public:
    static constexpr const char* kClassName = "ZOPCoinViewController";
    static constexpr const char* kEvent = "kUMMyCoin";
    static constexpr const char* kNote = "您可以使用金币参与抽奖、兑换红包等活动。";
    static constexpr const char* kEarnTitle = "获取金币";
    static constexpr const char* kRegisterRow = "注册获得金币";
    static constexpr const char* kBuyRow = "购买商品返金币";

    ZOPCoinViewController();

    // The balance as the banner shows it: "<score> " at 44 points, then "枚金币" bold at 20, both white.
    static ui::AttributedString balanceText(const std::string& score);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshUI();

    ui::Label& coinLabel() const { return *coinLabel_; }

    std::int64_t numberOfSections(ui::TableView&) override { return 2; }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 45.0; }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override;
    bool shouldHighlightRow(ui::TableView&, const ui::IndexPath&) override { return false; }

  private:
    std::shared_ptr<ui::Label> coinLabel_;
    ZOPLatestRequest userRequest_{bag()};
};
