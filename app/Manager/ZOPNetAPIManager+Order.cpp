// The order, coupon and payment calls.
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "app/Model/ZOPOrder.h"
#include "platform/core/MainQueue.h"

using Json = nlohmann::json;
using Task = ZOPNetAPIManager::Task;
using Then = ZOPNetAPICall::Then;

namespace {

// The refund, arbitration and complaint bodies after the order's member.
void addAfterSaleMembers(Json& body, std::int64_t reason, const std::string& desc, const std::string& image) {
    // The three members are written even when empty. The order's own member is left to the caller
    // because its key varies: refund and arbitration use "orderId", the complaint uses "id".
    body["reason"] = reason;
    body["desc"] = desc;
    body["image"] = image;
}

// The server method of a coupon-list action; empty for an unknown action.
std::string hongbaoListApi(const std::string& action) {
    // Compares the text of the action, so it must match one of the three constants exactly; a
    // difference in case already counts as unknown.
    if (action == ZOPNetAPIManager::kHongbaoAvailable) return ZOPNetAPIManager::kAvailableHongbaoApi;
    if (action == ZOPNetAPIManager::kHongbaoUnavailable) return ZOPNetAPIManager::kUnavailableHongbaoApi;
    if (action == ZOPNetAPIManager::kHongbaoOrderAvailable) return ZOPNetAPIManager::kOrderHongbaoApi;
    return {};
}

}  // namespace

// Sends the whole cart as one order. Amounts pass through moneyFloat and the payment choice
// through paymentService, so a new amount or payment member should take the same route as the
// existing ones.
Task ZOPNetAPIManager::placeorderWithCart(const ZOPPlaceOrderRequest& request, JSONBlock block) {
    Json body = {{"orderMessage", request.orderMessage},
                 {"teamIds", request.cart},
                 {"service", paymentService(request.service)},
                 {"tohome", request.tohome != 0 ? "Y" : "N"},
                 {"price", moneyFloat(request.price)},
                 {"delivery_fee", moneyFloat(request.deliveryFee)},
                 {"vuz", request.vuz},
                 {"express_id", request.expressId},
                 {"hongbaoId", request.hongbaoId},
                 {"hongbaoAmount", moneyFloat(request.hongbaoAmount)},
                 {"expect_time", request.expectTime},
                 {"expect_end_time", request.expectEndTime},
                 {"udid", sources_->udid()},
                 {"blackBox", blackBox()}};
    // Only the exact value 1 selects the kYhdPlaceOrderApi method; 0, 2 or anything else uses
    // kPlaceOrderApi. The body is the same for both, so a member added above reaches both methods.
    const char* api = request.yihaodian == 1 ? kYhdPlaceOrderApi : kPlaceOrderApi;
    return ZOPNetAPICall(sources_, api, std::move(body)).answer(std::move(block), Then::tokenLogin);
}

Task ZOPNetAPIManager::replaceorderWithId(std::int64_t orderId, std::int64_t service, JSONBlock block) {
    // Maps the payment choice with paymentService, as a first order does, so callers pass the same
    // service numbers to both.
    return ZOPNetAPICall(sources_, "zop.O.replaceorder",
                         {{"orderId", orderId}, {"service", paymentService(service)}})
        .answer(std::move(block));
}

Task ZOPNetAPIManager::v140Expect_timesWithBlock(ListBlock<ZOPFBIExpectTime> block) {
    return ZOPNetAPICall(sources_, "zop.o.getDeliveryTime").list<ZOPFBIExpectTime>(std::move(block));
}

Task ZOPNetAPIManager::ordersWithTohome(const std::optional<std::string>& tohome,
                                        const std::optional<std::string>& state, std::int64_t page,
                                        ListBlock<ZOPOrder> block) {
    // Here an unset filter is std::nullopt, not an empty string: a tohome holding "" is still
    // sent, while packagesWithTohome would drop it.
    Json body = {{"offset", page * 10}};
    if (tohome) body["tohome"] = *tohome;
    if (state) body["state"] = *state;
    // Wraps the caller's block so that orders which were read reach ZOPResidentRefresh before the
    // caller sees them. The block is moved into the wrapper, which keeps it until the answer
    // comes.
    return ZOPNetAPICall(sources_, "zop.O.orders", std::move(body))
        .list<ZOPOrder>([block = std::move(block)](const std::optional<std::vector<ZOPOrder>>& orders,
                                                   const Error& error) {
            // Skipped when no list could be read, but an empty list is still passed on.
            if (orders) ZOPResidentRefresh::afterOrdersRead(*orders);
            // Calling an empty std::function throws, hence the test. It stands apart from the one
            // above so that a failure without orders still reaches the caller with its error.
            if (block) block(orders, error);
        });
}

