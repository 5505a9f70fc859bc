#pragma once

#include <cstdint>

class ZOPOrder;

// The state codes of ZOPOrder::orderState().
enum ZOPOrderStateCode : std::int64_t {
    kOrderUnpay = 0,
    kOrderPay = 1,
    kOrderDelivering = 2,
    kOrderDelivering2 = 3,
    kOrderDelivered = 4,
    kOrderConsume = 5,
    kOrderCancel = 6,
    kOrderRefundreq = 7,
    kOrderRefunddeny = 8,
    kOrderRefunding = 9,
    kOrderRefunded = 10,
    kOrderUserappraised = 11,
    kOrderArbitrating = 12,
    kOrderReplenishing = 13,
    kOrderOtherState = 14,
};

// What kind of order an order is. The order rows, screens and actions decide by these facts alone, so each
// rule reads the order's fields in one place. The facts overlap: a group buy is a flash-sale order, every
// flash-sale order is a to-home order, an outside retailer's order is a to-home order of an ordinary shop.
struct ZOPOrderKind {
    bool flashSale = false;        // from the platform's own flash-sale shop (`vuz` non-zero)
    bool groupBuy = false;         // a neighbour group buy of the flash sale (`groupbuy_id` non-zero)
    bool toHome = false;           // delivered or served at the door (`tohome` "Y")
    bool atShop = false;           // used at the shop with a consumption code (`tohome` "N")
    bool outsideRetailer = false;  // from an outside retailer (the shop's `partner_type` 1)
    bool followUp = false;         // a follow-up order that restocks another (`isReplenish`)
    bool byCourier = false;        // sent by courier, so it has a parcel to follow (`is_express` non-zero)

    static ZOPOrderKind of(const ZOPOrder& order);
};
