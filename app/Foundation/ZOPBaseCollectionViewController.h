#pragma once

#include <memory>

#include "app/Foundation/ZOPScreenBag.h"
#include "platform/ui/controllers/CollectionViewController.h"

// The base of the collection screens: hides the tab bar when pushed, paints the collection view in the house
// background and times every visit under the screen's class name.
class ZOPBaseCollectionViewController : public ui::CollectionViewController {
  public:
    explicit ZOPBaseCollectionViewController(std::shared_ptr<ui::CollectionViewLayout> layout);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The screen's running requests, timers, observers and delayed calls; they end with the screen.
    ZOPScreenBag& bag() { return bag_; }

  private:
    ZOPScreenBag bag_;
};
