#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;
class ZOPCategory;

// One top category's page of the flash-sale shop.
class ZOPFBICategoryDetail : public ZOPBaseModel<ZOPFBICategoryDetail> {
  public:
    std::int64_t count = 0;
    std::vector<std::shared_ptr<ZOPBanner>> topics;
    std::shared_ptr<ZOPCategory> category;

    QV_JSON_FIELDS(count, topics, category)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
