#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;

// The to-home entry block of the nearby page.
class ZOPEntryTohomes : public ZOPBaseModel<ZOPEntryTohomes> {
  public:
    std::vector<std::shared_ptr<ZOPBanner>> banners;
    std::shared_ptr<ZOPBanner> recommend;
    std::string title;

    QV_JSON_FIELDS(banners, recommend, title)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
