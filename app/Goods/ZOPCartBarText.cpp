/*
 * Picks the cart bar's wording from the cart entry, the shop's figures and the resident, and
 * returns it either as plain text or as styled runs. make() first splits on whether the entry can
 * be delivered, then tests the cases in a fixed order where the first match returns. Styled texts
 * go through the Runs builder, which pairs each kind of word or amount with its font from the
 * Style and a fixed theme colour.
 */
#include "app/Goods/ZOPCartBarText.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPUser.h"
#include "platform/ui/views/Screen.h"

namespace {

// A free-delivery threshold at or above this counts as none offered, so the bar states the fee
// instead of an unreachable shortfall.
constexpr double kNoFreeDelivery = 100000.0;
// A threshold below this is treated as zero, meaning delivery is free from the start; 0.01 itself
// still counts as a threshold.
constexpr double kNoThreshold = 0.01;
// The second line's lead before the fee.
constexpr const char* kFeeLine = "\n配送费";

// Builds the runs of one text.
class Runs {
  public:
    explicit Runs(const ZOPCartBarText::Style& style) : style_(style) {}
    Runs& word(const std::string& text) { return add(text, style_.word, theme::darkText()); }
    Runs& amount(const std::string& text) { return add(text, style_.amount, theme::priceOrange()); }
    Runs& secondWord(const std::string& text) { return add(text, style_.secondWord, theme::greyText()); }
    Runs& fee(const std::string& text) { return add(text, style_.fee, theme::priceOrange()); }
    ZOPCartBarText done() const {
        ZOPCartBarText text;
        text.attributed = text_;
        return text;
    }

  private:
    Runs& add(const std::string& text, const ui::Font& font, const ui::Color& color) {
        ui::TextAttributes attributes;
        attributes.font = font;
        attributes.color = color;
        text_.append(ui::AttributedString(text, attributes));
        return *this;
    }

    // Held by reference, so the style must outlive the builder; each builder here lives only
    // within make().
    const ZOPCartBarText::Style& style_;
    ui::AttributedString text_;
};

ZOPCartBarText plainText(const std::string& text) {
    ZOPCartBarText result;
    result.plain = text;
    return result;
}

}  // namespace

ZOPCartBarText::Style ZOPCartBarText::itemPageStyle() {
    const bool wide = ui::Screen::bounds().width() > 320;
    return {theme::font(wide ? 14 : 12), theme::priceFont(wide ? 16 : 14), theme::font(11),
            theme::priceFont(12), true};
}

ZOPCartBarText::Style ZOPCartBarText::shopPageStyle() {
    return {theme::font(14), theme::priceFont(16), theme::font(11), theme::priceFont(12), false};
}

ZOPCartBarText ZOPCartBarText::make(const ZOPShopCarPartner& entry, const ZOPPartner& shop,
                                    const std::optional<ZOPUser>& user, const Style& style) {
    const double price = entry.price();
    const double begin = moneyFloatValue(shop.delivery_begin_money);
    const double end = moneyFloatValue(ZOPResidentState::delivery_end_money(shop));
    const std::string fee = moneyMarkFloat(moneyFloatValue(ZOPResidentState::delivery_fee(shop)));
    // A signed-out resident is never new here: the user is tested before has_pay is read.
    const bool newResident = style.newUserRows && shop.vuz != 0 && user && user->has_pay == 0;
    const bool canDelivery = entry.canDelivery();
    const bool freeDelivery = entry.freeDelivery();

    if (canDelivery) {
        if (freeDelivery) return plainText(texts::freeDelivery);
        if (end >= kNoFreeDelivery) return Runs(style).word(texts::deliveryFee).amount(fee).done();
        if (newResident) return plainText("新用户免配送费");
        // With a threshold of 30 and a cart of 18.5, the first line asks for 11.5 more and the
        // second gives the fee that applies until then.
        return Runs(style)
            .word(texts::shortOf)
            .amount(moneyMarkFloat(end - price))
            .word(texts::freeDelivery)
            .secondWord(kFeeLine)
            .fee(fee)
            .done();
    }
    // Below the minimum order the shortfall comes first: a minimum of 20 and a cart of 12 leave 8.
    // The second line then says what delivery will cost.
    Runs missing(style);
    missing.word(texts::shortOf).amount(moneyMarkFloat(begin - price)).word(texts::minimumSuffix);
    if (end < kNoThreshold || freeDelivery) return missing.secondWord("\n免配送费").done();
    if (newResident) return missing.secondWord("\n新用户免配送费").done();
    return missing.secondWord(kFeeLine).fee(fee).done();
}
