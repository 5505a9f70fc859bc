#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/BarButtonItem.h"

namespace ui {

class View;

// What the navigation bar shows for one screen: its title or title view, the items on either side and the
// back item that the next screen's bar shows to come back here.
class NavigationItem {
  public:
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    // The first item of each side; setting one replaces the whole side (none clears it).
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return left_.empty() ? nullptr : left_.front();
    }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const {
        return right_.empty() ? nullptr : right_.front();
    }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // Left items run from the left edge inwards, right items from the right edge inwards.
    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items);
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items);

    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

    // The bar showing this item listens here to redraw when anything changes.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    void changed() const;

    std::string title_;
    std::shared_ptr<View> titleView_;
    Items left_;
    Items right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::function<void()> onChange_;
};

}  // namespace ui
