#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Model/Mapping/JSONModel.h"

// How the mapper turns one JSON value into one member and back.
//
// The server sends ids and flags as numbers and money as text, not always the way a model declares them, so
// values are coerced:
// - text member: a number becomes its decimal text (true/false become "1"/"0");
// - integer member: a number is truncated toward zero (clamped to the 64-bit range); text is read as its
// leading
//   decimal integer after blanks ("12元" is 12, "abc" is 0);
// - double member: a number as it is; text is read as its leading decimal number;
// - bool member: a number is true when not zero; text is true when, after blanks, a sign and leading zeros,
// it
//   starts with Y, y, T, t or a digit 1 to 9;
// - nlohmann::json member: any value, kept as it came (arrays that are not arrays of models);
// - a model member (value, std::optional or std::shared_ptr): filled from a JSON object;
// - std::vector<T>: from a JSON array whose elements each become a T.
// JSON null (and a missing member) leaves the member as it was. A value of the wrong shape (an object where
// text is declared, text where a model or an array is declared) makes the whole mapping fail, naming the
// member.
namespace jsonmodel {

using Json = nlohmann::json;

template <class T>
concept MappedModel = std::derived_from<T, JSONModel>;

bool read(const Json& value, std::int64_t& out, std::string& error);
// The integer `value` reads as in an integer member, as above; 0 for null and for an object or an array.
std::int64_t integerOf(const Json& value);
bool read(const Json& value, double& out, std::string& error);
bool read(const Json& value, bool& out, std::string& error);
bool read(const Json& value, std::string& out, std::string& error);
bool read(const Json& value, Json& out, std::string& error);
template <MappedModel M>
bool read(const Json& value, M& out, std::string& error);
template <class T>
bool read(const Json& value, std::optional<T>& out, std::string& error);
template <class T>
bool read(const Json& value, std::shared_ptr<T>& out, std::string& error);
template <class T>
bool read(const Json& value, std::vector<T>& out, std::string& error);

Json write(std::int64_t value);
Json write(double value);
Json write(bool value);
Json write(const std::string& value);
Json write(const Json& value);
template <MappedModel M>
Json write(const M& value);
template <class T>
Json write(const std::optional<T>& value);
template <class T>
Json write(const std::shared_ptr<T>& value);
template <class T>
Json write(const std::vector<T>& value);

// An absent optional or shared model is left out of the written object.
template <class T>
bool isAbsent(const T&) {
    return false;
}
template <class T>
bool isAbsent(const std::optional<T>& value) {
    return !value.has_value();
}
template <class T>
bool isAbsent(const std::shared_ptr<T>& value) {
    return value == nullptr;
}

// A model type's JSON keys in name order, each with its place in the field list; made once per type.
struct FieldOrder {
    std::vector<std::pair<std::string_view, std::size_t>> sorted;
    std::size_t count = 0;
};

// The order of two names (as std::string orders them), settled by the first byte where it can be.
inline int compareNames(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a.front() != b.front()) {
        return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front()) ? -1 : 1;
    }
    return a.compare(b);
}

template <MappedModel M>
const FieldOrder& fieldOrder(M& model) {
    static const FieldOrder order = [&] {
        FieldOrder made;
        M::visitJSONFields(model,
                           [&](const char* key, auto&) { made.sorted.emplace_back(key, made.count++); });
        std::sort(made.sorted.begin(), made.sorted.end());
        return made;
    }();
    return order;
}

// Fills `model` from the members of `object` named by its field list; members the model ignores are skipped.
// Fails (with `error` naming the member) when `object` is not a JSON object or a member has the wrong shape.
template <MappedModel M>
bool readModel(const Json& object, M& model, std::string& error) {
    if (!object.is_object()) {
        error = std::string("expected an object, got ") + object.type_name();
        return false;
    }
    // Each field's value, found in one walk over the object's members (kept in name order) beside the
    // fields in name order.
    const FieldOrder& order = fieldOrder(model);
    constexpr std::size_t kOnStack = 64;
    std::array<const Json*, kOnStack> onStack;
    std::vector<const Json*> onHeap;
    const Json** values = onStack.data();
    if (order.count > kOnStack) {
        onHeap.resize(order.count);
        values = onHeap.data();
    }
    std::fill_n(values, order.count, nullptr);
    const Json::object_t& members = *object.template get_ptr<const Json::object_t*>();
    auto member = members.begin();
    const auto& fields = order.sorted;
    for (std::size_t f = 0; member != members.end() && f < fields.size();) {
        const int c = compareNames(member->first, fields[f].first);
        if (c < 0) {
            ++member;
        } else if (c > 0) {
            ++f;
        } else {
            // A key may stand for more than one field (a model and the one it extends).
            for (; f < fields.size() && fields[f].first == member->first; ++f) {
                values[fields[f].second] = &member->second;
            }
            ++member;
        }
    }
    bool ok = true;
    std::size_t index = 0;
    M::visitJSONFields(model, [&](const char* key, auto& field) {
        const Json* value = values[index++];
        if (!ok || value == nullptr || value->is_null() || M::propertyIsIgnored(key)) return;
        if (!read(*value, field, error)) {
            error = std::string(key) + ": " + error;
            ok = false;
        }
    });
    return ok;
}

// The mapped members of `model` as a JSON object.
template <MappedModel M>
Json writeModel(const M& model) {
    Json object = Json::object();
    M::visitJSONFields(model, [&](const char* key, const auto& member) {
        if (M::propertyIsIgnored(key) || isAbsent(member)) return;
        object[key] = write(member);
    });
    return object;
}

template <MappedModel M>
bool read(const Json& value, M& out, std::string& error) {
    return readModel(value, out, error);
}

template <class T>
bool read(const Json& value, std::optional<T>& out, std::string& error) {
    if (value.is_null()) return true;
    T item{};
    if (!read(value, item, error)) return false;
    out = std::move(item);
    return true;
}

template <class T>
bool read(const Json& value, std::shared_ptr<T>& out, std::string& error) {
    if (value.is_null()) return true;
    auto item = std::make_shared<T>();
    if (!read(value, *item, error)) return false;
    out = std::move(item);
    return true;
}

template <class T>
bool read(const Json& value, std::vector<T>& out, std::string& error) {
    if (!value.is_array()) {
        error = std::string("expected an array, got ") + value.type_name();
        return false;
    }
    std::vector<T> items;
    items.reserve(value.size());
    // Each element is read where it stays, never moved.
    for (const Json& element : value) {
        if (!read(element, items.emplace_back(), error)) {
            error = std::string("[").append(std::to_string(items.size() - 1)).append("] ").append(error);
            return false;
        }
    }
    out = std::move(items);
    return true;
}

template <MappedModel M>
Json write(const M& value) {
    return writeModel(value);
}

template <class T>
Json write(const std::optional<T>& value) {
    return value ? write(*value) : Json();
}

template <class T>
Json write(const std::shared_ptr<T>& value) {
    return value ? write(*value) : Json();
}

template <class T>
Json write(const std::vector<T>& value) {
    Json array = Json::array();
    for (const T& item : value) array.push_back(write(item));
    return array;
}

}  // namespace jsonmodel
