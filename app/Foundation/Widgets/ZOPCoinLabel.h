#pragma once

#include <string>

#include "platform/ui/text/Label.h"

// A small outlined orange tag ("配送到家", "库存紧张") whose width follows its text.
class ZOPCoinLabel : public ui::Label {
  public:
    ZOPCoinLabel();
    explicit ZOPCoinLabel(const ui::Rect& frame);

    // Sets the text and makes the tag as wide as the text plus 3 points on each side (rounded up to a whole
    // point); height and origin stay.
    void setText(const std::string& text);

    static constexpr double kPadding = 6.0;
};
