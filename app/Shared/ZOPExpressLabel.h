#pragma once

#include <cstdint>
#include <string>

namespace ui {
class ImageView;
}

// The label of a delivery address by its kind (`express_type`): 1 home, 2 company, 3 school carry a picture;
// 0 (no label) and any kind this version does not know carry none.
namespace ZOPExpressLabel {

inline constexpr const char* kImages[] = {"", "icon_home", "icon_company", "icon_school"};
// The labels' names by kind, as the label picker offers them.
inline constexpr const char* kNames[] = {"无", "家", "公司", "学校"};
inline constexpr std::int64_t kCount = 4;

inline bool hasImage(std::int64_t type) {
    return type >= 1 && type < kCount;
}

// The picture's name; empty when the kind carries none.
inline std::string imageName(std::int64_t type) {
    return hasImage(type) ? kImages[type] : "";
}

// Shows the kind's picture in `view` (none for a kind without one), named by the label's name, so that a
// screen reader reads the label with the row that draws it.
void showIn(ui::ImageView& view, std::int64_t type);

}  // namespace ZOPExpressLabel
