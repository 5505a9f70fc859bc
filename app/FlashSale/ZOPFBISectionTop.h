#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/geometry/Rect.h"

namespace ui {
class CollectionView;
}

// Where a section of a flash-sale page begins: the layout frame of its header, or, for a section without a
// header, a zero-high frame at the top of its first item. None for a section that is not there or shows
// nothing at all.
class ZOPFBISectionTop {
  public:
    static std::optional<ui::Rect> frameForHeaderForSection(ui::CollectionView& collectionView,
                                                            std::int64_t section);
    // Brings that top under the collection view's top inset; a missing section leaves the offset.
    static void scrollToTopOfSection(ui::CollectionView& collectionView, std::int64_t section, bool animated);
};
