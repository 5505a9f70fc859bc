#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPOrderLogistics;

// Logistics of a partner platform's order.
class ZOPLogisticsInfo : public ZOPBaseModel<ZOPLogisticsInfo> {
  public:
    std::string yhdOrderCode;
    std::vector<std::shared_ptr<ZOPOrderLogistics>> orderLogisticsList;

    QV_JSON_FIELDS(yhdOrderCode, orderLogisticsList)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPOrderLogistics.h"
