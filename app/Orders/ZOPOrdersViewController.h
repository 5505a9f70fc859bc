#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/SCNavTabBarController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPPayOrderDelegate.h"
#include "app/Manager/ZOPWXPayOrderDelegate.h"
#include "app/Orders/ZOPOrderCellDelegate.h"
#include "app/Orders/ZOPOrderTableViewController.h"
#include "platform/net/HttpTask.h"

class ZOPSteward;

// The resident's order hub. In the orders mode ("我的订单") every order in three tabs and a refund list
// behind the right bar button; in the consumption-code mode ("我的消费码", `tohome` "N") the codes to show in
// shops, unused and used. Each tab is a paged list; this screen carries out every row action and hears the
// payments it starts. It changes orders only through their state; the lists keep themselves current.
class ZOPOrdersViewController : public ZOPBaseViewController,
                                public ZOPOrderCellDelegate,
                                public ZOPPayOrderDelegate,
                                public ZOPWXPayOrderDelegate {
  public:
    static constexpr const char* kClassName = "ZOPOrdersViewController";
    static constexpr const char* kCodesMode = "N";
    static constexpr const char* kOrdersEvent = "kUMMyOrder";
    static constexpr const char* kCodesEvent = "kUMMyConsumeCode";
    static constexpr const char* kRefundTitle = "退款订单";
    static constexpr const char* kRefundStates = "refunding,refunded";
    static constexpr const char* kReceiveEvent = "kUMConfirmReceived";

    ZOPOrdersViewController();
    ~ZOPOrdersViewController() override;

    const std::optional<std::string>& tohome() const { return tohome_; }
    void setTohome(std::optional<std::string> tohome) { tohome_ = std::move(tohome); }

    void viewDidLoad() override;
    // Hands the status-bar tap to the chosen tab's list.
    void updateScrollToTopWithIndex(std::int64_t index);
    // Opens the refund list.
    void refound();
    // Offers a call to the steward's number; nothing without one.
    void contactSteward(const ZOPSteward& steward);

    SCNavTabBarController& navTabBarController() const { return *navTabBarController_; }
    const std::vector<std::shared_ptr<ZOPOrderTableViewController>>& lists() const { return lists_; }
    std::int64_t currentIndex() const { return currentIndex_; }

    void showOrder(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellPay(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellCancel(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellSign(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellConsume(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellEvaluation(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellContactSteward(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellContactPartner(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellShowConsumption(const std::shared_ptr<ZOPOrder>& order) override;
    void orderCellComeToShop(const std::shared_ptr<ZOPOrder>& order) override;
    void ordeCellExpress(const std::shared_ptr<ZOPOrder>& order) override;

    void paySuccess(ZOPPayOrder& payOrder) override;
    void payFailed(ZOPPayOrder& payOrder) override;
    void wxpaySuccess(ZOPWXPayOrder& payOrder) override;
    void wxpayFailed(ZOPWXPayOrder& payOrder) override;

  private:
    void updateTohome();
    void setupParam(ZOPOrderTableViewController& list);
    void payWithWallet(const std::shared_ptr<ZOPOrder>& order);
    void payWithWeChat(const std::shared_ptr<ZOPOrder>& order);
    void askToConfirmReceipt(const std::shared_ptr<ZOPOrder>& order, bool sign);
    void confirmReceipt(const std::shared_ptr<ZOPOrder>& order, bool sign);
    void openPaymentResult(const std::shared_ptr<void>& model);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::optional<std::string> tohome_;
    std::shared_ptr<SCNavTabBarController> navTabBarController_;
    std::vector<std::shared_ptr<ZOPOrderTableViewController>> lists_;
    std::int64_t currentIndex_ = -1;
    // The order being paid, held while its payment runs (the payment objects hold it weakly or not at all).
    std::shared_ptr<ZOPOrder> payingOrder_;
    std::weak_ptr<net::HttpTask> request1_;
    std::weak_ptr<net::HttpTask> request2_;
    std::weak_ptr<net::HttpTask> request3_;
    std::weak_ptr<net::HttpTask> request4_;
    std::weak_ptr<net::HttpTask> request5_;
};
