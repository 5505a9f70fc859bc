/*
 * Holds the setters that store what a screen shows in the bar and report the write through one
 * shared callback. Each setter writes its field first and then calls changed(), so the listener
 * reads the new value. Old and new are not compared, so setting an equal value notifies again.
 */
#include "platform/ui/controllers/NavigationItem.h"

namespace ui {

void NavigationItem::changed() const {
    // The handler starts empty, and calling an empty std::function throws.
    if (onChange_) onChange_();
}

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_.clear();
    // A null item leaves the side empty rather than holding a null entry.
    if (item) left_.push_back(std::move(item));
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_.clear();
    if (item) right_.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(Items items) {
    left_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItems(Items items) {
    right_ = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

}  // namespace ui
