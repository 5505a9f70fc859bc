#pragma once

#include <memory>

#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controls/BarButtonItem.h"

// Custom bar items that sit right at the screen edge: every list set through the lw_ setters starts with a
// negative fixed space, -16 points on system version 7 and later (a Foundation version number above 993),
// -6 before.

// The Foundation version number of our platform, which behaves as version 7 and later.
constexpr double kLWFoundationVersionNumber = 1200.0;

std::shared_ptr<ui::BarButtonItem> fixedSpaceItem(double width);
std::shared_ptr<ui::BarButtonItem> iOS7FixedSpaceItem();
std::shared_ptr<ui::BarButtonItem> iOS56FixedSpaceItem();

// An empty list is set as it is, without a spacer.
void lw_setLeftBarButtonItems(ui::NavigationItem& item, ui::NavigationItem::Items items,
                              double foundationVersion = kLWFoundationVersionNumber);
void lw_setRightBarButtonItems(ui::NavigationItem& item, ui::NavigationItem::Items items,
                               double foundationVersion = kLWFoundationVersionNumber);
// None clears the side.
void lw_setLeftBarButtonItem(ui::NavigationItem& item, std::shared_ptr<ui::BarButtonItem> barItem);
void lw_setRightBarButtonItem(ui::NavigationItem& item, std::shared_ptr<ui::BarButtonItem> barItem);
