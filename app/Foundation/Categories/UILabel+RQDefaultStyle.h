#pragma once

#include <memory>
#include <optional>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextAlignment.h"

// A label of class T (a Label or a subclass) with the frame, a clear background, the font and text colour
// where given, and the alignment as the platform's integer: 0 left, 1 centre, 2 right.
template <class T = ui::Label>
std::shared_ptr<T> rq_labelWithFrame(const ui::Rect& frame, const std::optional<ui::Font>& font,
                                     const std::optional<ui::Color>& textColor, int textAlignment) {
    auto label = std::make_shared<T>(frame);
    label->setBackgroundColor(ui::Color::clear());
    if (font) label->setFont(*font);
    if (textColor) label->setTextColor(*textColor);
    label->setTextAlignment(textAlignment == 1   ? ui::TextAlignment::Center
                            : textAlignment == 2 ? ui::TextAlignment::Right
                                                 : ui::TextAlignment::Left);
    return label;
}

// The same, left-aligned.
template <class T = ui::Label>
std::shared_ptr<T> rq_labelWithFrame(const ui::Rect& frame, const std::optional<ui::Font>& font,
                                     const std::optional<ui::Color>& textColor) {
    return rq_labelWithFrame<T>(frame, font, textColor, 0);
}
