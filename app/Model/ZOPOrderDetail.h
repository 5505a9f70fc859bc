#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPTeam;

// One item line of an order.
class ZOPOrderDetail : public ZOPBaseModel<ZOPOrderDetail> {
  public:
    ZOPOrderDetail() = default;
    // A line built on the device (buy-now and cart checkout).
    ZOPOrderDetail(std::shared_ptr<ZOPTeam> lineTeam, std::int64_t lineQuantity);

    std::shared_ptr<ZOPTeam> team;
    std::int64_t quantity = 0;

    QV_JSON_FIELDS(team, quantity)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPTeam.h"
