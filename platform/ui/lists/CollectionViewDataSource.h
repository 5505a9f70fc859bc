#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Watchable.h"
#include "platform/ui/lists/CollectionReusableView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/IndexPath.h"

namespace ui {

class CollectionView;

// What a collection view shows: its sections, items, cells and supplementary views.
class CollectionViewDataSource : public core::Watchable {
  public:
    ~CollectionViewDataSource() override = default;
    virtual std::int64_t numberOfSections(CollectionView&) { return 1; }
    virtual std::int64_t numberOfItems(CollectionView&, std::int64_t section) = 0;
    // The cell of an item, usually from CollectionView::dequeueReusableCell.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) = 0;
    // A section header or footer (kind CollectionView::kSectionHeader or kSectionFooter); none shows nothing.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&,
                                                                                const std::string& /*kind*/,
                                                                                const IndexPath&) {
        return nullptr;
    }
};

}  // namespace ui
