/*
 * Spreads three step pictures over the screen width at construction, joins them with two lines,
 * and later turns an order's state into the number of steps reached, or nullopt for states without
 * a place here.
 */
#include "app/Orders/ZOPOrderTohomeStateCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

ZOPOrderTohomeStateCell::ZOPOrderTohomeStateCell(Style style, std::string reuseIdentifier)
    : ZOPOrderStepsCell(style, std::move(reuseIdentifier), {texts::accepted, "服务中", texts::received}) {
    const double w = ui::Screen::bounds().width();
    auto& first = stepImage(1);
    setTop(first, 15);
    setLeft(first, 50);
    setTop(stepImage(2), top(first));
    setCenterX(stepImage(2), w / 2);
    setTop(stepImage(3), top(first));
    setRight(stepImage(3), w - 50);
    // A line keeps 4 points clear at both ends. On a 320-point screen with 20-point pictures, the
    // first ends at 70 and the second begins at 150, so a line is 72 wide.
    const double lineWidth = (left(stepImage(2)) - right(first)) - 8;
    for (std::size_t i = 1; i <= 2; ++i) {
        auto& line = this->line(i);
        setLeft(line, right(stepImage(i)) + 4);
        setWidth(line, lineWidth);
        setCenterY(line, centerY(stepImage(i)));
    }
    placeTitles();
}

std::optional<std::size_t> ZOPOrderTohomeStateCell::reachedSteps(const ZOPOrder& order) const {
    switch (order.orderState()) {
        case kOrderPay:
            return 0;
        case kOrderDelivering:
            // One state covers two steps here: a delivering2_time of 1 or more counts the second
            // as reached.
            return order.delivering2_time >= 1 ? 2 : 1;
        case kOrderDelivered:
        case kOrderUserappraised:
            return 3;
        default:
            return std::nullopt;
    }
}
