#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"
#include "app/Model/ZOPCity.h"
#include "platform/services/Coordinate.h"

class ZOPCategory;
class ZOPHongBao;
class ZOPTeam;

inline constexpr const char* kVUZPartnerExpressStatusChangeNotification =
    "kVUZPartnerExpressStatusChangeNotification";

// A shop. The flash-sale shop of a city is a shop with `vuz` non-zero (the city names it in `partner_id`).
// Beside the server's fields it computes the delivery fee and free-delivery threshold that apply at a point,
// whether the shop delivers there by courier, and the distance text from a position. The resident's point,
// city and position are handed in; ZOPResidentState reads them for the current resident.
class ZOPPartner : public ZOPBaseModel<ZOPPartner> {
  public:
    std::int64_t id = 0;
    std::int64_t sale = 0;
    std::int64_t pv = 0;
    std::int64_t group_id = 0;
    std::string title;
    std::string jieshao;
    std::string shijian;
    std::string address;
    std::string rawMobile;
    std::string service_mobile;
    std::string image;
    std::string avatar;
    double lati = 0.0;
    double longi = 0.0;
    std::string rawDelivery_fee;
    std::string delivery_begin_money;
    std::string rawDelivery_end_money;
    std::int64_t delivery_hours = 0;
    std::int64_t sale_time_begin = 0;
    std::int64_t sale_time_end = 0;
    std::int64_t interval_time = 0;
    mutable std::int64_t rawIs_express = -1;
    std::string tohome;
    std::int64_t vuz = 0;
    std::int64_t rawDelivery_days = 0;
    std::int64_t cartable = 0;
    std::int64_t support_shelf = 0;
    std::shared_ptr<ZOPHongBao> hongbao;
    std::int64_t partner_type = -1;
    std::int64_t is_top = 0;
    std::vector<std::shared_ptr<ZOPTeam>> teams;
    std::vector<std::shared_ptr<ZOPCategory>> categories;
    bool fold = false;

    // Whether the city's courier fee and threshold apply: a flash-sale shop in the courier area of a point
    // whose courier flag is `pointIsExpress`.
    bool usesCityDelivery(std::int64_t pointIsExpress) const {
        return vuz != 0 && is_express(pointIsExpress) != 0;
    }
    // Fee and threshold that apply: the city's courier values (none without a city) when usesCityDelivery,
    // else the shop's.
    std::string delivery_fee(std::int64_t pointIsExpress, const std::optional<ZOPCity>& city) const;
    std::string delivery_end_money(std::int64_t pointIsExpress, const std::optional<ZOPCity>& city) const;
    // The customer-service phone when there is one, else the shop phone.
    std::string mobile() const;
    // Delivery days; 2 when the server sent none.
    std::int64_t delivery_days() const;
    // Whether the shop delivers by courier to the point whose courier flag is `pointIsExpress`. -1 (unknown)
    // takes the point's value on the first read, silently; a change of a flash-sale shop is broadcast with
    // the shop as object.
    std::int64_t is_express(std::int64_t pointIsExpress) const;
    void setIs_express(std::int64_t value);
    bool isFold() const { return fold; }
    // The distance text from a position ("" without one), and the same in brackets.
    std::string distance(const std::optional<services::Coordinate>& here) const;
    std::string distance2(const std::optional<services::Coordinate>& here) const;

    static bool propertyIsIgnored(std::string_view name) { return name == "is_express"; }

    // Members read through a getter of the JSON name are stored under raw names.
    template <class QvModel, class QvVisitor>
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) {
        visit("id", model.id);
        visit("sale", model.sale);
        visit("pv", model.pv);
        visit("group_id", model.group_id);
        visit("title", model.title);
        visit("jieshao", model.jieshao);
        visit("shijian", model.shijian);
        visit("address", model.address);
        visit("mobile", model.rawMobile);
        visit("service_mobile", model.service_mobile);
        visit("image", model.image);
        visit("avatar", model.avatar);
        visit("lati", model.lati);
        visit("longi", model.longi);
        visit("delivery_fee", model.rawDelivery_fee);
        visit("delivery_begin_money", model.delivery_begin_money);
        visit("delivery_end_money", model.rawDelivery_end_money);
        visit("delivery_hours", model.delivery_hours);
        visit("sale_time_begin", model.sale_time_begin);
        visit("sale_time_end", model.sale_time_end);
        visit("interval_time", model.interval_time);
        visit("is_express", model.rawIs_express);
        visit("tohome", model.tohome);
        visit("vuz", model.vuz);
        visit("delivery_days", model.rawDelivery_days);
        visit("cartable", model.cartable);
        visit("support_shelf", model.support_shelf);
        visit("hongbao", model.hongbao);
        visit("partner_type", model.partner_type);
        visit("is_top", model.is_top);
        visit("teams", model.teams);
        visit("categories", model.categories);
        visit("fold", model.fold);
    }
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
