#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace core {

// One posted notification: its name, the object that posted it (may be null) and its user info.
struct Notification {
    std::string name;
    const void* object = nullptr;
    nlohmann::json userInfo;
};

}  // namespace core
