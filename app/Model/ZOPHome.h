#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;
class ZOPCity;
class ZOPEntryTohomes;
class ZOPPartner;
class ZOPPrefectrue;

// The answer of the home page and of the nearby page.
class ZOPHome : public ZOPBaseModel<ZOPHome> {
  public:
    std::vector<std::shared_ptr<ZOPBanner>> banners;
    std::vector<std::shared_ptr<ZOPBanner>> homenavs;
    std::vector<std::shared_ptr<ZOPBanner>> vuzCategories;
    std::vector<std::shared_ptr<ZOPPrefectrue>> prefectrues;
    std::shared_ptr<ZOPPartner> partner;
    std::shared_ptr<ZOPCity> city;
    std::int64_t systemTime = 0;
    std::shared_ptr<ZOPEntryTohomes> entrytohomes;

    QV_JSON_FIELDS(banners, homenavs, vuzCategories, prefectrues, partner, city, systemTime, entrytohomes)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPEntryTohomes.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPPrefectrue.h"
