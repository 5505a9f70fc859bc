#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPExpress;

inline constexpr const char* kZOPPackageStateChangeNotify = "ZOPPackageStateChangeNotify";

// A parcel waiting at the community's parcel station.
class ZOPPackage : public ZOPBaseModel<ZOPPackage> {
  public:
    std::int64_t id = 0;
    std::int64_t user_id = 0;
    std::int64_t community_id = 0;
    std::int64_t create_time = 0;
    std::int64_t delivered_time = 0;
    std::int64_t expect_time = 0;
    std::string express;
    std::string address;
    std::shared_ptr<ZOPExpress> packageExpress;
    std::string state;
    std::string stewardMobile;
    std::string name;
    std::string mobile;
    std::string tohome;
    std::string intro;
    std::string trackno;
    std::string poi;

    // Sets `state` and tells the parcel screens ("ZOPPackageStateChangeNotify").
    void zop_setState(const std::string& newState);

    QV_JSON_FIELDS(id, user_id, community_id, create_time, delivered_time, expect_time, express, address,
                   packageExpress, state, stewardMobile, name, mobile, tohome, intro, trackno, poi)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPExpress.h"
