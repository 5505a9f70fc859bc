/*
 * Keeps the order strongly but the delegate weakly, so actionDelegate gives null without an order
 * or once the delegate is gone.
 */
#include "app/Orders/ZOPOrderBaseCell.h"

#include "app/Model/ZOPOrder.h"

ZOPOrderBaseCell::ZOPOrderBaseCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void ZOPOrderBaseCell::setOrder(std::shared_ptr<ZOPOrder> order) {
    order_ = std::move(order);
}

std::shared_ptr<ZOPOrderCellDelegate> ZOPOrderBaseCell::actionDelegate() const {
    return order_ ? delegate_.lock() : nullptr;
}
