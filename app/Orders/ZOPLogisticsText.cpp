/*
 * Measures step text in the same theme font the logistics cell draws it with.
 */
#include "app/Orders/ZOPLogisticsText.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"

double ZOPLogisticsText::heightOf(const std::string& text, double width) {
    if (text.empty()) return 0;
    return theme::font(kFontSize).boundingSize(text, width).height;
}
