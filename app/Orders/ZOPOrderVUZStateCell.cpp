/*
 * Chains four step pictures and three lines from left to right at construction, and later turns an
 * order's state into a count of 1 to 4 steps, or nullopt for other states.
 */
#include "app/Orders/ZOPOrderVUZStateCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

ZOPOrderVUZStateCell::ZOPOrderVUZStateCell(Style style, std::string reuseIdentifier)
    : ZOPOrderStepsCell(style, std::move(reuseIdentifier),
                        {texts::accepted, texts::preparing, texts::delivering, texts::received}) {
    const double w = ui::Screen::bounds().width();
    auto& first = stepImage(1);
    // Two margins of 25, four pictures and six gaps of 4 come off the width, and three lines share
    // the rest: 320 points with 21-point pictures give (320 - 50 - 84 - 24) / 3 = 54.
    const double lineWidth = ceilToPoint((w - 50 - 4 * width(first) - 24) / 3);
    setTop(first, 15);
    setLeft(first, 25);
    // Line i is placed from picture i, and picture i + 1 from line i, so the steps must run in
    // this order.
    for (std::size_t i = 1; i <= 3; ++i) {
        auto& line = this->line(i);
        setLeft(line, right(stepImage(i)) + 4);
        setWidth(line, lineWidth);
        setCenterY(line, centerY(first));
        setTop(stepImage(i + 1), top(first));
        setLeft(stepImage(i + 1), right(line) + 4);
    }
    placeTitles();
}

std::optional<std::size_t> ZOPOrderVUZStateCell::reachedSteps(const ZOPOrder& order) const {
    switch (order.orderState()) {
        case kOrderPay:
            return 1;
        case kOrderDelivering:
            return 2;
        case kOrderDelivering2:
        case kOrderReplenishing:
            return 3;
        case kOrderDelivered:
        case kOrderUserappraised:
            return 4;
        default:
            return std::nullopt;
    }
}
