#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPCellModel.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPPayOrderDelegate.h"
#include "app/Manager/ZOPWXPayOrderDelegate.h"
#include "app/Orders/ZOPOrderBarPlan.h"
#include "app/Orders/ZOPOrderBaseCellDelegate.h"
#include "platform/core/Notification.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

class ZOPBanner;
class ZOPOrder;
class ZOPSteward;

// One order: its state (or consumption code), address, time and message, the refund, the follow-up order, the
// order block and the history, with a bottom bar for the one action the state allows (pay, confirm receipt,
// appraise) and the coupon share. Opened with an id (loaded from the server) or with an order object; a
// follow-up order is shown read-only. It follows every state change of its order.
//
// Its actions (ZOPOrderViewController+Actions.cpp) each ask, call the server once and, on success, set the
// order's new state, which every screen showing the order follows; the API client has already shown a
// failure, so a failure only removes the HUD.
class ZOPOrderViewController : public ZOPBaseViewController,
                               public ZOPOrderBaseCellDelegate,
                               public ZOPPayOrderDelegate,
                               public ZOPWXPayOrderDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPOrderViewController";
    static constexpr const char* kTitle = "订单详情";
    static constexpr const char* kFollowUpTitle = "补货详情";
    static constexpr const char* kShareTitle = texts::grabRedEnvelope;
    static constexpr const char* kShareSmallImage = "hongbao_send_small";
    static constexpr const char* kShareBigImage = "hongbao_send_big";
    static constexpr const char* kBannerEvent = "kUMOrderSuccessBanner";
    // The actions' texts.
    static constexpr const char* kCancelling = "取消中...";
    static constexpr const char* kInterventionTitle = "确认申请";
    static constexpr const char* kInterventionTaken = "平台已受理";
    static constexpr const char* kAppraiseEvent = "kUMEstimateOrder";
    static constexpr const char* kConfirmEvent = "kUMConfirmReceived";
    static constexpr const char* kContactEvent = "kUMContactStore";
    static constexpr const char* kCallEvent = "kUMContactStoreToCall";
    static constexpr const char* kApproachEvent = "kUMContactStoreToApproach";
    // The screens of other subsystems, by their registered names.
    static constexpr const char* kPaySuccessScreen = "ZOPPaySuccessViewController";
    static constexpr const char* kPartnerScreen = "ZOPPartnerViewController";
    static constexpr const char* kTeamScreen = "ZOPTeamViewController";
    static constexpr const char* kFlashSaleScreen = "ZOPFBITeamsViewController";
    static constexpr const char* kRefundScreen = "ZOPRefundViewController";
    static constexpr const char* kAfterSaleScreen = "ZOPAfterSaleViewController";
    static constexpr const char* kComplaintScreen = "ZOPComplaintViewController";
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
    // Reads the order from the gateway; `quietly`, without the loading notice, leaving what the screen says
    // (an order paid elsewhere read again while the screen tells the resident something).
    void loadData(bool quietly = false);
    // Plans the sections and builds every row from `order` (none: no rows), whatever order the screen holds.
    void updateDatasource(const std::shared_ptr<ZOPOrder>& order);

    ui::TableView& tableView() const { return *tableView_; }
    // The bar's buttons; null for a follow-up order (and before the view loads).
    const std::shared_ptr<ui::Button>& foot() const { return foot_; }
    const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
    const std::vector<std::vector<std::shared_ptr<ZOPCellModel>>>& datasource() const { return datasource_; }

    // The bar's and the navigation bar's actions.
    // `foot`: by its tag, confirm receipt (1 to-home, 2 flash-sale), appraise (3) or pay (4).
    virtual void footTap();
    // `leftButton`: the coupon share (its model asked for once).
    void sendHongBao();
    // "取消订单", while unpaid.
    void cancelOrder();
    void signToHome();
    void signVUZ();
    // The appraisal, for a delivered order.
    void userappraise();
    // The choice of wallet or WeChat Pay.
    void pay();
    void contactSteward(const ZOPSteward& steward);
    const std::shared_ptr<ZOPBanner>& shareModel() const { return shareModel_; }

    // What the rows ask.
    void orderCellShowPartner(const ZOPOrder& order) override;
    void orderCellShowVUZ(const ZOPOrder& order) override;
    void orderCellContactPartner(const ZOPOrder& order) override;
    void orderCellContactSteward(const ZOPOrder& order) override;
    void orderCellContactService(const ZOPOrder& order) override;
    void orderCellComplaintShop(const ZOPOrder& order) override;
    void orderCellRefund(const ZOPOrder& order) override;
    void orderCellIntervention(const ZOPOrder& order) override;
    void orderCellAfterSale(const ZOPOrder& order) override;
    void orderCellExpress(const ZOPOrder& order) override;
    void orderTeamViewWithTeam(const std::shared_ptr<ZOPTeam>& team) override;

    // The payment's outcome.
    void paySuccess(ZOPPayOrder& payOrder) override;
    void payFailed(ZOPPayOrder& payOrder) override;
    void wxpaySuccess(ZOPWXPayOrder& payOrder) override;
    void wxpayFailed(ZOPWXPayOrder& payOrder) override;

    std::int64_t numberOfSections(ui::TableView& tableView) override;
    std::int64_t numberOfRows(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& tableView, std::int64_t section) override;
    // A row without a tap block is not selected: a tap on it does nothing.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView& tableView,
                                               const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  protected:
    // Whether `foot` shows before the first plan: the detail hides it (its creation state offers an action
    // that does not fit every order); the payment result screen keeps it, as it always leads home.
    virtual bool showsFootBeforePlan() const { return false; }
    void applyBarPlan(const ZOPOrderBarPlan& plan);
    // Builds the two bar buttons; called by viewDidLoad unless the order is a follow-up order.
    void createBottomBar();
    // Pushes on this screen's stack, animated.
    void push(const std::shared_ptr<ui::ViewController>& screen);

  private:
    void applyRightBarButton();
    void onOrderStateChange(const core::Notification& notification);
    std::shared_ptr<ZOPCellModel> rowFor(const std::string& className,
                                         const std::shared_ptr<ZOPOrder>& order);
    void decorate(ui::TableViewCell& cell, const ui::IndexPath& path, double height);
    void confirmReceipt(bool flashSale);
    // The completion of an action that moves the order on: a failure only removes the HUD; a success shows
    // `doneText`, gives the order `newState` (every screen showing it follows) and runs `then`.
    ZOPNetAPIManager::JSONBlock movesOrder(const char* doneText, const char* newState,
                                           std::function<void()> then = {});
    void payWithWallet();
    void payWithWeChat();
    void openPaySuccess(const std::shared_ptr<void>& paid);

    std::int64_t orderId_ = 0;
    std::shared_ptr<ZOPOrder> order_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> foot_;
    std::shared_ptr<ui::Button> leftButton_;
    std::vector<std::vector<std::shared_ptr<ZOPCellModel>>> datasource_;
    std::shared_ptr<net::HttpTask> request_;
    // The steward, cancel, flash-sale confirm, to-home confirm, intervention, WeChat re-order and
    // coupon-share requests.
    std::shared_ptr<net::HttpTask> request1_, request2_, request3_, request4_, request5_, request6_,
        request7_;
    std::shared_ptr<ZOPBanner> shareModel_;
    // The order being paid or appraised: the wallet holds it weakly, and a state notice may replace order_
    // meanwhile.
    std::shared_ptr<ZOPOrder> actedOrder_;
};
