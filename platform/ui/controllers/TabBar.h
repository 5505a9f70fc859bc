#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

namespace ui {

// The bar at the bottom of a tab bar controller: one button per item, side by side, over a background (colour
// or image) with a hairline shadow along its top edge. Its frame may be moved and its subviews replaced by
// the application; the buttons come back when the items change.
class TabBar : public View {
  public:
    using TapHandler = std::function<void(std::size_t index)>;

    explicit TabBar(const Rect& frame);

    void setItems(std::vector<TabBarItem*> items);
    const std::vector<TabBarItem*>& items() const { return items_; }
    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }
    // The index of the selected item (none past the end).
    std::size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(std::size_t index);
    void setTapHandler(TapHandler handler) { onTap_ = std::move(handler); }

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    const Color& tintColor() const { return tint_; }
    void setTintColor(const Color& color);
    const Color& barTintColor() const { return barTint_; }
    void setBarTintColor(const Color& color);
    const Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Image& image);
    const Image& shadowImage() const { return shadowImage_; }
    void setShadowImage(const Image& image);

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    void rebuild();

    std::vector<TabBarItem*> items_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
    std::size_t selected_ = 0;
    TapHandler onTap_;
    bool translucent_ = true;
    Color tint_ = Color::rgb255(0, 122, 255);
    Color barTint_;
    Image backgroundImage_;
    Image shadowImage_;
};

}  // namespace ui
