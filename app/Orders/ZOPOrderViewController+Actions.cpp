// What the order detail does when its bar, its navigation bar or one of its rows asks it to act.

#include <memory>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPSteward.h"
#include "app/Model/ZOPTeam.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderRules.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "app/Shared/ZOPDialLink.h"
#include "app/Shared/ZOPShopMapLink.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebLinks.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"

namespace {

// The WeChat Pay service the re-order asks for.
constexpr std::int64_t kWeChatService = 1;

// True for an answer whose request was cancelled, as happens here when a newer request takes the
// same slot. Callers drop such an answer, since acting on it would clear or replace the notice the
// newer request has just put up.
bool cancelled(const ZOPNetAPIManager::Error& error) {
    return error && error->isCancelled();
}

void analyticsEvent(const char* event) {
    services::Analytics::shared().event(event);
}

}  // namespace

// The action comes from the tag applyBarPlan last wrote to the button, not from its title. A plan
// without a tag leaves the older one in place, so the receipt and appraisal methods check the
// order again before acting. A tag outside these four does nothing.
void ZOPOrderViewController::footTap() {
    if (!foot_) return;
    switch (foot_->tag()) {
        case ZOPOrderBarPlan::kConfirmToHome:
            signToHome();
            break;
        case ZOPOrderBarPlan::kConfirmFlashSale:
            signVUZ();
            break;
        case ZOPOrderBarPlan::kAppraise:
            analyticsEvent(kAppraiseEvent);
            userappraise();
            break;
        case ZOPOrderBarPlan::kPay:
            pay();
            break;
        default:
            break;
    }
}

// Builds the answer block shared by cancelling and confirming. The order is captured when the
// request is made, because a state notice can put another object in order_ before the answer
// comes. doneText and newState are kept as bare pointers, so they must outlive the request, as
// string constants do.
ZOPNetAPIManager::JSONBlock ZOPOrderViewController::movesOrder(const char* doneText, const char* newState,
                                                               std::function<void()> then) {
    const auto order = order_;
    return core::guard(weak_from_this(), [this, order, doneText, newState, then = std::move(then)](
                                             const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
        if (cancelled(error)) return;
        // On failure the loading notice is taken away, the order keeps its state and `then` does
        // not run.
        if (error) {
            hudCleanUp(*view(), true);
            return;
        }
        hudPostSuccess(*view(), doneText);
        // The state changes before setOrder, which reads it to choose the bar and the rows. `then`
        // comes last, so userappraise finds the order already delivered.
        order->zop_setState(newState);
        setOrder(order);
        if (then) then();
    });
}

void ZOPOrderViewController::cancelOrder() {
    if (!order_ || order_->orderState() != kOrderUnpay) return;
    auto alert = std::make_shared<ui::AlertView>("", texts::cancelOrderQuestion, texts::no,
                                                 std::vector<std::string>{texts::yes});
    alert->setButtonBlock(1, core::guard(weak_from_this(), [this] {
                              hudPostLoading(*view(), kCancelling);
                              if (request2_) request2_->cancel();
                              request2_ = bag().add(ZOPNetAPIManager::sharedManager().ordercancelWithOrder_id(
                                  orderId(), movesOrder(texts::cancelled, "cancel")));
                          }));
    alert->setDestructiveButtonIndex(1);
    alert->show();
}

void ZOPOrderViewController::signVUZ() {
    if (order_ && ZOPOrderRules::signsVUZ(*order_)) confirmReceipt(true);
}

void ZOPOrderViewController::signToHome() {
    if (order_ && ZOPOrderRules::signsToHome(*order_)) confirmReceipt(false);
}

