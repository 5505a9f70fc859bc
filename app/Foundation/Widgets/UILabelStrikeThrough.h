#pragma once

#include <memory>
#include <string>

#include "platform/ui/text/Label.h"

// A label for list prices: a hairline in the text colour runs through its middle, across its full width.
class UILabelStrikeThrough : public ui::Label {
  public:
    UILabelStrikeThrough();
    explicit UILabelStrikeThrough(const ui::Rect& frame);

    void setText(const std::string& text);
    // Also paints the line.
    void setTextColor(const ui::Color& color);
    void sizeToFit();
    void layoutSubviews() override;

    const std::shared_ptr<ui::View>& line() const { return line_; }
    void setLine(std::shared_ptr<ui::View> line);

  private:
    void placeLine();

    std::shared_ptr<ui::View> line_;
};
