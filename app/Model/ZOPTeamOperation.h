#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// Sales figures of an item shown on its page.
class ZOPTeamOperation : public ZOPBaseModel<ZOPTeamOperation> {
  public:
    std::int64_t day_amount = 0;
    std::int64_t total_amount = 0;
    std::string activity_url;

    QV_JSON_FIELDS(day_amount, total_amount, activity_url)
};