// Both kinds of receipt ask the same question here; flashSale chooses the server call and the
// request slot. On success movesOrder marks the order "delivered" and then runs userappraise,
// which opens the rating screen.
void ZOPOrderViewController::confirmReceipt(bool flashSale) {
    auto alert = std::make_shared<ui::AlertView>(texts::confirmReceipt, texts::confirmReceiptQuestion,
                                                 texts::cancel, std::vector<std::string>{texts::ok});
    alert->setButtonBlock(
        1, core::guard(weak_from_this(), [this, flashSale] {
            analyticsEvent(kConfirmEvent);
            hudPostLoading(*view(), texts::loading);
            // The appraisal follows at once, the order now being delivered.
            auto done = movesOrder(texts::confirmed, "delivered",
                                   core::guard(weak_from_this(), [this] { userappraise(); }));
            // A restocking order is confirmed itself, not through its follow-up order.
            auto& api = ZOPNetAPIManager::sharedManager();
            if (flashSale) {
                if (request3_) request3_->cancel();
                request3_ = bag().add(api.ordersignWithOrderId(orderId(), std::move(done)));
            } else {
                if (request4_) request4_->cancel();
                request4_ = bag().add(api.orderconsumeWithOrderId(orderId(), std::move(done)));
            }
        }));
    alert->show();
}

// Opens the rating screen for a delivered order and does nothing in other states. It is reached
// from the appraise button or straight after a confirmed receipt, when movesOrder has already set
// the state this check needs.
void ZOPOrderViewController::userappraise() {
    if (!order_ || order_->orderState() != kOrderDelivered) return;
    auto screen = std::make_shared<ZOPStarRatingViewController>();
    screen->setOrder_id(orderId());
    push(screen);
    actedOrder_ = order_;
    const auto order = actedOrder_;
    auto showAppraised = core::guard(weak_from_this(), [this] {
        if (!foot_) return;
        foot_->setTitle(std::string(texts::appraised));
        foot_->setEnabled(false);
    });
    // The order moves on even when this screen has gone: the order lists follow the notice.
    screen->setSuccessBlock([order, showAppraised]() mutable {
        order->zop_setState("userappraised");
        showAppraised();
    });
}

void ZOPOrderViewController::pay() {
    auto sheet = std::make_shared<ui::ActionSheet>(texts::choosePayment, texts::cancel);
    sheet->addButton(texts::alipay, core::guard(weak_from_this(), [this] { payWithWallet(); }));
    sheet->addButton(texts::weChatPay, core::guard(weak_from_this(), [this] { payWithWeChat(); }));
    sheet->showInView(nullptr);
}

void ZOPOrderViewController::payWithWallet() {
    if (!order_) return;
    // The wallet's model is read back with lock() in paySuccess, so something else must own the
    // order until then. actedOrder_ does, even when setOrder puts a new object in order_ while the
    // payment is open.
    actedOrder_ = order_;
    auto& wallet = ZOPPayOrder::sharedInstance();
    // The wallet is a shared object, so this screen names itself as delegate and sets the model
    // before paying; otherwise the result could go to whoever used it last.
    wallet.setDelegate(std::dynamic_pointer_cast<ZOPPayOrderDelegate>(shared_from_this()));
    wallet.setModel(actedOrder_);
    wallet.payOrder(
        Order::forOrderMd5(actedOrder_->order_md5, moneyFloat(moneyFloatValue(actedOrder_->price()))));
}

// Works in two steps: the server is asked to re-order for WeChat Pay, then the prepay fields in
// its answer are handed to the shared payment object. The order is captured at the tap, so the
// payment's model is the order the request named, whatever order_ holds by then.
void ZOPOrderViewController::payWithWeChat() {
    if (!order_) return;
    const auto order = order_;
    if (request6_) request6_->cancel();
    request6_ = bag().add(ZOPNetAPIManager::sharedManager().replaceorderWithId(
        orderId(), kWeChatService,
        core::guard(weak_from_this(), [this, order](const nlohmann::json& answer,
                                                    const ZOPNetAPIManager::Error& error) {
            if (cancelled(error)) return;
            // An error and an answer without usable prepay fields both end as nullopt and share
            // one message. The answer is read just when there is no error; a missing "data" key
            // counts as null JSON.
            const auto fields = error ? std::nullopt
                                      : ZOPWXPayOrder::prepayParams(answer.value("data", nlohmann::json()),
                                                                    ZOPWXPayOrder::kRepayPrepayKey);
            if (!fields) {
                hudPostError(*view(), texts::orderFailed);
                return;
            }
            actedOrder_ = order;
            auto& weChat = ZOPWXPayOrder::sharedInstance();
            weChat.setDelegate(std::dynamic_pointer_cast<ZOPWXPayOrderDelegate>(shared_from_this()));
            weChat.setModel(order);
            weChat.pay(*fields);
        })));
}

