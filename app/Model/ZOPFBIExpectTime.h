#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// A delivery slot offered for flash-sale orders.
class ZOPFBIExpectTime : public ZOPBaseModel<ZOPFBIExpectTime> {
  public:
    std::int64_t begin_time = 0;
    std::int64_t end_time = 0;

    QV_JSON_FIELDS(begin_time, end_time)
};
