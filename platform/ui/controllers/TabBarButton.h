#pragma once

#include <functional>

#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/View.h"

namespace ui {

// One tab of the tab bar: the item's image above its title, in the tint colour when selected, with its badge
// at the image's upper right. A lift inside the button reports the tap to the bar.
class TabBarButton : public View {
  public:
    TabBarButton(TabBarItem& item, std::function<void()> onTap);

    TabBarItem& item() const { return item_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void setColors(const Color& selected, const Color& normal);

    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;

  private:
    TabBarItem& item_;
    std::function<void()> onTap_;
    bool selected_ = false;
    Color selectedColor_;
    Color normalColor_;
};

}  // namespace ui
