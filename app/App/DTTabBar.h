#pragma once

#include <memory>
#include <vector>

#include "app/App/DTTabBarDelegate.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/views/View.h"

class DTTabBarItem;

namespace ui {
class GestureRecognizer;
}

// The custom tab bar: its items side by side, each as wide as the bar divided by their number, on white. A
// tap (or long press) on an item selects it; a double tap is told separately.
class DTTabBar : public ui::View {
  public:
    explicit DTTabBar(const ui::Rect& frame = {});

    const std::vector<std::shared_ptr<DTTabBarItem>>& customerizeItems() const { return items_; }
    // Replaces the items and lays them out.
    void setTabBarItems(const std::vector<std::shared_ptr<DTTabBarItem>>& items);

    DTTabBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DTTabBarDelegate* delegate) { delegate_ = delegate; }

    int selectIndex() const { return selectIndex_; }
    // Stores the index; within the items it marks exactly that item selected, outside it changes no item.
    void setSelectIndex(int index);

    void layoutSubviews() override;

  private:
    void itemDidClicked(const ui::View& item);
    void onDoubleClick(ui::GestureRecognizer& recognizer);
    int indexOf(const ui::View* item) const;

    std::vector<std::shared_ptr<DTTabBarItem>> items_;
    core::WatchedPointer<DTTabBarDelegate> delegate_;
    int selectIndex_ = 0;
};
