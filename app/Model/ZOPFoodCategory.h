#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;
class ZOPCategory;

// The food page.
class ZOPFoodCategory : public ZOPBaseModel<ZOPFoodCategory> {
  public:
    std::vector<std::shared_ptr<ZOPBanner>> bannerfbis;
    std::vector<std::shared_ptr<ZOPCategory>> categories;

    QV_JSON_FIELDS(bannerfbis, categories)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
