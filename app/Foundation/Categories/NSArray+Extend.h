#pragma once

// Operations on arrays of values that compare with == (numbers, texts, JSON values).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace array_extend_detail {

inline std::string description(const std::string& value) {
    return value;
}
inline std::string description(const char* value) {
    return value;
}
inline std::string description(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}
template <typename T>
requires std::is_arithmetic_v<T> std::string description(T value) {
    return nlohmann::json(value).dump();
}

}  // namespace array_extend_detail

// The elements' descriptions joined by "," (an empty text for an empty array): [1, "a"] gives "1,a".
template <typename T>
std::string string(const std::vector<T>& array) {
    std::string joined;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) joined.push_back(',');
        joined += array_extend_detail::description(array[i]);
    }
    return joined;
}

// True when both arrays hold the same set of elements, order and repeats ignored.
template <typename T>
bool compareIgnoreObjectOrderWithArray(const std::vector<T>& array, const std::vector<T>& other) {
    const auto within = [](const std::vector<T>& a, const std::vector<T>& b) {
        return std::all_of(a.begin(), a.end(), [&b](const T& element) {
            return std::find(b.begin(), b.end(), element) != b.end();
        });
    };
    return within(array, other) && within(other, array);
}

// The array's elements (in its order, repeats kept) that the other array contains; nothing for an empty
// array.
template <typename T>
std::optional<std::vector<T>> arrayForIntersectionWithOtherArray(const std::vector<T>& array,
                                                                 const std::vector<T>& other) {
    if (array.empty()) return std::nullopt;
    std::vector<T> kept;
    for (const T& element : array) {
        if (std::find(other.begin(), other.end(), element) != other.end()) kept.push_back(element);
    }
    return kept;
}

// The array's elements that equal no element of the other array, in the array's order.
template <typename T>
std::vector<T> arrayForMinusWithOtherArray(const std::vector<T>& array, const std::vector<T>& other) {
    std::vector<T> kept;
    for (const T& element : array) {
        if (std::find(other.begin(), other.end(), element) == other.end()) kept.push_back(element);
    }
    return kept;
}
