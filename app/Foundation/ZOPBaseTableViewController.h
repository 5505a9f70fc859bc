#pragma once

#include "app/Foundation/ZOPScreenBag.h"
#include "platform/ui/controllers/TableViewController.h"

// The base of the table screens: hides the tab bar when pushed; the table gets the house background and
// separator colour and an empty footer (no separators below the last row); every visit is timed under the
// screen's class name.
class ZOPBaseTableViewController : public ui::TableViewController {
  public:
    explicit ZOPBaseTableViewController(ui::TableView::Style style = ui::TableView::Style::Plain);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The screen's running requests, timers, observers and delayed calls; they end with the screen.
    ZOPScreenBag& bag() { return bag_; }

  private:
    ZOPScreenBag bag_;
};
