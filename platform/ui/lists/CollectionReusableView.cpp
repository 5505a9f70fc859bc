#include "platform/ui/lists/CollectionReusableView.h"

namespace ui {

CollectionReusableView::CollectionReusableView() = default;

CollectionReusableView::CollectionReusableView(const Rect& frame) : View(frame) {}

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes&) {}

}  // namespace ui
