#pragma once

#include <optional>
#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextAlignment.h"

namespace ui {

// A layer that draws a string in its bounds, from the top: one line unless wrapped, cut or truncated where it
// does not fit. Attributed text, when set, takes the place of the plain string; its unset runs take the
// layer's font and foreground colour.
class TextLayer : public Layer {
  public:
    enum class Truncation { None, Start, End, Middle };

    TextLayer() = default;

    const std::string& string() const { return string_; }
    void setString(std::string text);
    const std::optional<AttributedString>& attributedString() const { return attributed_; }
    void setAttributedString(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    double fontSize() const { return font_.pointSize(); }
    void setFontSize(double size);
    Color foregroundColor() const { return foreground_; }
    void setForegroundColor(const Color& color);
    TextAlignment alignmentMode() const { return alignment_; }
    void setAlignmentMode(TextAlignment alignment);
    Truncation truncationMode() const { return truncation_; }
    void setTruncationMode(Truncation mode);
    bool isWrapped() const { return wrapped_; }
    void setWrapped(bool wrapped);
    // The pixels per point the text is drawn at; drawing follows the target's own scale, so this is only
    // kept.
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale) { contentsScale_ = scale; }

    void drawInContext(GraphicsContext& context) override;

  private:
    std::string string_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::system(36);
    Color foreground_ = Color::white();
    TextAlignment alignment_ = TextAlignment::Natural;
    Truncation truncation_ = Truncation::None;
    bool wrapped_ = false;
    double contentsScale_ = 1.0;
};

}  // namespace ui
