#pragma once

#include <functional>
#include <memory>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/detail/PressHighlight.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/View.h"

namespace ui {

// How a navigation bar shows a titled, image or system item: the title (or image) in the tint colour, dimmed
// while pressed or disabled; a lift inside the view runs the item's action (or the view's own, for the back
// button).
class BarButtonView : public View {
  public:
    static constexpr double kHeight = 44.0;

    BarButtonView(std::shared_ptr<BarButtonItem> item, Color tint, Font font = Font::system(17));

    const std::shared_ptr<BarButtonItem>& item() const { return item_; }
    const std::string& title() const { return title_; }
    // Replaces the item's action (the back button pops instead).
    void setTapHandler(std::function<void()> handler) { onTap_ = std::move(handler); }
    // Prefixes the title with a back chevron.
    void setBackStyle(bool back);
    bool isHighlighted() const { return press_.isOn(); }

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

  private:
    // The touch counts as inside a little beyond the view's edges.
    static constexpr double kTouchSlop = 20.0;

    std::shared_ptr<BarButtonItem> item_;
    std::string title_;
    Color tint_;
    Font font_;
    bool back_ = false;
    detail::PressHighlight press_{*this};
    std::function<void()> onTap_;
};

}  // namespace ui