// The wallet gives a weak reference. If the order has gone, lock() yields null and openPaySuccess
// falls back on the screen's own id.
void ZOPOrderViewController::paySuccess(ZOPPayOrder& payOrder) {
    openPaySuccess(payOrder.model().lock());
}

void ZOPOrderViewController::wxpaySuccess(ZOPWXPayOrder& payOrder) {
    openPaySuccess(payOrder.model());
}

// Both payment paths set a ZOPOrder as the model, which is what makes the static cast valid. The
// paid order's id comes first: if order 12 was paid and is still held, the next screen gets 12;
// with a null model it gets orderId().
void ZOPOrderViewController::openPaySuccess(const std::shared_ptr<void>& paid) {
    hudPostMessage(*view(), std::optional<std::string>(texts::paidProcessing));
    const auto order = std::static_pointer_cast<ZOPOrder>(paid);
    const std::int64_t id = order ? order->id : orderId();
    push(ZOPScreenRegistry::shared().makeScreen(kPaySuccessScreen, {{"orderId", id}}));
}

// The wallet's own memo is shown when it has one; no result, or an empty memo, gives the general
// text.
void ZOPOrderViewController::payFailed(ZOPPayOrder& payOrder) {
    const auto& result = payOrder.result();
    const std::string memo = result ? result->memo() : std::string();
    hudPostError(*view(), memo.empty() ? std::string(texts::payFailed) : memo);
}

void ZOPOrderViewController::wxpayFailed(ZOPWXPayOrder& payOrder) {
    if (ui::Window* window = ui::Window::keyWindow()) hudPostError(*window, payOrder.errMsg());
}

// The first successful answer is kept in shareModel_, and later taps share it at once without a
// request. A failed or empty answer keeps nothing, so the next tap asks again.
void ZOPOrderViewController::sendHongBao() {
    if (shareModel_) {
        ZOPUrlHandle::sharedInstance().shareActionWithShareModel(*shareModel_);
        return;
    }
    if (!order_) return;
    hudPostLoading(*view(), texts::processing);
    if (request7_) request7_->cancel();
    request7_ = bag().add(ZOPNetAPIManager::sharedManager().v130ShareHongbaoWithOrder_id(
        order_->id, core::guard(weak_from_this(), [this](const std::optional<ZOPBanner>& banner,
                                                         const ZOPNetAPIManager::Error& error) {
            if (cancelled(error)) return;
            hudCleanUp(*view(), true);
            if (error || !banner) return;
            shareModel_ = std::make_shared<ZOPBanner>(*banner);
            ZOPUrlHandle::sharedInstance().shareActionWithShareModel(*shareModel_);
        })));
}

void ZOPOrderViewController::orderCellShowPartner(const ZOPOrder& order) {
    if (!order.partner) return;
    push(ZOPScreenRegistry::shared().makeScreen(kPartnerScreen, {{"partner", order.partner->toJSON()}}));
}

void ZOPOrderViewController::orderCellShowVUZ(const ZOPOrder& order) {
    if (order.groupbuy_id != 0) {
        ZOPUrlHandle::sharedInstance().handelUrl(ZOPGroupBuyListURL());
        return;
    }
    push(ZOPScreenRegistry::shared().makeScreen(kFlashSaleScreen));
}

void ZOPOrderViewController::orderCellContactPartner(const ZOPOrder&) {
    if (!order_ || !order_->partner) return;
    analyticsEvent(kContactEvent);
    const auto shop = order_->partner;
    const std::string phone = shop->mobile();
    auto sheet = std::make_shared<ui::ActionSheet>("", texts::cancel);
    // A phone that leaves nothing to dial keeps its button, inert.
    sheet->addButton(phone, [phone] {
        if (!ZOPDialLink::urlForNumber(phone)) return;
        analyticsEvent(kCallEvent);
        ZOPDialLink::call(phone);
    });
    sheet->addButton(texts::shopAddress, core::guard(weak_from_this(), [this, shop] {
                         push(ZOPShopMapLink::mapScreen(*shop));
                         analyticsEvent(kApproachEvent);
                     }));
    sheet->showInView(nullptr);
}

