#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPCategory;
class ZOPPartner;

// The flash-sale shop's category tree.
class ZOPFBICategory : public ZOPBaseModel<ZOPFBICategory> {
  public:
    std::int64_t system = 0;
    std::vector<std::shared_ptr<ZOPCategory>> categories;
    std::shared_ptr<ZOPPartner> partner;

    QV_JSON_FIELDS(system, categories, partner)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPPartner.h"
