#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;
class ZOPTabbarList;

// The advertisement record of the current city, with the server's tab-bar configuration.
class ZOPAdModel : public ZOPBaseModel<ZOPAdModel> {
  public:
    std::shared_ptr<ZOPBanner> ad;
    std::shared_ptr<ZOPBanner> fbiads;
    std::shared_ptr<ZOPBanner> hongbao;
    std::shared_ptr<ZOPTabbarList> tab;

    QV_JSON_FIELDS(ad, fbiads, hongbao, tab)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPTabbarList.h"
