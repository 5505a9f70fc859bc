#include "app/Goods/ZOPItemTitle.h"

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/views/Screen.h"

ui::Font ZOPItemTitleFont() {
    return ui::Font::system(15);
}

double ZOPItemTitleHeight(const std::string& title, unsigned lines) {
    ui::TextAttributes attributes;
    attributes.font = ZOPItemTitleFont();
    attributes.color = ZOPHouseStyle::bodyTextColor();
    return ceilToPoint(
        sizeWithMaxWidth(ui::AttributedString(title, attributes), ui::Screen::bounds().width() - 20, lines)
            .height);
}
