#include "app/Foundation/Categories/UINavigationItem+LW.h"

#include <cmath>

namespace {

ui::NavigationItem::Items withSpacer(ui::NavigationItem::Items items, double foundationVersion) {
    if (items.empty()) return items;
    const bool iOS7OrLater = std::floor(foundationVersion) > 993;
    items.insert(items.begin(), iOS7OrLater ? iOS7FixedSpaceItem() : iOS56FixedSpaceItem());
    return items;
}

}  // namespace

std::shared_ptr<ui::BarButtonItem> fixedSpaceItem(double width) {
    return ui::BarButtonItem::fixedSpace(width);
}
std::shared_ptr<ui::BarButtonItem> iOS7FixedSpaceItem() {
    return fixedSpaceItem(-16);
}
std::shared_ptr<ui::BarButtonItem> iOS56FixedSpaceItem() {
    return fixedSpaceItem(-6);
}

void lw_setLeftBarButtonItems(ui::NavigationItem& item, ui::NavigationItem::Items items,
                              double foundationVersion) {
    item.setLeftBarButtonItems(withSpacer(std::move(items), foundationVersion));
}

void lw_setRightBarButtonItems(ui::NavigationItem& item, ui::NavigationItem::Items items,
                               double foundationVersion) {
    item.setRightBarButtonItems(withSpacer(std::move(items), foundationVersion));
}

void lw_setLeftBarButtonItem(ui::NavigationItem& item, std::shared_ptr<ui::BarButtonItem> barItem) {
    if (!barItem) return item.setLeftBarButtonItem(nullptr);
    lw_setLeftBarButtonItems(item, {std::move(barItem)});
}

void lw_setRightBarButtonItem(ui::NavigationItem& item, std::shared_ptr<ui::BarButtonItem> barItem) {
    if (!barItem) return item.setRightBarButtonItem(nullptr);
    lw_setRightBarButtonItems(item, {std::move(barItem)});
}
