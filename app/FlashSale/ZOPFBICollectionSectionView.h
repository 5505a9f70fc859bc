#pragma once

#include "platform/ui/lists/CollectionReusableView.h"

// The white backdrop a flash-sale layout puts behind each row of a two-per-row goods section.
class ZOPFBICollectionSectionView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPFBICollectionSectionView";

    void applyLayoutAttributes(const ui::CollectionViewLayoutAttributes& attributes) override;
};
