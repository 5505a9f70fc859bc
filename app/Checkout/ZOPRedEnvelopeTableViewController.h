#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPPagedTableViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/text/Label.h"

// One paged list of the resident's coupons for one server action: those still usable ("available"), the used
// and expired ones ("unavailable"), or those that apply to one shop's order ("order_available", with that
// order's cart). With a result block it is the order confirmation's coupon picker: the resident taps a usable
// coupon or "不使用", the choice goes back through the block and the list closes.
class ZOPRedEnvelopeTableViewController : public ZOPPagedTableViewController<ZOPHongBao> {
  public:
    using Result = std::function<void(const std::optional<ZOPHongBao>& hongbao)>;

    static constexpr const char* kNoneTitle = "不使用";
    static constexpr const char* kRuleText = "使用规则";
    static constexpr const char* kRuleParameter = "hongbao_rule_url";
    static constexpr const char* kDefaultRulePath = "h5/hongbaorule.html";
    static constexpr double kHeaderHeight = 50.0;

    ZOPRedEnvelopeTableViewController();

    const std::string& action() const { return action_; }
    void setAction(std::string action) { action_ = std::move(action); }
    void setCart(std::optional<std::string> cart) { cart_ = std::move(cart); }
    const std::optional<ZOPHongBao>& current() const { return current_; }
    void setCurrent(std::optional<ZOPHongBao> current) { current_ = std::move(current); }
    void setResult(Result result) { result_ = std::move(result); }
    bool isOrderMode() const { return static_cast<bool>(result_); }

    // The rule page's address: the tunable path "hongbao_rule_url", else the default one, on the web host.
    static std::string ruleURL();

    void viewDidLoad() override;
    void loadData(std::int64_t page) override;
    void rightButtonAction();
    void tapAction();

    std::int64_t sumCount() const { return sumCount_; }

    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return kHeaderHeight; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override;
    bool shouldHighlightRow(ui::TableView&, const ui::IndexPath&) override { return isOrderMode(); }
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void setupTableView();

    std::string action_;
    std::optional<std::string> cart_;
    std::optional<ZOPHongBao> current_;
    Result result_;
    std::int64_t sumCount_ = 0;
    std::shared_ptr<ui::Label> coutLabel_;
    std::weak_ptr<net::HttpTask> request_;
};
