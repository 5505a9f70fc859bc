#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class ZOPShopCarPartner;

// The cart's per-shop pieces, built anew for every request of the table: the header with the shop's name
// (and its check in edit mode), the footer with the subtotal and "结算", and the delivery tip row.
class ZOPShopCarSectionViews {
  public:
    static constexpr const char* kSubtotalTitle = "小计:  ";
    static constexpr const char* kFreeDeliveryNote = " （免配送费）";
    static constexpr const char* kFeeNotIncludedNote = " （不含配送费）";
    static constexpr const char* kPayTitle = "结算";
    static constexpr double kHeaderHeight = 34.0;
    static constexpr double kFooterHeight = 50.0;
    static constexpr double kTipHeight = 40.0;

    struct Header {
        std::shared_ptr<ui::View> view;
        std::shared_ptr<ui::View> strip;
        std::shared_ptr<ui::Button> check;
    };
    struct Footer {
        std::shared_ptr<ui::View> view;
        std::shared_ptr<ui::Label> money;
        std::shared_ptr<ui::Button> pay;
    };

    // Whether the flash-sale shop's first order of a new resident applies: a signed-in user who never paid.
    static bool isNewUserFlashSale(const ZOPShopCarPartner& entry);

    // The header of a section: a tap anywhere calls `onTap`, the check button `onCheck`.
    static Header header(const ZOPShopCarPartner& entry, bool editing, bool checked,
                         std::function<void()> onTap, std::function<void()> onCheck);
    // The footer: "结算" enabled when the minimum is reached outside edit mode; `onPay` on its tap.
    static Footer footer(const ZOPShopCarPartner& entry, bool editing, std::function<void()> onPay);
    // "小计:  ¥20.00 （不含配送费）".
    static ui::AttributedString subtotalText(const ZOPShopCarPartner& entry);
    // "还差¥7.50起送" / "还差¥10.00免配送费", or the new-user text.
    static ui::AttributedString tipText(const ZOPShopCarPartner& entry);
    // The tip row, without reuse.
    static std::shared_ptr<ui::TableViewCell> tipCell(const ZOPShopCarPartner& entry);
};
