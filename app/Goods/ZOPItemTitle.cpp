/*
 * Measures how high an item's title stands when wrapped to the screen's width less 20 points and
 * held to a number of lines, rounded up to a point. The result fits only a label that uses
 * ZOPItemTitleFont() and that same width.
 */
#include "app/Goods/ZOPItemTitle.h"

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

ui::Font ZOPItemTitleFont() {
    return theme::font(15);
}

double ZOPItemTitleHeight(const std::string& title, unsigned lines) {
    ui::TextAttributes attributes;
    attributes.font = ZOPItemTitleFont();
    attributes.color = theme::darkText();
    return ceilToPoint(
        sizeWithMaxWidth(ui::AttributedString(title, attributes), ui::Screen::bounds().width() - 20, lines)
            .height);
}
