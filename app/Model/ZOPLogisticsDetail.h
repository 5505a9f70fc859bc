/*
 * Holds the time and two texts of one shipment step, filled from JSON members of the same names.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// One step of a shipment.
class ZOPLogisticsDetail : public ZOPBaseModel<ZOPLogisticsDetail> {
  public:
    std::int64_t operateTime = 0;
    std::string operateDetail;
    std::string operateRemark;

    QV_JSON_FIELDS(operateTime, operateDetail, operateRemark)
};
