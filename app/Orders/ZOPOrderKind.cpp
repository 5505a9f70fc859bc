/*
 * Turns an order's raw fields into the flags that the cells and action tables test.
 */
#include "app/Orders/ZOPOrderKind.h"

#include "app/Model/ZOPOrder.h"

ZOPOrderKind ZOPOrderKind::of(const ZOPOrder& order) {
    ZOPOrderKind kind;
    kind.flashSale = order.vuz != 0;
    kind.groupBuy = kind.flashSale && order.groupbuy_id != 0;
    const std::string tohome = order.tohome();
    kind.toHome = tohome == "Y";
    // Any value but "Y" or "N" leaves both flags false.
    kind.atShop = tohome == "N";
    kind.outsideRetailer = order.partner && order.partner->partner_type == 1;
    kind.followUp = order.isReplenish;
    kind.byCourier = order.is_express != 0;
    return kind;
}
