/*
 * Maps the JSON object of one group onto members of the same names, including a nested address and
 * team. Those two models are only declared ahead of the class, and their headers follow it, so the
 * mapper's templates find complete types.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPExpress;
class ZOPTeam;

// One opened neighbour group.
class ZOPGroupDetail : public ZOPBaseModel<ZOPGroupDetail> {
  public:
    std::int64_t id = 0;
    std::int64_t setting_id = 0;
    std::int64_t organizer_id = 0;
    std::int64_t person_quantity = 0;
    std::int64_t is_collection = 0;
    std::int64_t is_organizer = 0;
    std::int64_t create_time = 0;
    std::int64_t expire_time = 0;
    std::int64_t expect_time = 0;
    std::int64_t expect_end_time = 0;
    // Raw JSON takes a value of any shape, so this member cannot fail the mapping.
    nlohmann::json cityList;
    std::shared_ptr<ZOPExpress> expressInfo;
    std::shared_ptr<ZOPTeam> teamInfo;

    QV_JSON_FIELDS(id, setting_id, organizer_id, person_quantity, is_collection, is_organizer, create_time,
                   expire_time, expect_time, expect_end_time, cityList, expressInfo, teamInfo)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPTeam.h"
