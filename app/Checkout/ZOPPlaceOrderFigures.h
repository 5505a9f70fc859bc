#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/ui/text/AttributedString.h"

class ZOPShopCarPartner;

// The amounts and texts of the order confirmation, from the entry, the coupon and the resident's choices.
// Money is read in double precision throughout.
class ZOPPlaceOrderFigures {
  public:
    static constexpr const char* kFeeNote = "备注说明：配送费¥%@";
    static constexpr const char* kFeeAndFreeNote = "备注说明：配送费¥%@，满¥%@免配送费";
    static constexpr const char* kInShopNote = "备注说明：线上支付，领取消费码，到店使用";
    static constexpr const char* kNoCoupon = "不使用红包";
    static constexpr const char* kNoCouponAvailable = "暂无可用红包";

    // The pattern with each "%@" replaced by the next value, in order (a value is never searched again).
    static std::string filled(std::string pattern, const std::vector<std::string>& values);
    // The flash-sale shop's first order of a resident who never paid (no user counts as one).
    static bool isNewUserFlashSale(const ZOPShopCarPartner& entry);
    // 0 for goods used in the shop, an entry without units, a free delivery or the flash-sale new user;
    // else the shop's fee.
    static double deliveryFee(std::int64_t tohome, const ZOPShopCarPartner& entry);
    // The coupon's amount, or the subtotal less a cent when the coupon would reach it; 0 without a coupon.
    static double couponAmount(const std::optional<ZOPHongBao>& hongbao, double subtotal);
    static double total(double subtotal, double deliveryFee, double couponAmount);
    // What the subtotal lacks for the shop's minimum / free delivery.
    static double shortOfMinimum(const ZOPShopCarPartner& entry);
    static double shortOfFreeDelivery(const ZOPShopCarPartner& entry);

    // "备注说明：…" of the delivery-mode row.
    static std::string deliveryNote(std::int64_t tohome, const ZOPShopCarPartner& entry);
    // The delivery-time row's value; `fixed` is set when the row takes no taps.
    static std::string deliveryTimeText(const ZOPShopCarPartner& entry,
                                        const std::optional<ZOPExpress>& express, std::int64_t expecttime,
                                        std::int64_t expectEndTime, bool& fixed);
    // Whether the chosen address lies in the courier cover and the shop is the flash-sale shop.
    static bool courierDelivers(const ZOPShopCarPartner& entry, const std::optional<ZOPExpress>& express);
    // The delivery-tip row's text.
    static ui::AttributedString tipText(const ZOPShopCarPartner& entry);
    // The coupon row's value.
    static std::string couponText(bool hasHongbao, const std::optional<ZOPHongBao>& hongbao, double subtotal);
    static std::string feeText(double deliveryFee);
};
