/*
 * Lets a collection view ask before it highlights, selects or deselects an item and report what
 * happened; the default bodies permit everything and do nothing else.
 */
#pragma once

#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/ScrollViewDelegate.h"

namespace ui {

// CollectionView.h includes this header, so including it back would make a cycle; references need
// just the declaration.
class CollectionView;

// What a collection view's items do when touched and shown; every operation is optional.
class CollectionViewDelegate : public ScrollViewDelegate {
  public:
    virtual bool shouldHighlightItem(CollectionView&, const IndexPath&) { return true; }
    virtual bool shouldSelectItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual bool shouldDeselectItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
};

}  // namespace ui
