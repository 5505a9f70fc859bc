/*
 * Works out the amounts and texts of the order confirmation from a cart entry, the chosen coupon
 * and the delivery choice. The functions keep no state, but the new-user test reads the signed-in
 * user from the shared settings, so the same entry can cost a different fee after a sign-in. Fee
 * and coupon deduction are worked out apart and handed to the total by the caller. The texts reuse
 * the same amounts, so what a row says and what the total adds up come from one calculation.
 */
#include "app/Checkout/ZOPPlaceOrderFigures.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPRetailerPromise.h"
#include "platform/ui/text/Font.h"

namespace {

// A free-delivery limit from here up is treated as out of reach, so the note names the fee alone:
// 100000 drops the second half of the note, 99999 still shows it.
constexpr double kNeverFreeThreshold = 100000.0;

// Fills a single placeholder; a pattern with two needs a second pass over the result, as
// deliveryNote does.
std::string withText(const std::string& pattern, const std::string& text) {
    return ZOPPlaceOrderFigures::filled(pattern, {text});
}

ui::TextAttributes run(const ui::Font& font, const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = font;
    attributes.color = color;
    return attributes;
}

ui::Color orange() {
    return theme::priceOrange();
}

double endMoney(const ZOPPartner& partner) {
    return moneyFloatValue(ZOPResidentState::delivery_end_money(partner));
}

}  // namespace

std::string ZOPPlaceOrderFigures::filled(std::string pattern, const std::vector<std::string>& values) {
    return stringWithValues(std::move(pattern), values);
}

// A missing user counts as new, so a visitor sees the free delivery before signing in; the answer
// turns false once a user with a nonzero has_pay is present.
bool ZOPPlaceOrderFigures::isNewUserFlashSale(const ZOPShopCarPartner& entry) {
    if (!entry.partner() || entry.partner()->vuz == 0) return false;
    const auto user = ZOPSettings::sharedInstance().currentUser();
    return !user || user->has_pay == 0;
}

// The partner test comes last but still protects the dereference in the return below;
// isNewUserFlashSale checks for a null partner itself and may run before it.
double ZOPPlaceOrderFigures::deliveryFee(std::int64_t tohome, const ZOPShopCarPartner& entry) {
    // Nothing left to order (the server took every line out) costs nothing to deliver either.
    if (tohome == 0 || entry.quantity() == 0 || entry.freeDelivery() || isNewUserFlashSale(entry) ||
        !entry.partner())
        return 0.0;
    return moneyFloatValue(ZOPResidentState::delivery_fee(*entry.partner()));
}

double ZOPPlaceOrderFigures::couponAmount(const std::optional<ZOPHongBao>& hongbao, double subtotal) {
    if (!hongbao) return 0.0;
    const double amount = moneyFloatValue(hongbao->amount);
    // The comparison is strict, so a coupon equal to the subtotal is capped too: 10 off 10 deducts
    // 9.99 and leaves 0.01 for the goods, while 8 off 10 deducts the full 8.
    return amount < subtotal ? amount : moneyFloatValue(subtotal - 0.01);
}

// The deduction was capped against the goods alone, so the fee stays payable in full: subtotal 10,
// fee 5 and a coupon of 12 give 10 + 5 - 9.99 = 5.01.
double ZOPPlaceOrderFigures::total(double subtotal, double deliveryFee, double couponAmount) {
    return moneyFloatValue(subtotal + deliveryFee - couponAmount);
}

// Compares the goods' price only, without fee or coupon: a minimum of 20 and a price of 15 give 5.
// The result is negative once the minimum is passed, so it is shown only while canDelivery() is
// false.
double ZOPPlaceOrderFigures::shortOfMinimum(const ZOPShopCarPartner& entry) {
    const double minimum = entry.partner() ? moneyFloatValue(entry.partner()->delivery_begin_money) : 0.0;
    return moneyFloatValue(minimum - entry.price());
}

double ZOPPlaceOrderFigures::shortOfFreeDelivery(const ZOPShopCarPartner& entry) {
    return moneyFloatValue((entry.partner() ? endMoney(*entry.partner()) : 0.0) - entry.price());
}

