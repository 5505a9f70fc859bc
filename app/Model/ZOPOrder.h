#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;
class ZOPExpress;
class ZOPOrderDetail;
class ZOPPartner;

inline constexpr const char* kZOPOrderStateChangeNotify = "ZOPOrderStateChangeNotify";
// An order was paid without the screen that shows it knowing: a payment the gateway heard of late. The
// screens showing orders read them again.
inline constexpr const char* kZOPOrderPaidLateNotify = "ZOPOrderPaidLateNotify";

// An order. Its server state word becomes a state code and the short (lists) and long (detail page) texts;
// `order_md5_16` is the order number shown to residents.
class ZOPOrder : public ZOPBaseModel<ZOPOrder> {
  public:
    std::int64_t id = 0;
    std::string order_md5;
    std::string rawPrice;
    std::string score;
    std::string coupon;
    std::string scorereturn;
    std::string rawRefund_amount;
    std::string delivery_fee;
    std::string hongbao_amount;
    std::string rawTohome;
    std::int64_t vuz = 0;
    std::int64_t is_express = 0;
    std::int64_t groupbuy_id = 0;
    std::int64_t setting_id = 0;
    std::string state;
    std::int64_t hasdistribution = 0;
    std::string refund_reason;
    std::int64_t expire_time = 0;
    std::int64_t create_time = 0;
    std::int64_t pay_time = 0;
    std::int64_t cancel_time = 0;
    std::int64_t consume_time = 0;
    std::int64_t delivering_time = 0;
    std::int64_t expect_time = 0;
    std::int64_t expect_end_time = 0;
    std::int64_t delivering2_time = 0;
    std::int64_t delivered_time = 0;
    std::int64_t refundreq_time = 0;
    std::int64_t refunddeny_time = 0;
    std::int64_t arbitrating_time = 0;
    std::int64_t refunding_time = 0;
    std::int64_t refunded_time = 0;
    std::int64_t user_complain_time = 0;
    std::string service_mobile;
    std::string peisong_shijian;
    std::int64_t shareHongBao = 0;
    std::string hongbaoText;
    std::string hongbaoImage;
    std::string order_message;
    std::shared_ptr<ZOPBanner> payokbanner;
    std::shared_ptr<ZOPOrder> rawReplenish_order;
    bool isReplenish = false;
    std::shared_ptr<ZOPExpress> express;
    std::shared_ptr<ZOPPartner> partner;
    std::vector<std::shared_ptr<ZOPOrderDetail>> orderdetails;

    // Prices in the short money form.
    std::string price() const;
    // "¥" and the price; "¥" alone when the answer carried no price.
    std::string priceWithSign() const;
    std::string refund_amount() const;
    // "Y" for a flash-sale order, else the stored word.
    std::string tohome() const;
    // The follow-up order, marked as such and given this order's address when it has none of its own.
    std::shared_ptr<ZOPOrder> replenish_order() const;
    // State code and the short (lists) and long (detail page) texts, computed from `state` on each read. The
    // one judge of an order's state: the detail's progress row lights its steps by the same code, so an order
    // reads alike in the list and on its detail.
    std::int64_t orderState() const;
    std::string orderStr() const;
    std::string orderDetailStr() const;
    // The order number shown to residents.
    std::string order_md5_16() const;
    static std::string order_md5_16WithOrderMd5(const std::string& md5);
    // Sets `state` and tells every screen showing orders ("ZOPOrderStateChangeNotify").
    void zop_setState(const std::string& newState);

    // Members read through a getter of the JSON name are stored under raw names.
    QV_JSON_FIELDS(id, order_md5, QV_JSON_KEY(rawPrice, "price"), score, coupon, scorereturn,
                   QV_JSON_KEY(rawRefund_amount, "refund_amount"), delivery_fee, hongbao_amount,
                   QV_JSON_KEY(rawTohome, "tohome"), vuz, is_express, groupbuy_id, setting_id, state,
                   hasdistribution, refund_reason, expire_time, create_time, pay_time, cancel_time,
                   consume_time, delivering_time, expect_time, expect_end_time, delivering2_time,
                   delivered_time, refundreq_time, refunddeny_time, arbitrating_time, refunding_time,
                   refunded_time, user_complain_time, service_mobile, peisong_shijian, shareHongBao,
                   hongbaoText, hongbaoImage, order_message, payokbanner,
                   QV_JSON_KEY(rawReplenish_order, "replenish_order"), isReplenish, express, partner,
                   orderdetails)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPPartner.h"
