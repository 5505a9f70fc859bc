// The row actions of the order hub and the results of the payments it starts.
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPSteward.h"
#include "app/Model/ZOPTeam.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderRules.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPOrdersViewController.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "app/Shared/ZOPDialLink.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"

namespace {

// Sent with the order's id when payWithWeChat asks the gateway to re-order; the wallet path
// doesn't use it.
constexpr std::int64_t kWeChatService = 1;

ui::View* keyWindow() {
    return ui::Window::keyWindow();
}

// What a resident is told once an order is cancelled from its row, which may leave the list (a tab of orders
// under way): 已取消 and the goods the row read.
std::string cancelledReading(const ZOPOrder& order) {
    // Each title brings its own leading space, so two goods A and B give "已取消 A B". A null line or
    // one without a team is skipped, and an order with no such goods leaves the cancelled text
    // alone.
    std::string text = texts::cancelled;
    for (const auto& line : order.orderdetails) {
        if (line && line->team) text += " " + line->team->title;
    }
    return text;
}

}  // namespace

void ZOPOrdersViewController::showOrder(const std::shared_ptr<ZOPOrder>& order) {
    // The detail gets the row's order object itself, not just an id, so it has something to show
    // from the start. setOrder may be called before the view loads.
    auto detail = std::make_shared<ZOPOrderViewController>();
    detail->setOrder(order);
    push(detail);
}

void ZOPOrdersViewController::orderCellPay(const std::shared_ptr<ZOPOrder>& order) {
    auto sheet = std::make_shared<ui::ActionSheet>(texts::choosePayment, texts::cancel);
    // The blocks hold the order by shared pointer, so the choice still has its order if the list
    // drops the row while the sheet is open. The guard ties them to this screen's life.
    sheet->addButton(texts::alipay, core::guard(weak_from_this(), [this, order] { payWithWallet(order); }));
    sheet->addButton(texts::weChatPay,
                     core::guard(weak_from_this(), [this, order] { payWithWeChat(order); }));
    sheet->showInView(keyWindow());
}

void ZOPOrdersViewController::payWithWallet(const std::shared_ptr<ZOPOrder>& order) {
    // This must be set before the wallet gets its model: the wallet holds the order only weakly,
    // and if the order died meanwhile, paySuccess would lock a null and open the result screen
    // with id 0.
    payingOrder_ = order;
    auto& wallet = ZOPPayOrder::sharedInstance();
    // The wallet is one shared object, so the delegate and the model are set anew for each
    // payment, ahead of payOrder; otherwise the result could go to the screen that paid last.
    wallet.setDelegate(std::dynamic_pointer_cast<ZOPPayOrderDelegate>(shared_from_this()));
    wallet.setModel(order);
    wallet.payOrder(Order::forOrderMd5(order->order_md5, moneyFloat(moneyFloatValue(order->price()))));
}

void ZOPOrdersViewController::payWithWeChat(const std::shared_ptr<ZOPOrder>& order) {
    // WeChat needs two steps: the gateway re-orders and answers with the prepay parameters, and
    // only then can the payment start. The error argument is ignored because a failed call shows
    // itself by yielding no parameters.
    auto request = ZOPNetAPIManager::sharedManager().replaceorderWithId(
        order->id, kWeChatService,
        core::guard(
            weak_from_this(), [this, order](const nlohmann::json& answer, const ZOPNetAPIManager::Error&) {
                // `contains` is checked first because reading a missing key of a const json object
                // is undefined. An answer without "data", or with "data" null or a list, ends up
                // as an empty object, so prepayParams is handed an object in each case.
                const nlohmann::json data =
                    answer.is_object() && answer.contains("data") ? answer["data"] : nlohmann::json();
                const auto params = ZOPWXPayOrder::prepayParams(
                    data.is_object() ? data : nlohmann::json::object(), ZOPWXPayOrder::kRepayPrepayKey);
                if (!params) {
                    hudPostError(*view(), texts::orderFailed);
                    return;
                }
                // Held only once there are parameters, so a failed re-order never touches the
                // payment fields.
                payingOrder_ = order;
                auto& wechat = ZOPWXPayOrder::sharedInstance();
                wechat.setDelegate(std::dynamic_pointer_cast<ZOPWXPayOrderDelegate>(shared_from_this()));
                wechat.setModel(order);
                wechat.pay(*params);
            }));
    // The member is a weak handle and does not keep the request alive; the bag holds it and ends
    // it with the screen. The other requests here follow the same pattern.
    request1_ = request;
    bag().add(request);
}

