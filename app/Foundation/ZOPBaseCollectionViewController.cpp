/*
 * Gives collection screens their shared look and visit timing. Each override runs the platform's
 * version first, and the appear and disappear hooks work as a pair.
 */
#include "app/Foundation/ZOPBaseCollectionViewController.h"

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/ZOPPageTiming.h"
#include "app/Foundation/ZOPTheme.h"

ZOPBaseCollectionViewController::ZOPBaseCollectionViewController(
    std::shared_ptr<ui::CollectionViewLayout> layout)
    : ui::CollectionViewController(std::move(layout)) {
    setHidesBottomBarWhenPushed(true);
}

void ZOPBaseCollectionViewController::viewDidLoad() {
    ui::CollectionViewController::viewDidLoad();
    collectionView().setBackgroundColor(theme::background());
}

void ZOPBaseCollectionViewController::viewWillAppear(bool animated) {
    ui::CollectionViewController::viewWillAppear(animated);
    ZOPPageTiming::beginPage(rq_classNameOf(*this));
}

void ZOPBaseCollectionViewController::viewWillDisappear(bool animated) {
    ui::CollectionViewController::viewWillDisappear(animated);
    // Builds the name with the same call as viewWillAppear, so that the end matches the page begun
    // there.
    ZOPPageTiming::endPage(rq_classNameOf(*this));
}