void ZOPOrderViewController::orderCellContactService(const ZOPOrder& order) {
    ZOPDialLink::offerCall(order.service_mobile);
}

// The steward is fetched at the tap. No loading notice is shown, and an error, a cancelled request
// or an answer without a steward ends quietly.
void ZOPOrderViewController::orderCellContactSteward(const ZOPOrder&) {
    if (request1_) request1_->cancel();
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().orderstewardWithOrder_id(
        orderId(), core::guard(weak_from_this(), [this](const std::optional<ZOPSteward>& steward,
                                                        const ZOPNetAPIManager::Error& error) {
            if (!error && steward) contactSteward(*steward);
        })));
}

void ZOPOrderViewController::contactSteward(const ZOPSteward& steward) {
    ZOPDialLink::offerCall(steward.mobile);
}

// The order travels as JSON, so the screen opened here works from its own copy and not from this
// object. The refund and after-sale screens get theirs the same way.
void ZOPOrderViewController::orderCellComplaintShop(const ZOPOrder& order) {
    push(ZOPScreenRegistry::shared().makeScreen(kComplaintScreen, {{"order", order.toJSON()}}));
}

void ZOPOrderViewController::orderCellRefund(const ZOPOrder& order) {
    push(ZOPScreenRegistry::shared().makeScreen(kRefundScreen, {{"order", order.toJSON()}}));
}

void ZOPOrderViewController::orderCellAfterSale(const ZOPOrder& order) {
    push(ZOPScreenRegistry::shared().makeScreen(kAfterSaleScreen, {{"order", order.toJSON()}}));
}

// The null check before the alert holds for the block too, since setOrder ignores null. The order
// is captured again for the answer, so the new state goes to the order the request named.
void ZOPOrderViewController::orderCellIntervention(const ZOPOrder&) {
    if (!order_) return;
    auto alert = std::make_shared<ui::AlertView>(kInterventionTitle, "", texts::cancel,
                                                 std::vector<std::string>{texts::ok});
    alert->setButtonBlock(
        1, core::guard(weak_from_this(), [this] {
            const auto order = order_;
            if (request5_) request5_->cancel();
            request5_ = bag().add(ZOPNetAPIManager::sharedManager().orderarbitrateWithOrderId(
                order->id, 0, "", "",
                core::guard(weak_from_this(),
                            [this, order](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
                                if (error) return;
                                hudPostMessage(*view(), std::optional<std::string>(kInterventionTaken));
                                order->zop_setState("arbitrating");
                            })));
        }));
    alert->show();
}

// An order without a logistics address still opens the web page screen, with an empty url.
void ZOPOrderViewController::orderCellExpress(const ZOPOrder& order) {
    const auto url = ZOPOrderRules::logisticsURL(order);
    push(ZOPScreenRegistry::shared().makeScreen(ZOPWebLinks::kWebPageScreen,
                                                {{"url", url.value_or(std::string())}}));
}

// A group buy opens its own screen by setting_id and not the team screen: with groupbuy_id 7 and
// setting_id 9 the tap opens group 9, with setting_id 0 it does nothing. A groupbuy_id of 0 leads
// to the team screen.
void ZOPOrderViewController::orderTeamViewWithTeam(const std::shared_ptr<ZOPTeam>& team) {
    if (!order_ || !team) return;
    if (order_->groupbuy_id != 0) {
        if (order_->setting_id != 0) {
            push(ZOPScreenRegistry::shared().makeScreen(ZOPWebLinks::kGroupBuyScreen,
                                                        {{"groupId", order_->setting_id}}));
        }
        return;
    }
    push(ZOPScreenRegistry::shared().makeScreen(kTeamScreen, {{"team", team->toJSON()}}));
}
