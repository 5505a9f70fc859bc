#include "platform/ui/controllers/CollectionViewController.h"

#include "platform/ui/views/Screen.h"

namespace ui {
namespace {

// The root collection view tells its screen when it has laid out its subviews, as a plain root view does.
class ControllerCollectionView : public CollectionView {
  public:
    using CollectionView::CollectionView;
    void layoutSubviews() override {
        ViewController* owner = ViewController::owning(this);
        if (owner != nullptr) owner->viewWillLayoutSubviews();
        CollectionView::layoutSubviews();
        if (owner != nullptr) owner->rootViewDidLayout();
    }
};

}  // namespace

CollectionViewController::CollectionViewController(std::shared_ptr<CollectionViewLayout> layout)
    : layout_(std::move(layout)) {}

void CollectionViewController::loadView() {
    auto collection = std::make_shared<ControllerCollectionView>(Screen::bounds(), layout_);
    collection->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    collection->setDataSource(this);
    collection->setDelegate(this);
    setView(collection);
}

CollectionView& CollectionViewController::collectionView() {
    return static_cast<CollectionView&>(*view());
}

}  // namespace ui
