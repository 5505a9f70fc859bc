#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// The community steward.
class ZOPSteward : public ZOPBaseModel<ZOPSteward> {
  public:
    std::string avatar;
    std::int64_t community_id = 0;
    std::string email;
    std::string gender;
    std::int64_t id = 0;
    std::string mobile;
    std::string name;

    QV_JSON_FIELDS(avatar, community_id, email, gender, id, mobile, name)
};
