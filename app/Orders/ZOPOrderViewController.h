#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPCellModel.h"
#include "app/Orders/ZOPOrderBarPlan.h"
#include "app/Orders/ZOPOrderBaseCellDelegate.h"
#include "platform/core/Notification.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

class ZOPOrder;

// One order: its state (or consumption code), address, time and message, the refund, the follow-up order, the
// order block and the history, with a bottom bar for the one action the state allows (pay, confirm receipt,
// appraise) and the coupon share. Opened with an id (loaded from the server) or with an order object; a
// follow-up order is shown read-only. It follows every state change of its order.
class ZOPOrderViewController : public ZOPBaseViewController,
                               public ZOPOrderBaseCellDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPOrderViewController";
    static constexpr const char* kTitle = "订单详情";
    static constexpr const char* kFollowUpTitle = "补货详情";
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr const char* kCancelTitle = "取消订单";
    static constexpr const char* kShareTitle = "抢红包";
    static constexpr const char* kShareSmallImage = "hongbao_send_small";
    static constexpr const char* kShareBigImage = "hongbao_send_big";
    static constexpr const char* kBannerEvent = "kUMOrderSuccessBanner";
    // Finds a row's top hairline again when the row is reused.
    static constexpr std::int64_t kTopLineTag = 1953524841;
    static constexpr std::int64_t kBottomLineTag = 1953524842;
    static constexpr double kBarHeight = 49;
    static constexpr double kSectionGap = 12;
    static constexpr double kLastSectionGap = 0.01;

    ZOPOrderViewController();
    ~ZOPOrderViewController() override;

    // The id set, or else the order's.
    std::int64_t orderId() const;
    void setOrderId(std::int64_t orderId) { orderId_ = orderId; }
    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    // Shows the order: the right bar button, the bottom bar and the rows follow it. May come before the view.
    virtual void setOrder(const std::shared_ptr<ZOPOrder>& order);
    // 1 on the payment result screen: the load asks for its banner.
    virtual std::int64_t isPaySuccess() const { return 0; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void loadData();
    void updateDatasource(const ZOPOrder& order);

    ui::TableView& tableView() const { return *tableView_; }
    // The bar's buttons; null for a follow-up order (and before the view loads).
    const std::shared_ptr<ui::Button>& foot() const { return foot_; }
    const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
    const std::vector<std::vector<std::shared_ptr<ZOPCellModel>>>& datasource() const { return datasource_; }

    // The bar's and the navigation bar's actions.
    virtual void footTap() {}
    virtual void sendHongBao() {}
    virtual void cancelOrder() {}

    std::int64_t numberOfSections(ui::TableView& tableView) override;
    std::int64_t numberOfRows(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& tableView, std::int64_t section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  protected:
    // Whether `foot` shows before the first plan: the detail hides it (its creation state offers an action
    // that does not fit every order); the payment result screen keeps it, as it always leads home.
    virtual bool showsFootBeforePlan() const { return false; }
    void applyBarPlan(const ZOPOrderBarPlan& plan);
    // Builds the two bar buttons; called by viewDidLoad unless the order is a follow-up order.
    void createBottomBar();

  private:
    void applyRightBarButton();
    void onOrderStateChange(const core::Notification& notification);
    std::shared_ptr<ZOPCellModel> rowFor(const std::string& className,
                                         const std::shared_ptr<ZOPOrder>& order);
    void decorate(ui::TableViewCell& cell, const ui::IndexPath& path, double height);

    std::int64_t orderId_ = 0;
    std::shared_ptr<ZOPOrder> order_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> foot_;
    std::shared_ptr<ui::Button> leftButton_;
    std::vector<std::vector<std::shared_ptr<ZOPCellModel>>> datasource_;
    std::shared_ptr<net::HttpTask> request_;
};
