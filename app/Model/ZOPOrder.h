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
    std::string refund_amount() const;
    // "Y" for a flash-sale order, else the stored word.
    std::string tohome() const;
    // The follow-up order, marked as such and given this order's address when it has none of its own.
    std::shared_ptr<ZOPOrder> replenish_order() const;
    // State code and the short (lists) and long (detail page) texts, computed from `state` on each read.
    std::int64_t orderState() const;
    std::string orderStr() const;
    std::string orderDetailStr() const;
    // The order number shown to residents.
    std::string order_md5_16() const;
    static std::string order_md5_16WithOrderMd5(const std::string& md5);
    // Sets `state` and tells every screen showing orders ("ZOPOrderStateChangeNotify").
    void zop_setState(const std::string& newState);

    // Members read through a getter of the JSON name are stored under raw names.
    template <class QvModel, class QvVisitor>
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) {
        visit("id", model.id);
        visit("order_md5", model.order_md5);
        visit("price", model.rawPrice);
        visit("score", model.score);
        visit("coupon", model.coupon);
        visit("scorereturn", model.scorereturn);
        visit("refund_amount", model.rawRefund_amount);
        visit("delivery_fee", model.delivery_fee);
        visit("hongbao_amount", model.hongbao_amount);
        visit("tohome", model.rawTohome);
        visit("vuz", model.vuz);
        visit("is_express", model.is_express);
        visit("groupbuy_id", model.groupbuy_id);
        visit("setting_id", model.setting_id);
        visit("state", model.state);
        visit("hasdistribution", model.hasdistribution);
        visit("refund_reason", model.refund_reason);
        visit("expire_time", model.expire_time);
        visit("create_time", model.create_time);
        visit("pay_time", model.pay_time);
        visit("cancel_time", model.cancel_time);
        visit("consume_time", model.consume_time);
        visit("delivering_time", model.delivering_time);
        visit("expect_time", model.expect_time);
        visit("expect_end_time", model.expect_end_time);
        visit("delivering2_time", model.delivering2_time);
        visit("delivered_time", model.delivered_time);
        visit("refundreq_time", model.refundreq_time);
        visit("refunddeny_time", model.refunddeny_time);
        visit("arbitrating_time", model.arbitrating_time);
        visit("refunding_time", model.refunding_time);
        visit("refunded_time", model.refunded_time);
        visit("user_complain_time", model.user_complain_time);
        visit("service_mobile", model.service_mobile);
        visit("peisong_shijian", model.peisong_shijian);
        visit("shareHongBao", model.shareHongBao);
        visit("hongbaoText", model.hongbaoText);
        visit("hongbaoImage", model.hongbaoImage);
        visit("order_message", model.order_message);
        visit("payokbanner", model.payokbanner);
        visit("replenish_order", model.rawReplenish_order);
        visit("isReplenish", model.isReplenish);
        visit("express", model.express);
        visit("partner", model.partner);
        visit("orderdetails", model.orderdetails);
    }
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPPartner.h"
