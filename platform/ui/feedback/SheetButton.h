#pragma once

#include <functional>
#include <string>

#include "platform/ui/detail/PressHighlight.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/View.h"

namespace ui {

// A full-width button of an alert or action sheet: its title centred, a grey wash while pressed, a hairline
// above it; a lift inside runs its handler.
class SheetButton : public View {
  public:
    SheetButton(std::string title, Font font, Color color, std::function<void()> onTap);

    const std::string& title() const { return title_; }
    bool isHighlighted() const { return press_.isOn(); }

    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

  private:
    std::string title_;
    Font font_;
    Color color_;
    std::function<void()> onTap_;
    detail::PressHighlight press_{*this};
};

}  // namespace ui
