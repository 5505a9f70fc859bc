#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextAlignment.h"
#include "platform/ui/views/View.h"

namespace ui {

// A read-only text: one line by default, truncated at the tail, centred vertically in its bounds.
class Label : public View {
  public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Attributed text replaces the plain text (and sets it to its characters); unset runs take the label's
    // font and colour.
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(const std::optional<AttributedString>& text);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    const Color& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const Color& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }  // 0: as many as needed
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // The rectangle the text takes inside `bounds` with at most `lines` lines (0 for all), before centring.
    virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
    // Draws the text into `rect` (the bounds); subclasses add to it (a strike-through line).
    virtual void drawTextInRect(GraphicsContext& context, const Rect& rect);

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

    // The text as drawn: the attributed text, or the plain text.
    AttributedString displayedText() const;

  private:
    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    Color highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
};

}  // namespace ui
