#pragma once

#include <optional>
#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"

class ZOPPartner;
class ZOPShopCarPartner;
class ZOPUser;

// What a shop's cart still lacks for delivery, as the goods pages' cart bars say it: "免配送费", the fee,
// what is missing to the free-delivery threshold or to the minimum order, and the new resident's free
// delivery of the flash-sale shop. The amounts are the shop's figures that apply at the current point, read
// in double precision. Plain texts carry no attributes; the others are runs of four styles.
class ZOPCartBarText {
  public:
    struct Style {
        ui::Font word;            // A: "差", "起送", "配送费" of the first line
        ui::Font amount;          // B: the amount of the first line
        ui::Font secondWord;      // C: the words of the second line
        ui::Font fee;             // D: the fee of the second line
        bool newUserRows = true;  // the flash-sale shop's new-resident texts
    };

    // The item page's style: words 14 and amounts "HelveticaNeue" 16 when the screen is wider than 320
    // points, else 12 and 14; second line 11, its fee "HelveticaNeue" 12.
    static Style itemPageStyle();
    // The shop page's style: words 14, amounts "HelveticaNeue" 16, whatever the screen; second line 11, its
    // fee "HelveticaNeue" 12; no new-resident texts.
    static Style shopPageStyle();

    // Exactly one of the two is set.
    std::optional<std::string> plain;
    std::optional<ui::AttributedString> attributed;

    // The text for the shop's cart entry and the resident (none when signed out).
    static ZOPCartBarText make(const ZOPShopCarPartner& entry, const ZOPPartner& shop,
                               const std::optional<ZOPUser>& user, const Style& style);
};