void ZOPOrdersViewController::paySuccess(ZOPPayOrder& payOrder) {
    // The locked pointer lives until the call returns, so the order survives openPaymentResult
    // dropping payingOrder_.
    openPaymentResult(payOrder.model().lock());
}

void ZOPOrdersViewController::wxpaySuccess(ZOPWXPayOrder& payOrder) {
    openPaymentResult(payOrder.model());
}

void ZOPOrdersViewController::openPaymentResult(const std::shared_ptr<void>& model) {
    payingOrder_.reset();
    // The cast from void is unchecked. It holds because both pay methods set a ZOPOrder as the
    // model; setting any other type there would break it.
    const auto order = std::static_pointer_cast<ZOPOrder>(model);
    hudPostMessage(*view(), texts::paidProcessing, 1.0);
    // The screen is made by its registered name and gets only the id, so it has to load the order
    // itself. A null order gives id 0.
    push(ZOPScreenRegistry::shared().makeScreen("ZOPPaySuccessViewController",
                                                {{"orderId", order ? order->id : 0}}));
}

void ZOPOrdersViewController::payFailed(ZOPPayOrder& payOrder) {
    payingOrder_.reset();
    hudPostError(*view(), payOrder.failureText());
}

void ZOPOrdersViewController::wxpayFailed(ZOPWXPayOrder& payOrder) {
    payingOrder_.reset();
    // Shown on the key window, unlike payFailed, which uses this screen's view; with no key window
    // the message is dropped.
    if (ui::View* window = keyWindow()) hudPostError(*window, payOrder.errMsg());
}

void ZOPOrdersViewController::orderCellCancel(const std::shared_ptr<ZOPOrder>& order) {
    auto alert = std::make_shared<ui::AlertView>(texts::cancelOrderQuestion, "", texts::no);
    // addButton returns the new button's index, which marks "yes" as the destructive choice; "no"
    // is the alert's cancel button.
    alert->setDestructiveButtonIndex(alert->addButton(
        texts::yes, core::guard(weak_from_this(), [this, order] {
            auto request = ZOPNetAPIManager::sharedManager().ordercancelWithOrder_id(
                order->id, [order](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
                    // A failed cancel leaves the order's state, and so its row, as it was.
                    if (error) return;
                    // Announced before the state changes, because that change may take the row out
                    // of its list.
                    ui::accessibilityAnnounce(cancelledReading(*order));
                    order->zop_setState("cancel");
                });
            request2_ = request;
            bag().add(request);
        })));
    alert->show();
}

void ZOPOrdersViewController::orderCellSign(const std::shared_ptr<ZOPOrder>& order) {
    askToConfirmReceipt(order, true);
}

void ZOPOrdersViewController::orderCellConsume(const std::shared_ptr<ZOPOrder>& order) {
    askToConfirmReceipt(order, false);
}

// `sign` only picks the server call made later: true, from orderCellSign, leads to
// ordersignWithOrderId, and false, from orderCellConsume, to orderconsumeWithOrderId. The question
// asked is the same for both.
void ZOPOrdersViewController::askToConfirmReceipt(const std::shared_ptr<ZOPOrder>& order, bool sign) {
    auto alert =
        std::make_shared<ui::AlertView>(texts::confirmReceipt, texts::confirmReceiptQuestion, texts::cancel);
    alert->addButton(texts::ok,
                     core::guard(weak_from_this(), [this, order, sign] { confirmReceipt(order, sign); }));
    alert->show();
}

