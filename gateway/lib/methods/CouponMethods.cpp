/*
 * Answers the resident's coupon calls. The three list calls share one path: cartOf turns the
 * posted cart into a shop and a subtotal, page runs the held coupons through the caller's filter,
 * and ten of them go out. Granting, by promotion code or from a shop's offer, inserts a
 * user_coupons row and reads it back through lastInsertId, so no other insert may come between
 * those two steps.
 */
#include "gateway/lib/methods/CouponMethods.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Catalog.h"
#include "gateway/lib/Coupons.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/MethodTable.h"

#include <algorithm>

namespace gw {
namespace {

constexpr int64_t pageSize = 10;

// shopId and subtotal mean something only when known is true; with known false they are plain
// zeros and must not be compared with a coupon's terms.
struct CartFacts {
    int64_t shopId = 0;
    int64_t subtotal = 0;
    bool known = false;
};

// Gives known = false when the cart text cannot be parsed, or when either its shop or its subtotal
// cannot be settled. Callers thus cannot tell a missing cart from an unreadable one by the facts
// alone.
CartFacts cartOf(MethodContext& c) {
    CartFacts facts;
    auto lines = CartText::parse(c.request.text("shoppingCart"));
    if (!lines) {
        return facts;
    }
    auto shop = CartText::shopOf(c.db, *lines);
    auto subtotal = CartText::subtotalCents(c.db, *lines);
    if (shop && subtotal) {
        facts = {*shop, *subtotal, true};
    }
    return facts;
}

// Three days in seconds, 259200, the unit of c.now and of a coupon's expire.
constexpr int64_t soon = 3 * 24 * 3600;

// A coupon whose expire equals c.now is still live. page applies this to the output of
// Coupons::toJson and the filters apply it to held rows, so both forms must keep status and
// expire.
bool live(const MethodContext& c, const nlohmann::json& h) {
    return h["status"] == 0 && h["expire"].get<int64_t>() >= c.now;
}

// One page of the held coupons that pass `keep`, as {"list", "total"}: "total" counts the coupons of the
// whole list that run out within three days, the number the coupon screens show as about to expire.
template <typename Keep>
Reply page(MethodContext& c, const CartFacts& cart, Keep keep) {
    std::vector<nlohmann::json> kept;
    for (const auto& h : Coupons::held(c)) {
        bool canUse = cart.known && Coupons::usable(c, h, cart.shopId, cart.subtotal);
        if (keep(h, canUse)) {
            kept.push_back(Coupons::toJson(c, h, canUse));
        }
    }
    // An offset outside the list is pulled back to its edge, which keeps the iterators below in
    // range. With 12 coupons kept, offset 10 gives items 10 and 11, offset 25 becomes 12 and gives
    // an empty list, and a negative offset becomes 0.
    int64_t offset = std::clamp<int64_t>(c.request.integer("offset"), 0, static_cast<int64_t>(kept.size()));
    int64_t end = std::min<int64_t>(offset + pageSize, static_cast<int64_t>(kept.size()));
    nlohmann::json list(std::vector<nlohmann::json>(kept.begin() + offset, kept.begin() + end));
    int64_t expiring = 0;
    for (const auto& coupon : kept) {
        // The conditional takes in the whole && expression, so each coupon adds 1 or 0. One that
        // expires exactly three days from now is not counted.
        expiring += live(c, coupon) && coupon["expire"].get<int64_t>() < c.now + soon ? 1 : 0;
    }
    return Reply::success({{"list", list}, {"total", expiring}});
}

Reply available(MethodContext& c) {
    // Without a cart every live coupon counts as available.
    CartFacts cart = cartOf(c);
    // Tests the raw text, not cart.known: a cart that was sent but could not be read makes every
    // canUse false, so this list is then empty and the unavailable one holds all coupons.
    bool anyCart = !c.request.text("shoppingCart").empty();
    return page(c, cart, [&](const nlohmann::json& h, bool canUse) { return anyCart ? canUse : live(c, h); });
}

Reply unavailable(MethodContext& c) {
    CartFacts cart = cartOf(c);
    bool anyCart = !c.request.text("shoppingCart").empty();
    return page(c, cart,
                [&](const nlohmann::json& h, bool canUse) { return anyCart ? !canUse : !live(c, h); });
}

// The filter ignores canUse, but the cart is still read because page passes canUse on to
// Coupons::toJson for each coupon listed.
Reply forOrder(MethodContext& c) {
    CartFacts cart = cartOf(c);
    return page(c, cart, [&](const nlohmann::json& h, bool) { return live(c, h); });
}

Reply proposed(MethodContext& c) {
    CartFacts cart = cartOf(c);
    if (!cart.known) {
        return Reply::success();
    }
    // Starting at -1 lets a usable coupon of amount 0 be proposed. The comparison is strict, so of
    // two equal amounts the one held first wins. With none usable the answer is null.
    std::optional<nlohmann::json> best;
    int64_t bestAmount = -1;
    for (const auto& h : Coupons::held(c)) {
        int64_t amount = CartText::cents(h["amount"].get<std::string>()).value_or(0);
        if (Coupons::usable(c, h, cart.shopId, cart.subtotal) && amount > bestAmount) {
            best = h;
            bestAmount = amount;
        }
    }
    return Reply::success(best ? Coupons::toJson(c, *best, true) : nlohmann::json(nullptr));
}

Reply promoCode(MethodContext& c) {
    const std::string code = c.request.text("code");
    auto row =
        code.empty() ? std::nullopt : c.db.row("SELECT coupon_ids FROM promo_codes WHERE code = ?", {code});
    if (!row) {
        return Reply::failure(ReplyCode::notFound, "兑换码无效");
    }
    if (c.db.integer("SELECT COUNT(*) FROM promo_uses WHERE code = ? AND user_id = ?", {code, c.userId()}) >
        0) {
        return Reply::failure(ReplyCode::badParameter, "您已兑换过该兑换码");
    }
    // The use is recorded before the coupons are granted, and the count above finds it when the
    // same resident sends the code again.
    c.db.run("INSERT INTO promo_uses (code, user_id) VALUES (?, ?)", {code, c.userId()});
    // Parsing without exceptions yields a discarded value for bad text. That is no array, so the
    // loop below runs over an empty one and nothing is granted.
    nlohmann::json ids = nlohmann::json::parse((*row)["coupon_ids"].get<std::string>(), nullptr, false);
    nlohmann::json granted = nlohmann::json::array();
    for (const auto& id : ids.is_array() ? ids : nlohmann::json::array()) {
        if (!id.is_number_integer()) {
            continue;
        }
        c.db.run("INSERT INTO user_coupons (user_id, coupon_id) VALUES (?, ?)",
                 {c.userId(), id.get<int64_t>()});
        if (auto h = Coupons::holding(c, c.db.lastInsertId())) {
            granted.push_back(Coupons::toJson(c, *h, true));
        }
    }
    return Reply::success(granted);
}

Reply shareOffer(MethodContext& c) {
    auto order = c.db.row("SELECT id, state FROM orders WHERE id = ? AND user_id = ?",
                          {c.request.integer("orderId"), c.userId()});
    if (!order) {
        return Reply::failure(ReplyCode::notFound, "订单不存在");
    }
    // An order not yet paid, or cancelled, has nothing to share; that is answered as a success
    // without a banner rather than as an error.
    if ((*order)["state"] == "unpay" || (*order)["state"] == "cancel") {
        return Reply::success();
    }
    nlohmann::json banner =
        Catalog::firstBanner(c, "hongbaoOffer", Catalog::cityOfCommunity(c, c.communityId()));
    if (banner.is_object()) {
        banner["title"] = "邻居们，红包来了";
        banner["sub_title"] = "下单即可使用";
    }
    return Reply::success(banner);
}

// Empty both when the shop is not found and when it has no hongbao member, so the two callers
// treat these cases alike.
std::optional<nlohmann::json> shopOffer(MethodContext& c) {
    auto shop = Catalog::partner(c, c.request.integer("partnerId"));
    if (!shop || !shop->contains("hongbao")) {
        return std::nullopt;
    }
    return (*shop)["hongbao"];
}

Reply partnerOffer(MethodContext& c) {
    auto offer = shopOffer(c);
    return Reply::success(offer ? *offer : nlohmann::json(nullptr));
}

Reply claimPartnerOffer(MethodContext& c) {
    auto offer = shopOffer(c);
    if (!offer) {
        return Reply::failure(ReplyCode::notFound, "该店铺暂无红包");
    }
    if ((*offer)["obtained"] == 1) {
        return Reply::failure(ReplyCode::badParameter, "您已领取过该红包");
    }
    c.db.run("INSERT INTO user_coupons (user_id, coupon_id) VALUES (?, ?)",
             {c.userId(), (*offer)["id"].get<int64_t>()});
    auto h = Coupons::holding(c, c.db.lastInsertId());
    return Reply{ReplyCode::ok, "领取成功", Coupons::toJson(c, *h, true)};
}

}  // namespace

void CouponMethods::registerIn(MethodTable& table) {
    table.add("zop.m.avHongbao", Access::signedIn, available);
    table.add("zop.m.unavHongbao", Access::signedIn, unavailable);
    table.add("zop.m.getHongbaoList", Access::signedIn, forOrder);
    table.add("zop.m.getDefaultHongbao", Access::signedIn, proposed);
    table.add("zop.u.promoCode", Access::signedIn, promoCode);
    table.add("zop.m.shareHongbao", Access::signedIn, shareOffer);
    // The offer may be looked at without signing in; claiming it writes a row under the user's id
    // and so needs a signed-in caller.
    table.add("zop.m.getPartnerHbInfo", Access::anyone, partnerOffer);
    table.add("zop.m.getPartnerHongbao", Access::signedIn, claimPartnerOffer);
}

}  // namespace gw
