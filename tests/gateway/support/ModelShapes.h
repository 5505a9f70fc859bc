#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace gwtest {

// The member names and JSON types the application's models read, written down from the models' descriptions.
enum class Kind { integer, number, text, array, object };
struct Member {
    Kind kind;
    bool optional = false;  // may be left out
};
using Shape = std::map<std::string, Member>;

struct ModelShapes {
    static const Shape& user();
    static const Shape& city();
    static const Shape& partner();
    static const Shape& team();
    static const Shape& category();
    static const Shape& banner();
    static const Shape& coupon();
    static const Shape& message();
    static const Shape& community();
    static const Shape& poi();
    static const Shape& express();
    static const Shape& parcel();
    static const Shape& notice();
    static const Shape& steward();
    static const Shape& groupSetting();
    static const Shape& groupDetail();
    static const Shape& order();
};

// Every member of `value` is in the shape with the right type, and every required member is there.
::testing::AssertionResult matchesShape(const nlohmann::json& value, const Shape& shape,
                                        const std::string& where = "data");

}  // namespace gwtest
