#include "app/Model/ZOPOrder.h"

#include <algorithm>
#include <cctype>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPExpress.h"
#include "platform/core/NotificationCenter.h"

namespace {

struct StateTexts {
    std::int64_t code;
    std::string shortText;
    std::string longText;
};

const char* const kUnknownState = "未知状态";

std::string refundingText(const std::string& reason) {
    if (reason == "partner") return "交易关闭，商户拒绝接单，退款将在近期退还到您的支付账户";
    if (reason == "expire") return "交易关闭，商户未及时接单，退款将在近期退还到您的支付账户";
    if (!reason.empty() && reason.find("cheat") != std::string::npos) return "退款中，您不满足限购条件";
    return "退款正在处理中，退款将退还到您的支付账户";
}

// The server's state word as the lists and the detail page show it. Flash-sale orders read their own texts, a
// neighbour group's order among them (paid, it reads 已接单 whether or not its group has formed: the order
// carries nothing of its group's members, which the group's own page tells); the to-home tests use the
// stored word.
StateTexts textsFor(const ZOPOrder& order) {
    const std::string& tohomeWord = order.rawTohome;
    const std::string& s = order.state;
    const bool flashSale = order.vuz != 0;
    if (s == "unpay") return {0, texts::awaitingPayment, texts::awaitingPayment};
    if (s == "pay") {
        if (flashSale) return {1, texts::accepted, texts::accepted};
        if (tohomeWord == "Y") return {1, "待商户确认", "商户将尽快确认您的订单，请保持电话畅通。"};
        return {1, texts::unconsumed, "未消费，请向商户出示该码，换取对应的商品"};
    }
    if (s == "delivering") {
        if (flashSale) return {2, texts::preparing, texts::preparing};
        if (order.delivering2_time >= 1) return {2, "已服务", "商户已服务,请确认收货"};
        return {2, texts::accepted, "商户已确认,请等待上门服务"};
    }
    if (s == "delivering2") {
        return {3, texts::delivering,
                order.hasdistribution != 0 ? "您的订单已配送完成，即将自动确认收货(最多72小时)"
                                           : texts::delivering};
    }
    if (s == "delivered") return {4, texts::received, texts::received};
    if (s == "consume") return {5, texts::consumed, texts::consumed};
    if (s == "cancel") return {6, texts::cancelled, "交易关闭，订单已取消"};
    if (s == "refundreq") return {7, texts::askRefund, "您的退款申请已发送给商户，等待商户处理"};
    if (s == "refunddeny") return {8, "退款已拒绝", "您的退款申请被商户拒绝，如有疑议可申请平台介入"};
    if (s == "refunding") return {9, "退款中", refundingText(order.refund_reason)};
    if (s == "refunded") return {10, "已退款", "退款成功，退款会退还到您的支付账户"};
    if (s == "arbitrating") return {12, "平台处理中", "您的申请平台已受理，工作人员会尽快与您取得联系"};
    if (s == "replenishing") return {13, "补货中", kUnknownState};
    if (s == "userappraised") return {11, texts::appraised, "感谢您的评价"};
    return {14, kUnknownState, kUnknownState};
}

}  // namespace

std::int64_t ZOPOrder::orderState() const {
    return textsFor(*this).code;
}

std::string ZOPOrder::orderStr() const {
    return textsFor(*this).shortText;
}

std::string ZOPOrder::orderDetailStr() const {
    return textsFor(*this).longText;
}

std::string ZOPOrder::order_md5_16() const {
    return order_md5_16WithOrderMd5(order_md5);
}

std::string ZOPOrder::order_md5_16WithOrderMd5(const std::string& md5) {
    if (md5.size() != 32) return md5;
    std::string number = md5.substr(8, 16);
    std::transform(number.begin(), number.end(), number.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return number;
}

std::string ZOPOrder::tohome() const {
    return vuz != 0 ? "Y" : rawTohome;
}

std::shared_ptr<ZOPOrder> ZOPOrder::replenish_order() const {
    if (rawReplenish_order) {
        rawReplenish_order->isReplenish = true;
        const auto& own = rawReplenish_order->express;
        if (!own || own->id == 0) rawReplenish_order->express = express;
    }
    return rawReplenish_order;
}

std::string ZOPOrder::price() const {
    return moneyString(rawPrice);
}

std::string ZOPOrder::priceWithSign() const {
    return rawPrice.empty() ? std::string("¥") : "¥" + price();
}

std::string ZOPOrder::refund_amount() const {
    return moneyString(rawRefund_amount);
}

void ZOPOrder::zop_setState(const std::string& newState) {
    state = newState;
    // User info carries the order as its JSON; observers find their copy by id.
    core::NotificationCenter::defaultCenter().post(kZOPOrderStateChangeNotify, {{"order", toJSON()}});
}
