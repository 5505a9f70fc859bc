#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace gw {

struct MethodContext;

// Orders of the resident: their answer form, the unpaid ones that run out, and giving back stock and coupon.
class Orders {
public:
    static constexpr int64_t payWindow = 15 * 60;  // an unpaid order is cancelled after this

    static nlohmann::json toJson(const MethodContext& c, const nlohmann::json& row);
    // The order of the signed-in user, or nothing.
    static std::optional<nlohmann::json> own(const MethodContext& c, int64_t orderId);
    // Cancels every unpaid order whose time ran out.
    static void cancelExpired(const MethodContext& c);
    // Cancels an unpaid order and gives its stock and coupon back.
    static void cancel(const MethodContext& c, int64_t orderId);
    // Marks an unpaid order as paid (what the payment provider's notice does).
    static bool confirmPayment(const MethodContext& c, int64_t orderId);
};

} // namespace gw