Task ZOPNetAPIManager::orderWithId(std::int64_t orderId, std::int64_t payok, ModelBlock<ZOPOrder> block) {
    return ZOPNetAPICall(sources_, "zop.O.order", {{"orderId", orderId}, {"payok", payok}})
        .model<ZOPOrder>(
            [block = std::move(block)](const std::optional<ZOPOrder>& order, const Error& error) {
                // Puts the single order into a one-element list, so that reading one order
                // triggers the same refresh as reading a page of them.
                if (order) ZOPResidentRefresh::afterOrdersRead({*order});
                if (block) block(order, error);
            });
}

Task ZOPNetAPIManager::orderstewardWithOrder_id(std::int64_t orderId, ModelBlock<ZOPSteward> block) {
    return ZOPNetAPICall(sources_, "zop.O.ordersteward", {{"orderId", orderId}})
        .model<ZOPSteward>(std::move(block));
}

Task ZOPNetAPIManager::ordercancelWithOrder_id(std::int64_t orderId, JSONBlock block) {
    // Cancelling adds the Then::tokenLogin follow-up, as placing an order does; signing and
    // consuming an order do not.
    return ZOPNetAPICall(sources_, "zop.O.cancelOrder", {{"orderId", orderId}})
        .answer(std::move(block), Then::tokenLogin);
}

Task ZOPNetAPIManager::ordersignWithOrderId(std::int64_t orderId, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.O.orderSign", {{"orderId", orderId}}).answer(std::move(block));
}

Task ZOPNetAPIManager::orderconsumeWithOrderId(std::int64_t orderId, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.O.orderConsume", {{"orderId", orderId}}).answer(std::move(block));
}

Task ZOPNetAPIManager::appraiseaddWithOrder_id(std::int64_t orderId, std::int64_t service,
                                               std::int64_t product, const std::string& content,
                                               JSONBlock block) {
    return ZOPNetAPICall(
               sources_, "zop.O.appraiseAdd",
               {{"orderId", orderId}, {"service", service}, {"product", product}, {"content", content}})
        .answer(std::move(block));
}

Task ZOPNetAPIManager::orderrefundWithOrderId(std::int64_t orderId, std::int64_t reason,
                                              const std::string& desc, const std::string& image,
                                              JSONBlock block) {
    Json body = {{"orderId", orderId}};
    addAfterSaleMembers(body, reason, desc, image);
    return ZOPNetAPICall(sources_, "zop.O.orderRefund", std::move(body)).answer(std::move(block));
}

Task ZOPNetAPIManager::orderarbitrateWithOrderId(std::int64_t orderId, std::int64_t reason,
                                                 const std::string& desc, const std::string& image,
                                                 JSONBlock block) {
    Json body = {{"orderId", orderId}};
    addAfterSaleMembers(body, reason, desc, image);
    return ZOPNetAPICall(sources_, "zop.O.orderarbitrate", std::move(body)).answer(std::move(block));
}

Task ZOPNetAPIManager::orderComplainWithOrder_id(std::int64_t orderId, std::int64_t reason,
                                                 const std::string& desc, const std::string& image,
                                                 JSONBlock block) {
    // The complaint names its order "id", not "orderId" as the refund and arbitration bodies do,
    // so the three bodies cannot simply be merged.
    Json body = {{"id", orderId}};
    addAfterSaleMembers(body, reason, desc, image);
    return ZOPNetAPICall(sources_, "zop.o.orderComplain", std::move(body)).answer(std::move(block));
}

Task ZOPNetAPIManager::popUpNeedSignOrdeBlock(JSONBlock block) {
    // Passes on only the ids inside the data, so it needs its own parser in place of answer or
    // data.
    return ZOPNetAPICall(sources_, "zop.o.popUpNeedSignOrder")
        .send<Json>(
            [](const Json& answer) -> Json {
                const Json& data = ZOPNetAPICall::dataOf(answer);
                // Data that is not an object gives JSON null, the same result as an object without
                // "ids", so the caller has one case to test for.
                if (!data.is_object()) return nullptr;
                auto ids = data.find("ids");
                // Returns a copy, which stays valid after the answer is gone. Data of {"ids": [4,
                // 9]} gives [4, 9], and {} gives null.
                return ids == data.end() ? Json() : *ids;
            },
            std::move(block), Then::nothing);
}

