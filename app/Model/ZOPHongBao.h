#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPPartner;

// A coupon ("红包").
class ZOPHongBao : public ZOPBaseModel<ZOPHongBao> {
  public:
    std::int64_t id = 0;
    std::string amount;
    std::int64_t type = 0;
    std::int64_t threshold = 0;
    std::int64_t expire = 0;
    std::int64_t available_time = 0;
    std::int64_t rawStatus = 0;
    std::int64_t can_use = 0;
    std::string title;
    std::int64_t obtained = 0;
    std::int64_t partner_id = 0;
    std::int64_t rawCartable = 0;
    std::string from;
    std::shared_ptr<ZOPPartner> partner;

    // The label: the title, else the shop's title, else by type.
    std::string typeStr() const;
    // 0 usable, 1 used, 2 expired (a usable coupon past its end on the device clock).
    std::int64_t status() const;
    // The stored flag, else the shop's.
    std::int64_t cartable() const;
    // 1 when the coupon is a gift for new users.
    std::int64_t isNewUser() const;

    // Members read through a getter of the JSON name are stored under raw names.
    QV_JSON_FIELDS(id, amount, type, threshold, expire, available_time, QV_JSON_KEY(rawStatus, "status"),
                   can_use, title, obtained, partner_id, QV_JSON_KEY(rawCartable, "cartable"), from, partner)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPPartner.h"
