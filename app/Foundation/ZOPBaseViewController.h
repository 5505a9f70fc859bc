#pragma once

#include "platform/ui/controllers/ViewController.h"

// The base of the plain screens: hides the tab bar when pushed, paints the house background and times every
// visit under the screen's class name.
class ZOPBaseViewController : public ui::ViewController {
  public:
    ZOPBaseViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
