#pragma once

#include <nlohmann/json.hpp>

#include "gateway/lib/CartText.h"
#include "gateway/lib/OrderStates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {

class Database;
struct MethodContext;

// Orders of the resident: their answer form, the unpaid ones that run out, and giving back stock and coupon.
class Orders {
  public:
    static constexpr int64_t payWindow = 15 * 60;  // an unpaid order is cancelled after this

    // A checked order, ready to be stored.
    struct NewOrder {
        int64_t shopId = 0;
        std::vector<CartText::Line> lines;
        int64_t totalCents = 0;
        int64_t feeCents = 0;
        int64_t couponId = 0;
        int64_t couponCents = 0;
        bool toHome = false;
        bool flashSale = false;
        int64_t isExpress = 0;
        int64_t expressId = 0;
        int64_t expectTime = 0;
        int64_t expectEndTime = 0;
        std::string message;
        std::string service;  // "wx" or "alipay"
        int64_t groupBuyId = 0;
        int64_t settingId = 0;
    };

    // Which limits apply: an item bought as itself is held to the limits its page states; one bought in a
    // neighbour group to the group's own rules only (how many groups a resident opens, how many it takes).
    enum class Limits { item, group };
    // The lines that cannot be bought as asked (unknown, not on sale, sold out, over the item's limits, for
    // new users only), each as {"teamId", "canbuynumber", "errMsg"}.
    static nlohmann::json refusedLines(const MethodContext& c, const std::vector<CartText::Line>& lines,
                                       Limits limits = Limits::item);
    // Stores an unpaid order of the signed-in user, takes its goods from the stock and uses its coupon.
    // Returns the order id.
    static int64_t place(const MethodContext& c, const NewOrder& order);
    // The order with what the payment service needs: for WeChat Pay a prepay id (remembered for the payment
    // notice), the merchant and parameters.
    static nlohmann::json withPayment(const MethodContext& c, nlohmann::json order,
                                      const std::string& service);
    static nlohmann::json toJson(const MethodContext& c, const nlohmann::json& row);
    // The banner the payment result screen shows under a paid order.
    static nlohmann::json paymentBanner(const MethodContext& c);
    // The order of the signed-in user, or nothing.
    static std::optional<nlohmann::json> own(const MethodContext& c, int64_t orderId);
    // Cancels every unpaid order whose time ran out.
    static void cancelExpired(const MethodContext& c);
    // What the passing of time did to the orders since the last call: expired ones cancelled, the demo
    // shops' steps taken (progress).
    static void passTime(const MethodContext& c);
    // Cancels an unpaid order and gives its stock and coupon back; a group it opened is called off.
    static void cancel(const MethodContext& c, int64_t orderId);
    // Marks an unpaid order as paid (what the payment provider's notice does).
    static bool confirmPayment(const MethodContext& c, int64_t orderId);

    // The order row with what decides its kind beside its own columns: its shop's "partner_type", and the
    // state of its follow-up order ("follow_up_state", empty without one).
    static nlohmann::json withKind(const MethodContext& c, nlohmann::json row);
    // Puts an order into `state`, stamping the state's time.
    static void enter(const MethodContext& c, int64_t orderId, const std::string& state);
    // Takes one step on the shop's side; false (and nothing changed) when it does not fit the order.
    static bool shopStep(const MethodContext& c, int64_t orderId, OrderStates::ShopStep step);
    // The steps the demo shops take by themselves as time passes (GatewayOptions::shopsAct): accepting a paid
    // order after a minute, serving or dispatching it, handing it over, granting and paying back refunds.
    static void progress(const MethodContext& c);
    // The indexes through which passing time finds the orders due (the unpaid ones by their deadline, and
    // for each step of the shops the orders it may take): made with the tables, and on opening a database
    // made before them.
    static void createIndexes(Database& db);
};

}  // namespace gw