void ZOPOrdersViewController::confirmReceipt(const std::shared_ptr<ZOPOrder>& order, bool sign) {
    // Counted when the resident agrees, before the server answers, so receipts that then fail are
    // counted too.
    services::Analytics::shared().event(kReceiveEvent);
    hudPostLoading(*view(), texts::loading);
    // One completion serves both calls. A failure only removes the loading notice; a success
    // replaces it, moves the order to "delivered" and goes straight on to the rating, whose own
    // success later sets "userappraised".
    auto done = core::guard(weak_from_this(),
                            [this, order](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
                                if (error) {
                                    hudCleanUp(*view());
                                    return;
                                }
                                hudPostSuccess(*view(), texts::confirmed, 1.0);
                                order->zop_setState("delivered");
                                orderCellEvaluation(order);
                            });
    auto& api = ZOPNetAPIManager::sharedManager();
    // Exactly one branch runs, so `done` is moved from only once.
    if (sign) {
        auto request = api.ordersignWithOrderId(order->id, std::move(done));
        request4_ = request;
        bag().add(request);
    } else {
        auto request = api.orderconsumeWithOrderId(order->id, std::move(done));
        request5_ = request;
        bag().add(request);
    }
}

// Reached from a row or directly from confirmReceipt. The rating screen knows only the id; its
// success block holds the order object, so the new state lands on the object the lists show.
void ZOPOrdersViewController::orderCellEvaluation(const std::shared_ptr<ZOPOrder>& order) {
    auto screen = std::make_shared<ZOPStarRatingViewController>();
    screen->setOrder_id(order->id);
    // Runs even when the lists have gone: the order's state notice moves every list on.
    screen->setSuccessBlock([order] { order->zop_setState("userappraised"); });
    push(screen);
}

void ZOPOrdersViewController::orderCellContactSteward(const std::shared_ptr<ZOPOrder>& order) {
    auto request = ZOPNetAPIManager::sharedManager().orderstewardWithOrder_id(
        order->id, core::guard(weak_from_this(), [this](const std::optional<ZOPSteward>& steward,
                                                        const ZOPNetAPIManager::Error& error) {
            // An error or an answer without a steward does nothing here, and contactSteward drops
            // an empty number, so a call is offered only with a number to dial.
            if (!error && steward) contactSteward(*steward);
        }));
    request3_ = request;
    bag().add(request);
}

void ZOPOrdersViewController::contactSteward(const ZOPSteward& steward) {
    if (!steward.mobile.empty()) ZOPDialLink::offerCall(steward.mobile, keyWindow());
}

void ZOPOrdersViewController::orderCellContactPartner(const std::shared_ptr<ZOPOrder>& order) {
    if (order->partner && !order->partner->mobile().empty())
        ZOPDialLink::offerCall(order->partner->mobile(), keyWindow());
}

void ZOPOrdersViewController::orderCellShowConsumption(const std::shared_ptr<ZOPOrder>& order) {
    ZOPBarCodeView::showBarCodeImageWithCode(order->coupon);
}

void ZOPOrdersViewController::orderCellComeToShop(const std::shared_ptr<ZOPOrder>& order) {
    // An order without a partner opens nothing. Otherwise the shop screen gets both the id and the
    // partner's data as JSON.
    if (!order->partner) return;
    push(ZOPScreenRegistry::shared().makeScreen(
        "ZOPPartnerViewController",
        {{"partnerId", order->partner->id}, {"partner", order->partner->toJSON()}}));
}

void ZOPOrdersViewController::ordeCellExpress(const std::shared_ptr<ZOPOrder>& order) {
    // Without a logistics address the web screen still opens, just with no "url" parameter.
    const auto url = ZOPOrderRules::logisticsURL(*order);
    push(ZOPScreenRegistry::shared().makeScreen(
        "ZOPWebviewController", url ? nlohmann::json{{"url", *url}} : nlohmann::json::object()));
}
