#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The root of every object that the JSON-to-model mapper fills: it can write its mapped fields back out as
// JSON, which is also how a model is archived (the object cache keeps models as their JSON text).
//
// Concrete models derive from ZOPBaseModel<Model>, declare their fields as public members and list them once
// with QV_JSON_FIELDS (see JSONModelFields.h); the mapper does the rest.
class JSONModel {
  public:
    // The member of a keyed archive that holds the model's JSON text.
    static constexpr const char* kArchiveKey = "json";

    virtual ~JSONModel() = default;

    // Whether the mapper skips the member `name`; a model hides this to exclude members (see ZOPBaseModel).
    static bool propertyIsIgnored(std::string_view) { return false; }

    // The mapped fields as a JSON object; fields excluded from mapping are left out.
    virtual nlohmann::json toJSON() const = 0;
    // toJSON() as compact text.
    std::string toJSONString() const;
    // The keyed archive of the model: {"json": toJSONString()}.
    nlohmann::json archive() const;

  protected:
    JSONModel() = default;
    JSONModel(const JSONModel&) = default;
    JSONModel(JSONModel&&) = default;
    JSONModel& operator=(const JSONModel&) = default;
    JSONModel& operator=(JSONModel&&) = default;
};
