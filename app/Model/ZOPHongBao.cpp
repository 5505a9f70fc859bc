/*
 * Derives a coupon's label, state and flags from its stored fields, turning to the attached shop
 * where the coupon has no title or cartable flag of its own.
 */
#include "app/Model/ZOPHongBao.h"

#include "app/Model/ZOPPartner.h"
#include "platform/core/RunLoop.h"

std::string ZOPHongBao::typeStr() const {
    if (!title.empty()) return title;
    if (partner && !partner->title.empty()) return partner->title;
    switch (type) {
        case 1:
            return "特卖到家红包";
        case 2:
            return "邻家好店红包";
        case 3:
            return "全场通用红包";
        default:
            return "";
    }
}

std::int64_t ZOPHongBao::cartable() const {
    // Zero counts as unset, so a coupon's own 0 cannot override a nonzero flag of its shop.
    if (rawCartable != 0) return rawCartable;
    return partner ? partner->cartable : 0;
}

std::int64_t ZOPHongBao::status() const {
    // Expiry is judged on the device clock; the server clock offset does not apply to coupons.
    const double now = core::RunLoop::main().epochSeconds();
    // With expire 1000, raw status 0 stays 0 at 1000.0 and becomes 2 at 1000.5; raw status 1 stays
    // 1.
    if (now > static_cast<double>(expire) && rawStatus == 0) return 2;
    return rawStatus;
}

std::int64_t ZOPHongBao::isNewUser() const {
    return from == "user" ? 1 : 0;
}
