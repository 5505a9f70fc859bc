#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPLogisticsDetail;

// One shipment of a partner platform's order.
class ZOPOrderLogistics : public ZOPBaseModel<ZOPOrderLogistics> {
  public:
    std::string yhdOrderCode;
    std::string expressNumber;
    std::string distributionSupplier;
    std::vector<std::shared_ptr<ZOPLogisticsDetail>> logisticsDetailList;

    QV_JSON_FIELDS(yhdOrderCode, expressNumber, distributionSupplier, logisticsDetailList)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPLogisticsDetail.h"
