#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPTeam;

// The settings of a neighbour group buy.
class ZOPGroupSetting : public ZOPBaseModel<ZOPGroupSetting> {
  public:
    std::int64_t id = 0;
    std::int64_t is_collection = 0;
    std::int64_t create_time = 0;
    std::int64_t day_begin_time = 0;
    std::int64_t day_end_time = 0;
    std::int64_t expire_time = 0;
    std::int64_t begin_time = 0;
    std::string person_quantity;
    std::int64_t team_id = 0;
    std::int64_t user_id = 0;
    std::shared_ptr<ZOPTeam> teamInfo;
    nlohmann::json cityList;
    std::int64_t user_open_max = 0;

    QV_JSON_FIELDS(id, is_collection, create_time, day_begin_time, day_end_time, expire_time, begin_time,
                   person_quantity, team_id, user_id, teamInfo, cityList, user_open_max)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPTeam.h"
