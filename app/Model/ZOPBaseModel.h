#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Model/Mapping/JSONModel.h"
#include "app/Model/Mapping/JSONModelFields.h"
#include "app/Model/Mapping/JSONValueMapping.h"

// The base of every server model. A model lists its members once with QV_JSON_FIELDS; each is filled from the
// JSON member of exactly the same name, or from the key its entry names (QV_JSON_KEY(rawScore, "score")).
// Every member is optional: a missing member (or null) leaves the member at its initial value (0, 0.0, false,
// empty text, or whatever the model's initializer says).
//
//     class ZOPCity : public ZOPBaseModel<ZOPCity> {
//     public:
//         int64_t id = 0;
//         std::string name;
//         QV_JSON_FIELDS(id, name)
//     };
//
//     auto city = ZOPCity::fromJSON(answer["data"]);          // std::optional<ZOPCity>
//     auto cities = ZOPCity::arrayFromJSON(answer["data"]);   // std::optional<std::vector<ZOPCity>>
//
// A model that extends another names both, and lists only its own members:
//
//     class ZOPVuzTeam : public ZOPBaseModel<ZOPVuzTeam, ZOPTeam> {
//     public:
//         std::string topic;
//         QV_JSON_FIELDS_EXTENDING(ZOPTeam, topic)
//     };
//
// To exclude members from mapping (they are then neither read from JSON nor archived), a model declares
//     static bool propertyIsIgnored(std::string_view name) { return name == "is_express"; }
// which also applies to the models that extend it unless they declare their own.
template <class Self, class Base = JSONModel>
class ZOPBaseModel : public Base {
  public:
    // The model filled from a JSON object; none (with `error` set when given) when `object` is not an object
    // or a member has a shape that cannot be coerced.
    static std::optional<Self> fromJSON(const nlohmann::json& object, std::string* error = nullptr) {
        Self model;
        std::string message;
        if (!jsonmodel::readModel(object, model, message)) {
            if (error) *error = std::move(message);
            return std::nullopt;
        }
        return model;
    }

    // fromJSON() held strongly; null on failure.
    static std::shared_ptr<Self> sharedFromJSON(const nlohmann::json& object, std::string* error = nullptr) {
        auto model = std::make_shared<Self>();
        std::string message;
        if (!jsonmodel::readModel(object, *model, message)) {
            if (error) *error = std::move(message);
            return nullptr;
        }
        return model;
    }

    // One model per element of a JSON array of objects; none when `array` is not an array or an element
    // fails.
    static std::optional<std::vector<Self>> arrayFromJSON(const nlohmann::json& array,
                                                          std::string* error = nullptr) {
        std::vector<Self> models;
        std::string message;
        if (!jsonmodel::read(array, models, message)) {
            if (error) *error = std::move(message);
            return std::nullopt;
        }
        return models;
    }

    // Rebuilds a model from its keyed archive (JSONModel::archive()); none when the archive is unusable.
    static std::optional<Self> unarchive(const nlohmann::json& archive) {
        if (!archive.is_object()) return std::nullopt;
        auto text = archive.find(JSONModel::kArchiveKey);
        if (text == archive.end() || !text->is_string()) return std::nullopt;
        auto object = nlohmann::json::parse(text->template get_ref<const std::string&>(), nullptr, false);
        if (object.is_discarded()) return std::nullopt;
        return fromJSON(object);
    }

    nlohmann::json toJSON() const override { return jsonmodel::writeModel(static_cast<const Self&>(*this)); }

  protected:
    ZOPBaseModel() = default;
};
