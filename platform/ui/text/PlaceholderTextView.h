#pragma once

#include <string>

#include "platform/ui/text/TextView.h"

namespace ui {

// A text view that shows a grey hint while it holds no text.
class PlaceholderTextView : public TextView {
  public:
    PlaceholderTextView();
    explicit PlaceholderTextView(const Rect& frame);

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const Color& placeholderTextColor() const { return placeholderColor_; }
    void setPlaceholderTextColor(const Color& color);

    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    std::string placeholder_;
    Color placeholderColor_ = TextInput::placeholderColor();
};

}  // namespace ui
