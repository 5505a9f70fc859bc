/*
 * Measures attributed text for layout, with the 12-point theme font as the fallback.
 */
#include "app/Foundation/Categories/NSAttributedString+Common.h"

#include "platform/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include "app/Foundation/ZOPTheme.h"

ui::Size sizeWithMaxWidth(const ui::AttributedString& text, double maxWidth, unsigned numberOfLines) {
    static const ui::Font kDefaultFont = theme::font(12);
    // "Unbounded" for one line: wider than any text, still a finite width for the text layout.
    constexpr double kUnbounded = 1e6;
    // An infinite maxWidth also becomes the finite bound, while the cap on the result still uses
    // the original value.
    const double layoutWidth = std::isfinite(maxWidth) ? std::min(maxWidth, kUnbounded) : kUnbounded;
    // A limit of 1 is measured with no line limit, so explicit line breaks still add height. Other
    // limits are capped at 2^30 to fit an int.
    const ui::Size measured =
        numberOfLines == 1
            ? text.boundingSize(kUnbounded, 0, kDefaultFont)
            : text.boundingSize(layoutWidth, static_cast<int>(std::min<unsigned>(numberOfLines, 1u << 30)),
                                kDefaultFont);
    return {std::min(std::ceil(measured.width), maxWidth), std::ceil(measured.height) + 1};
}
