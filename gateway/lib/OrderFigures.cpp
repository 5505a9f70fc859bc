/*
 * Works out an order's delivery fee, coupon deduction and total in whole cents, then compares them
 * with what the client sent or formats them as money text. Checking and answering use the same
 * three names, so a client can send the answered figures back unchanged.
 */
#include "gateway/lib/OrderFigures.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Users.h"

#include <algorithm>
#include <string>

namespace gw {
namespace {

// A free-delivery amount at or above this means delivery is never free.
constexpr int64_t neverFreeCents = 100000 * 100;

// A column that is missing, null, not text or not readable as money counts as 0.
int64_t centsOf(const nlohmann::json& row, const char* column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? CartText::cents(found->get<std::string>()).value_or(0)
                                                    : 0;
}

}  // namespace

OrderFigures::Figures OrderFigures::reckon(const MethodContext& c, const nlohmann::json& shop, bool toHome,
                                           int64_t courier, int64_t subtotalCents,
                                           const std::optional<nlohmann::json>& coupon) {
    Figures figures;
    const bool flashSale = shop.value("vuz", int64_t{0}) != 0;
    int64_t fee = centsOf(shop, "delivery_fee");
    int64_t freeFrom = centsOf(shop, "delivery_end_money");
    // These orders take both the fee and the free-delivery amount from the shop's city row;
    // without such a row both are 0.
    if (flashSale && courier != 0) {
        auto city = c.db.row("SELECT delivery_fee, delivery_threshold FROM cities WHERE partner_id = ?",
                             {shop["id"].get<int64_t>()});
        fee = city ? centsOf(*city, "delivery_fee") : 0;
        freeFrom = city ? centsOf(*city, "delivery_threshold") : 0;
    }
    const bool newResident = flashSale && Users::isNew(c.db, c.userId());
    // Reaching the amount exactly is enough: 3000 cents of goods with a threshold of 3000 go free.
    // A threshold at the "never" mark fails whatever the subtotal.
    const bool free = !toHome || (freeFrom < neverFreeCents && subtotalCents >= freeFrom) || newResident;
    figures.feeCents = free ? 0 : fee;
    if (coupon) {
        const int64_t amount = centsOf(*coupon, "amount");
        // The coupon leaves at least one cent of the goods to pay: 800 off a subtotal of 500
        // becomes 499. The delivery fee is not reduced by it.
        figures.couponCents = amount < subtotalCents ? amount : subtotalCents - 1;
    }
    figures.totalCents = subtotalCents + figures.feeCents - figures.couponCents;
    return figures;
}

bool OrderFigures::agree(const MethodContext& c, const Figures& figures) {
    const auto fee = CartText::cents(c.request.text("delivery_fee", "0.00"));
    const auto coupon = CartText::cents(c.request.text("hongbaoAmount", "0.00"));
    const auto total = CartText::cents(c.request.text("price"));
    // A text that does not parse leaves an empty optional, which equals no number, so the figures
    // then disagree.
    return fee == figures.feeCents && coupon == figures.couponCents && total == figures.totalCents;
}

nlohmann::json OrderFigures::toJson(const Figures& figures) {
    return {{"delivery_fee", CartText::money(figures.feeCents)},
            {"hongbaoAmount", CartText::money(figures.couponCents)},
            {"price", CartText::money(figures.totalCents)}};
}

}  // namespace gw