Task ZOPNetAPIManager::getYhdLogisticsWithOrderId(std::int64_t orderId, ListBlock<ZOPLogisticsInfo> block) {
    return ZOPNetAPICall(sources_, "zop.c.y.getYhdLogistics", {{"orderId", orderId}})
        .list<ZOPLogisticsInfo>(std::move(block));
}

Task ZOPNetAPIManager::v130DefaultHongbaoWithCart(const std::string& cart, ModelBlock<ZOPHongBao> block) {
    return ZOPNetAPICall(sources_, "zop.m.getDefaultHongbao", {{"shoppingCart", cart}})
        .model<ZOPHongBao>(std::move(block));
}

// Reads one page of a coupon list together with the total. The action picks the server method; one
// that matches no list ends in an error without any request being sent.
Task ZOPNetAPIManager::v130HongbaoWithAction(const std::string& action, const std::string& cart,
                                             std::int64_t page, HongbaoListBlock block) {
    std::string api = hongbaoListApi(action);
    if (api.empty()) {
        // Nothing to send: the action names no list.
        ZOPError error(ZOPError::kURLDomain, ZOPError::kURLBadURL, Json{{"action", action}},
                       "unsupported URL");
        // The error is delivered through the main queue, not from inside this method, so the
        // caller has its return value before the block runs, as with a real request. The closure
        // holds its own copy of the error because the local one is gone by then.
        core::MainQueue::async([block = std::move(block), error] {
            if (block) block(std::nullopt, 0, error);
        });
        // There is no request to stand for, so callers must be ready for a null Task before they
        // use it.
        return nullptr;
    }
    using Result = std::pair<std::optional<std::vector<ZOPHongBao>>, std::int64_t>;
    // The block takes two values but send carries one result, so list and total travel as a pair
    // and are split again at the end.
    return ZOPNetAPICall(sources_, api, {{"offset", page * 10}, {"shoppingCart", cart}})
        .send<Result>(
            [](const Json& answer) -> Result {
                const Json& data = ZOPNetAPICall::dataOf(answer);
                // Without an object there is nothing to look up: the block gets no list and a
                // total of 0, the same values as for an unknown action.
                if (!data.is_object()) return {std::nullopt, 0};
                auto list = data.find("list");
                auto total = data.find("total");
                // The members are checked separately: a missing "list" is parsed as JSON null, and
                // a missing "total" counts as 0. Data with a list of three and no total therefore
                // still yields the three coupons, with 0 beside them.
                return {ZOPHongBao::arrayFromJSON(list == data.end() ? Json() : *list),
                        total == data.end() ? 0 : ZOPNetAPICall::integerOf(*total)};
            },
            std::function<void(const Result&, const Error&)>(
                [block = std::move(block)](const Result& result, const Error& error) {
                    // Takes the pair apart for the caller's block, which may be empty and is then
                    // skipped.
                    if (block) block(result.first, result.second, error);
                }),
            Then::nothing);
}

Task ZOPNetAPIManager::v130PromoWithCode(const std::string& code, ListBlock<ZOPHongBao> block) {
    return ZOPNetAPICall(sources_, "zop.u.promoCode", {{"code", code}, {"udid", sources_->udid()}})
        .list<ZOPHongBao>(std::move(block));
}

Task ZOPNetAPIManager::v130ShareHongbaoWithOrder_id(std::int64_t orderId, ModelBlock<ZOPBanner> block) {
    return ZOPNetAPICall(sources_, "zop.m.shareHongbao", {{"orderId", orderId}})
        .model<ZOPBanner>(std::move(block));
}

Task ZOPNetAPIManager::partnerHongbaoWithPartnerId(std::int64_t partnerId, ModelBlock<ZOPHongBao> block) {
    return ZOPNetAPICall(sources_, "zop.m.getPartnerHbInfo", {{"partnerId", partnerId}})
        .model<ZOPHongBao>(std::move(block));
}

Task ZOPNetAPIManager::obtainPartnerHongbaoWithPartnerId(std::int64_t partnerId, JSONBlock block) {
    // The server name is easily confused with zop.m.getPartnerHbInfo in
    // partnerHongbaoWithPartnerId: that call yields a ZOPHongBao, this one hands over the answer
    // as JSON.
    return ZOPNetAPICall(sources_, "zop.m.getPartnerHongbao", {{"partnerId", partnerId}})
        .answer(std::move(block));
}
