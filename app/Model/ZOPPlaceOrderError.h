#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPOrderDetail;

// One line of a refused order placement.
class ZOPPlaceOrderError : public ZOPBaseModel<ZOPPlaceOrderError> {
  public:
    std::int64_t canbuynumber = 0;
    std::string errMsg;
    std::int64_t teamId = 0;
    std::shared_ptr<ZOPOrderDetail> orderDetail;

    QV_JSON_FIELDS(canbuynumber, errMsg, teamId, orderDetail)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPOrderDetail.h"
