#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPTabbar;

// The four tabs in order: home, nearby, community life, my account.
class ZOPTabbarList : public ZOPBaseModel<ZOPTabbarList> {
  public:
    std::shared_ptr<ZOPTabbar> tab_1;
    std::shared_ptr<ZOPTabbar> tab_2;
    std::shared_ptr<ZOPTabbar> tab_3;
    std::shared_ptr<ZOPTabbar> tab_4;

    QV_JSON_FIELDS(tab_1, tab_2, tab_3, tab_4)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPTabbar.h"
