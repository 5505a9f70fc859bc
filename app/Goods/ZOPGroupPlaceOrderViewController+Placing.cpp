// Placing a group-buy order from its form and handing it to the wallet or to WeChat Pay.
#include "app/Account/Public/ZOPOrderFormAddress.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPMerchantSettings.h"
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Shared/ZOPCourierWindow.h"
#include "app/Shared/ZOPOrderFormChecks.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/ui/feedback/AlertView.h"

std::string ZOPGroupPlaceOrderViewController::amountOf(const ZOPTeam& team) {
    return moneyFloat(moneyFloatValue(team.team_price()));
}

std::string ZOPGroupPlaceOrderViewController::order_md5_16WithTradeNO(const std::string& tradeNo) {
    return Order::shortTradeNumber(tradeNo);
}

void ZOPGroupPlaceOrderViewController::placeOrder() {
    // Until the item is known there is nothing to order.
    if (!team_) return;
    if (!ZOPOrderFormChecks::signedIn(*this)) return;
    if (!express_) {
        if (addressFailed_) {
            reloadDefaultExpress();
        } else {
            askForAddress();
        }
        return;
    }
    const std::int64_t courier = express_->poiInfo.is_express;
    if (courier == 1 && team_->support_express == 0) {
        hudPostError(*view(), kCourierOnlyText);
        return;
    }
    std::int64_t begin = expecttime_;
    std::int64_t end = expect_end_time_;
    if (courier != 0) {
        const auto window = ZOPCourierWindow::ofEndTime(team_->end_time);
        begin = window.start;
        end = window.end;
    }
    // The courier's day is fixed by the item: no slot picked in a sheet could change it.
    if (!ZOPOrderFormChecks::visitHolds(
            begin, [this] { chooseExpectTime(); }, courier != 0))
        return;
    send(begin, end);
}

void ZOPGroupPlaceOrderViewController::askForAddress() {
    ZOPOrderFormAddress::askForNew(
        weak_from_this(), 0, false,
        core::guard(weak_from_this(), [this](const ZOPExpress& saved) { takeNewExpress(saved); }));
}

void ZOPGroupPlaceOrderViewController::send(std::int64_t begin, std::int64_t end) {
    payment_->willPlace();
    const std::int64_t groupBuyId = groupDetail_ ? groupDetail_->id : 0;
    std::int64_t settingId = groupSetting_ ? groupSetting_->id : 0;
    if (settingId == 0 && groupDetail_) settingId = groupDetail_->setting_id;
    request4_ = bag().add(ZOPNetAPIManager::sharedManager().goupPlaceOrder(
        groupBuyId, settingId, is_collection_, payment_->service(), express_->id, begin, end,
        core::guard(weak_from_this(),
                    [this](const nlohmann::json& answer, const ZOPNetAPIManager::Error& error) {
                        onPlaced(answer, error);
                    })));
}

void ZOPGroupPlaceOrderViewController::onPlaced(const nlohmann::json& answer,
                                                const ZOPNetAPIManager::Error& error) {
    if (!error) {
        // The link a paid order opens, kept even from an answer that places nothing.
        const nlohmann::json& data = ZOPNetAPICall::dataOf(answer);
        url_ = data.is_object() && data.contains("url") && data["url"].is_string()
                   ? data["url"].get<std::string>()
                   : std::string();
    } else if (error->domain() == ZOPError::kNetWorkDomain && !error->message().empty()) {
        // The group's refusal (a limit, a full group) stays until it is read, not only as the passing toast.
        std::make_shared<ui::AlertView>(kRefusedTitle, error->message(), texts::ok,
                                        std::vector<std::string>{})
            ->show();
    }
    payment_->placed(answer, error);
}

std::string ZOPGroupPlaceOrderViewController::walletAmount() const {
    return team_ ? amountOf(*team_) : moneyFloat(0);
}

std::optional<std::string> ZOPGroupPlaceOrderViewController::walletNotifyURL() const {
    return ZOPMerchantSettings::walletGroupBuyNotifyURL();
}

void ZOPGroupPlaceOrderViewController::paySuccess() {
    // The screen has left the stack by then; the link opens on whatever stack is current.
    ZOPOrderFormPayment::leaveThen(navigationController(),
                                   [url = url_] { ZOPUrlHandle::sharedInstance().handelUrl(url); });
}

void ZOPGroupPlaceOrderViewController::payFailed() {
    // The resident stays on the form; confirming again places a new order.
}
