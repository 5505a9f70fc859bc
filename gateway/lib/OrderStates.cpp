/*
 * Decides whether a resident's call or a shop's step fits an order, and which state follows, by
 * looking the case up in fixed tables. The order's row is first reduced to a bit mask of its kind;
 * then a rule is sought whose call or step, starting state and kinds match, and finding none means
 * refusal. Complaints are decided apart, by payment and earlier complaint as well as state.
 * Nothing here writes to the database: Orders::shopStep asks for the next state and stores it
 * through Orders::enter, which takes the time column from here.
 */
#include "gateway/lib/OrderStates.h"

#include <map>

namespace gw {
namespace {

// Kinds of order, as bits, so that a rule names the kinds it holds for.
enum Kind : unsigned {
    flashSale = 1,
    retailer = 2,
    toHome = 4,
    atShop = 8,
    followUp = 16,  // set beside the order's own kind
};
// Leaves out followUp, so a follow-up order passes a kinds test only by its own kind: a flash-sale
// follow-up is 1 | 16 = 17, and 17 & 15 = 1.
constexpr unsigned anyKind = flashSale | retailer | toHome | atShop;
constexpr unsigned door = retailer | toHome;  // orders the shop brings to the door

// The first test that holds sets the one kind bit, so their order matters: a row with vuz 1 and
// tohome "Y" is flashSale, not toHome. Absent keys count as 0 or "N"; without the "partner_type"
// that Orders::withKind adds, a retailer's order would pass for toHome or atShop.
unsigned kindOf(const nlohmann::json& order) {
    unsigned kind = 0;
    if (order.value("vuz", 0) != 0) {
        kind = flashSale;
    } else if (order.value("partner_type", 0) == 1) {
        kind = retailer;
    } else if (order.value("tohome", "N") == "Y") {
        kind = toHome;
    } else {
        kind = atShop;
    }
    return order.value("replenish_of", 0) != 0 ? kind | followUp : kind;
}

// One row allows one call from one state for the kinds in its mask. Rows that leave out followUpIn
// put no condition on the follow-up order's state.
struct ResidentRule {
    const char* api;
    const char* from;
    unsigned kinds;
    bool followUpToo;  // whether a follow-up order may take the call
    const char* to;    // nullptr: the state stays
    // When set, the order's own follow-up order must be in this state ("follow_up_state" of the row).
    const char* followUpIn = nullptr;
};

// The calls of the order screens, by the states and kinds that offer them.
const ResidentRule residentRules[] = {
    {"zop.O.replaceorder", "unpay", anyKind, true, nullptr},
    {"zop.O.cancelOrder", "unpay", anyKind, true, "cancel"},
    {"zop.O.orderRefund", "pay", anyKind, false, "refunding"},  // nothing was done yet: money back at once
    {"zop.O.orderRefund", "delivering", door | atShop, true, "refundreq"},
    {"zop.O.orderarbitrate", "refunddeny", anyKind, true, "arbitrating"},
    {"zop.O.orderarbitrate", "delivering2", flashSale, false, "arbitrating"},  // after-sale
    {"zop.O.orderSign", "delivering2", anyKind, true, "delivered"},
    {"zop.O.orderSign", "arbitrating", flashSale, true, "delivered"},
    // Restocked goods on their way: receipt is confirmed on the order itself.
    {"zop.O.orderSign", "replenishing", flashSale, true, "delivered", "delivering2"},
    {"zop.O.orderConsume", "delivering", door, true, "delivered"},
    {"zop.O.orderConsume", "refundreq", door, true, "delivered"},
    {"zop.O.orderConsume", "refunddeny", door, true, "delivered"},
    {"zop.O.orderConsume", "arbitrating", door, true, "delivered"},
    {"zop.O.appraiseAdd", "delivered", anyKind, true, "userappraised"},
};

// The shops' complaint form is offered for paid orders of the neighbourhood shops.
const char* const complainable[] = {"pay",      "delivering",  "delivering2",  "delivered",
                                    "consume",  "refundreq",   "refunddeny",   "refunding",
                                    "refunded", "arbitrating", "replenishing", "userappraised"};

// Has no follow-up flag as ResidentRule does: restock, the one step barred to follow-up orders, is
// stopped in afterShopStep.
struct ShopRule {
    OrderStates::ShopStep step;
    const char* from;
    unsigned kinds;
    const char* to;
};

// A paid order used at the shop has no accept row (flashSale | door is 7, atShop is 8); it leaves
// "pay" by consume or refuse. Where both states are equal, as for serve and deliver, the step
// still fits after it was taken. Orders::shopStep records those two in another column and returns
// before enter, so the order does not enter its state anew.
const ShopRule shopRules[] = {
    {OrderStates::ShopStep::accept, "pay", flashSale | door, "delivering"},
    {OrderStates::ShopStep::serve, "delivering", door, "delivering"},
    {OrderStates::ShopStep::dispatch, "delivering", flashSale, "delivering2"},
    {OrderStates::ShopStep::deliver, "delivering2", anyKind, "delivering2"},
    {OrderStates::ShopStep::consume, "pay", atShop, "consume"},
    {OrderStates::ShopStep::refuse, "pay", anyKind, "refunding"},
    {OrderStates::ShopStep::denyRefund, "refundreq", anyKind, "refunddeny"},
    {OrderStates::ShopStep::grantRefund, "refundreq", anyKind, "refunding"},
    {OrderStates::ShopStep::grantRefund, "arbitrating", anyKind, "refunding"},
    {OrderStates::ShopStep::refund, "refunding", anyKind, "refunded"},
    {OrderStates::ShopStep::restock, "delivering", flashSale, "replenishing"},
};

// Keep the keys in step with OrderStates::all(): a state without a text here is worded as unknown
// in a refusal.
const std::map<std::string, std::string>& stateTexts() {
    static const std::map<std::string, std::string> texts = {{"unpay", "待付款"},
                                                             {"pay", "已付款"},
                                                             {"delivering", "已接单"},
                                                             {"delivering2", "配送中"},
                                                             {"delivered", "已签收"},
                                                             {"consume", "已消费"},
                                                             {"cancel", "已取消"},
                                                             {"refundreq", "正在申请退款"},
                                                             {"refunddeny", "退款已被拒绝"},
                                                             {"refunding", "正在退款"},
                                                             {"refunded", "已退款"},
                                                             {"arbitrating", "正由平台处理"},
                                                             {"replenishing", "正在补货"},
                                                             {"userappraised", "已评价"}};
    return texts;
}

}  // namespace

// A new state word needs an entry here, one in stateTexts and, if entering it is to be stamped,
// one in timeColumn.
const std::vector<std::string>& OrderStates::all() {
    static const std::vector<std::string> states = {
        "unpay",    "pay",         "delivering",   "delivering2",  "delivered",
        "consume",  "cancel",      "refundreq",    "refunddeny",   "refunding",
        "refunded", "arbitrating", "replenishing", "userappraised"};
    return states;
}

// Callers must test whether there is a result, not whether the state differs: an allowed call may
// give back the current state.
std::optional<std::string> OrderStates::afterResidentCall(const std::string& api,
                                                          const nlohmann::json& order) {
    const std::string state = order.value("state", "");
    const unsigned kind = kindOf(order);
    // The comparison is case-sensitive, and this call is spelled with a small "o" where those in
    // residentRules have a capital one.
    if (api == "zop.o.orderComplain") {
        if ((kind & (toHome | atShop)) == 0 || order.value("pay_time", 0) == 0 ||
            order.value("user_complain_time", 0) != 0) {
            return std::nullopt;
        }
        for (const char* paid : complainable) {
            if (state == paid) {
                return state;
            }
        }
        return std::nullopt;
    }
    for (const auto& rule : residentRules) {
        // For zop.O.orderRefund in "delivering", a flash-sale order finds no rule, since 1 & (door
        // | atShop) is 1 & 14 = 0, while a to-home order gives 4 & 14 = 4 and moves to
        // "refundreq". A row lacking "follow_up_state" reads as empty and so cannot match the
        // "replenishing" rule, which wants "delivering2".
        if (api == rule.api && state == rule.from && (kind & rule.kinds) != 0 &&
            (rule.followUpToo || (kind & followUp) == 0) &&
            (rule.followUpIn == nullptr || order.value("follow_up_state", "") == rule.followUpIn)) {
            return rule.to ? std::string(rule.to) : state;
        }
    }
    return std::nullopt;
}

// Only words the refusal and does not check whether the call fits, so it belongs after
// afterResidentCall has returned nothing.
std::string OrderStates::refusal(const std::string& api, const nlohmann::json& order) {
    static const std::map<std::string, std::string> actions = {
        {"zop.O.replaceorder", "再付款"},  {"zop.O.cancelOrder", "取消"},
        {"zop.O.orderRefund", "申请退款"}, {"zop.O.orderarbitrate", "申请平台介入"},
        {"zop.O.orderSign", "确认收货"},   {"zop.O.orderConsume", "确认收货"},
        {"zop.O.appraiseAdd", "评价"},     {"zop.o.orderComplain", "投诉"}};
    if (api == "zop.o.orderComplain" && order.value("user_complain_time", 0) != 0) {
        return "该订单已投诉过了";
    }
    const auto action = actions.find(api);
    const auto text = stateTexts().find(order.value("state", ""));
    std::string verb = action != actions.end() ? action->second : "这样操作";
    // Here the kind rules the complaint out whatever the state, so the general sentence about the
    // state would mislead.
    if ((kindOf(order) & (flashSale | retailer)) != 0 && api == "zop.o.orderComplain") {
        return "该订单不能投诉商家";
    }
    // A call to confirm receipt in "replenishing" gives "该订单正在补货，不能确认收货". Unknown states and calls
    // fall back to general words.
    return "该订单" + (text != stateTexts().end() ? text->second : std::string("状态未知")) + "，不能" + verb;
}

// Judges by step, state and kind alone. Whether a group has formed or a consumption code has
// expired is checked in Orders::shopStep.
std::optional<std::string> OrderStates::afterShopStep(ShopStep step, const nlohmann::json& order) {
    const std::string state = order.value("state", "");
    const unsigned kind = kindOf(order);
    for (const auto& rule : shopRules) {
        // No step has two rules from the same state, so the first match is the only one;
        // grantRefund's two differ in where they start.
        if (rule.step == step && state == rule.from && (kind & rule.kinds) != 0) {
            // A follow-up order is itself never restocked again.
            if (step == ShopStep::restock && (kind & followUp) != 0) {
                return std::nullopt;
            }
            return std::string(rule.to);
        }
    }
    return std::nullopt;
}

// Orders::enter joins the result into its UPDATE statement, so the values must be real columns of
// orders. An empty result, as for "replenishing" or "userappraised", makes it set the state alone.
// Orders::progress counts its delays from several of these columns, so a dropped entry would upset
// when those steps fall due.
std::string OrderStates::timeColumn(const std::string& state) {
    static const std::map<std::string, std::string> columns = {{"pay", "pay_time"},
                                                               {"cancel", "cancel_time"},
                                                               {"consume", "consume_time"},
                                                               {"delivering", "delivering_time"},
                                                               {"delivering2", "delivering2_time"},
                                                               {"delivered", "delivered_time"},
                                                               {"refundreq", "refundreq_time"},
                                                               {"refunddeny", "refunddeny_time"},
                                                               {"arbitrating", "arbitrating_time"},
                                                               {"refunding", "refunding_time"},
                                                               {"refunded", "refunded_time"}};
    const auto column = columns.find(state);
    return column != columns.end() ? column->second : std::string();
}

}  // namespace gw
