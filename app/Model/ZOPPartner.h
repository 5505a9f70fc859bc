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
    QV_JSON_FIELDS(id, sale, pv, group_id, title, jieshao, shijian, address, QV_JSON_KEY(rawMobile, "mobile"),
                   service_mobile, image, avatar, lati, longi, QV_JSON_KEY(rawDelivery_fee, "delivery_fee"),
                   delivery_begin_money, QV_JSON_KEY(rawDelivery_end_money, "delivery_end_money"),
                   delivery_hours, sale_time_begin, sale_time_end, interval_time,
                   QV_JSON_KEY(rawIs_express, "is_express"), tohome, vuz,
                   QV_JSON_KEY(rawDelivery_days, "delivery_days"), cartable, support_shelf, hongbao,
                   partner_type, is_top, teams, categories, fold)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
