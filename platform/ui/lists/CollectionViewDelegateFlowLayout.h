#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/lists/CollectionViewDelegate.h"

namespace ui {

class CollectionViewLayout;

// A collection view delegate that sizes and spaces the elements of a flow layout per item or per section; a
// value that is not given (nullopt) falls back to the layout's own.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
  public:
    virtual std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView&, CollectionViewLayout&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, CollectionViewLayout&,
                                                               std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, CollectionViewLayout&,
                                                                    std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeader(CollectionView&, CollectionViewLayout&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView&, CollectionViewLayout&, std::int64_t) {
        return std::nullopt;
    }
};

}  // namespace ui
