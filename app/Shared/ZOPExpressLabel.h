#pragma once

#include <cstdint>
#include <string>

// The label of a delivery address by its kind (`express_type`): 1 home, 2 company, 3 school carry a picture;
// 0 (no label) and any kind this version does not know carry none.
namespace ZOPExpressLabel {

inline constexpr const char* kImages[] = {"", "icon_home", "icon_company", "icon_school"};
inline constexpr std::int64_t kCount = 4;

inline bool hasImage(std::int64_t type) {
    return type >= 1 && type < kCount;
}

// The picture's name; empty when the kind carries none.
inline std::string imageName(std::int64_t type) {
    return hasImage(type) ? kImages[type] : "";
}

}  // namespace ZOPExpressLabel
