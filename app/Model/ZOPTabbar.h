#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// One tab item; `title` is used when not empty.
class ZOPTabbar : public ZOPBaseModel<ZOPTabbar> {
  public:
    std::string active_pic;
    std::string normal_pic;
    std::string tab;
    std::string title;

    QV_JSON_FIELDS(active_pic, normal_pic, tab, title)
};
