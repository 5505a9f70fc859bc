#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPBanner;

// A district block of the home page.
class ZOPPrefectrue : public ZOPBaseModel<ZOPPrefectrue> {
  public:
    std::vector<std::shared_ptr<ZOPBanner>> prefectrue;
    std::string subTitle;
    std::string title;
    std::string color;

    QV_JSON_FIELDS(prefectrue, subTitle, title, color)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPBanner.h"