std::string ZOPPlaceOrderFigures::deliveryNote(std::int64_t tohome, const ZOPShopCarPartner& entry) {
    if (tohome == 0) return kInShopNote;
    if (!entry.partner()) return texts::freeDeliveryNote;
    const ZOPPartner& partner = *entry.partner();
    const double limit = endMoney(partner);
    // A limit of 0 or less means free from the first unit. It has to be sorted out before the
    // texts below, which would otherwise name a fee and a limit of 0.
    if (limit <= 0) return texts::freeDeliveryNote;
    const std::string fee = moneyString(ZOPResidentState::delivery_fee(partner));
    if (limit >= kNeverFreeThreshold) return withText(kFeeNote, fee);
    // Two passes: the inner one puts the fee into the first "%@" and the outer one the limit into
    // the "%@" that is left, so the order of the nesting decides which amount goes where.
    return withText(withText(kFeeAndFreeNote, fee),
                    moneyString(ZOPResidentState::delivery_end_money(partner)));
}

// Without a chosen address this is false, so a flash-sale entry is treated as having a selectable
// time until an address arrives.
bool ZOPPlaceOrderFigures::courierDelivers(const ZOPShopCarPartner& entry,
                                           const std::optional<ZOPExpress>& express) {
    return entry.partner() && entry.partner()->vuz != 0 && express && express->poiInfo.is_express != 0;
}

std::string ZOPPlaceOrderFigures::deliveryTimeText(const ZOPShopCarPartner& entry,
                                                   const std::optional<ZOPExpress>& express,
                                                   std::int64_t expecttime, std::int64_t expectEndTime,
                                                   bool& fixed) {
    fixed = false;
    // The partner store is tested before the courier, in the same order as
    // ZOPPlaceOrderPlacing::expectWindow; changing one alone would show a time other than the one
    // sent.
    if (entry.partner() && entry.partner()->partner_type == 1) {
        fixed = true;
        return ZOPRetailerPromise::text();
    }
    if (courierDelivers(entry, express)) {
        fixed = true;
        // The goods promise their day; without goods there is none to promise.
        const auto& lines = entry.shopCarTeams();
        // The first line in the map's order speaks for all the others. `fixed` is already true
        // here, so an empty text still leaves the row closed to taps.
        if (entry.quantity() == 0 || lines.empty() || !lines.begin()->second->team()) return "";
        return withText(texts::expectedArrival, LWDateUtil::dateStringWithSeconds(
                                                    lines.begin()->second->team()->end_time, "yyyy-MM-dd"));
    }
    // A start of 0 means no slot is chosen yet; the row then stays empty but open to taps.
    if (expecttime != 0) {
        return LWDateUtil::dateStringMDHMWithSeconds(expecttime) + "~" +
               LWDateUtil::dateStringHMWithSeconds(expectEndTime);
    }
    return "";
}

// The cases exclude each other: a new flash-sale user, a deliverable entry still short of free
// delivery, an entry below the minimum, and last an entry that already has free delivery, which
// gets an empty text.
ui::AttributedString ZOPPlaceOrderFigures::tipText(const ZOPShopCarPartner& entry) {
    const auto dark = run(theme::font(14), theme::darkText());
    if (entry.partner() && entry.partner()->vuz != 0 && isNewUserFlashSale(entry)) {
        return ui::AttributedString(texts::newResidentFreeDelivery, dark);
    }
    const auto money = theme::priceFont(14);
    if (entry.canDelivery() && !entry.freeDelivery()) {
        ui::AttributedString text(texts::stillShort, dark);
        text.append(ui::AttributedString(moneyMarkFloat(shortOfFreeDelivery(entry)), run(money, orange())));
        text.append(ui::AttributedString(texts::freeDelivery, dark));
        return text;
    }
    if (!entry.canDelivery()) {
        // The minimum is printed as the partner holds it, while the shortfall after it is
        // calculated and formatted as money: a minimum of "20" at a price of 15 reads "满¥20起送,"
        // followed by a shortfall of 5.
        const std::string minimum = entry.partner() ? entry.partner()->delivery_begin_money : "";
        ui::AttributedString text(withText("满¥%@起送,", minimum), run(money, theme::darkText()));
        text.append(ui::AttributedString(texts::shortOf + moneyMarkFloat(shortOfMinimum(entry)),
                                         run(money, orange())));
        return text;
    }
    return ui::AttributedString("");
}

// Tells two empty cases apart: no coupon to be had, and one available but not used. The amount
// shown is the capped deduction, not the coupon's face value.
std::string ZOPPlaceOrderFigures::couponText(bool hasHongbao, const std::optional<ZOPHongBao>& hongbao,
                                             double subtotal) {
    if (!hasHongbao) return kNoCouponAvailable;
    if (!hongbao) return kNoCoupon;
    return "-" + moneyMarkFloat(couponAmount(hongbao, subtotal));
}

std::string ZOPPlaceOrderFigures::feeText(double deliveryFee) {
    return deliveryFee > 0 ? moneyMarkFloat(deliveryFee) : std::string(texts::free);
}
