/*
 * Styles a label as a small bordered tag and refits its width whenever setText is called, leaving
 * the height to the owner.
 */
#include "app/Foundation/Widgets/ZOPCoinLabel.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"

namespace {

const ui::Color kTagOrange = theme::priceOrange();

}  // namespace

ZOPCoinLabel::ZOPCoinLabel() : ZOPCoinLabel(ui::Rect()) {}

ZOPCoinLabel::ZOPCoinLabel(const ui::Rect& frame) : ui::Label(frame) {
    layer().setCornerRadius(2);
    layer().setMasksToBounds(true);
    layer().setBorderWidth(0.5);
    layer().setBorderColor(kTagOrange);
    setFont(theme::font(9));
    setTextColor(kTagOrange);
    setTextAlignment(ui::TextAlignment::Center);
}

void ZOPCoinLabel::setText(const std::string& text) {
    ui::Label::setText(text);
    // Measured with the font set at this moment. A text 20 points wide gives a tag of 26; an empty
    // one leaves 6.
    const double textWidth = text.empty() ? 0.0 : font().widthOfText(text);
    ::setWidth(*this, textWidth + kPadding);
}
