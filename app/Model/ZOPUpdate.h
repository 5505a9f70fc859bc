#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// The version-check answer.
class ZOPUpdate : public ZOPBaseModel<ZOPUpdate> {
  public:
    std::string title;
    std::string message;
    std::string forceupdate;
    std::string optionalupdate;
    std::string url;

    QV_JSON_FIELDS(title, message, forceupdate, optionalupdate, url)
};
