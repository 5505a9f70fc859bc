#include "platform/ui/controllers/CollectionViewController.h"

#include "platform/ui/views/Screen.h"

namespace ui {

CollectionViewController::CollectionViewController(std::shared_ptr<CollectionViewLayout> layout)
    : layout_(std::move(layout)) {}

void CollectionViewController::loadView() {
    auto collection = std::make_shared<CollectionView>(Screen::bounds(), layout_);
    collection->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    collection->setDataSource(this);
    collection->setDelegate(this);
    setView(collection);
}

CollectionView& CollectionViewController::collectionView() {
    return static_cast<CollectionView&>(*view());
}

}  // namespace ui
