#pragma once

#include "app/Foundation/ZOPScreenBag.h"
#include "platform/ui/controllers/ViewController.h"

// The base of the plain screens: hides the tab bar when pushed, paints the house background, times every
// visit under the screen's class name and ends the screen's asynchronous work (its bag) with it.
class ZOPBaseViewController : public ui::ViewController {
  public:
    ZOPBaseViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The screen's running requests, timers, observers and delayed calls; they end with the screen.
    ZOPScreenBag& bag() { return bag_; }

  private:
    ZOPScreenBag bag_;
};
