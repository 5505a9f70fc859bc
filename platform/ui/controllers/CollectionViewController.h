#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/lists/CollectionViewLayout.h"

namespace ui {

// A screen whose root view is a collection view with the given layout, with the screen as its data source and
// delegate (also the flow layout's, so a subclass may size items and sections). Subclasses answer the items
// (none by default).
class CollectionViewController : public ViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegateFlowLayout {
  public:
    explicit CollectionViewController(std::shared_ptr<CollectionViewLayout> layout);

    // The root view, loaded on first access.
    CollectionView& collectionView();
    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }

    void loadView() override;

    std::int64_t numberOfItems(CollectionView&, std::int64_t) override { return 0; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) override {
        return nullptr;
    }

  private:
    std::shared_ptr<CollectionViewLayout> layout_;
};

}  // namespace ui
