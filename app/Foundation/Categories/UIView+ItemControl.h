#pragma once

#include <string>

namespace ui {
class View;
}

// A control that acts on one item of a list (增加, 减少, 加入购物车) is read with the item it acts on:
// "增加 烟台红富士苹果 5斤装", so that a screen reader tells it apart from the same control of the item
// beside it. Without an item it is read by its action alone.
void rq_nameControlForItem(ui::View& control, const std::string& action, const std::string& item);
