#include "app/Model/Mapping/JSONModel.h"

std::string JSONModel::toJSONString() const {
    // Invalid UTF-8 from the server is replaced rather than thrown on.
    return toJSON().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json JSONModel::archive() const {
    return nlohmann::json{{kArchiveKey, toJSONString()}};
}
