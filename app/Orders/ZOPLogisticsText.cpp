#include "app/Orders/ZOPLogisticsText.h"

#include "platform/ui/text/Font.h"

double ZOPLogisticsText::heightOf(const std::string& text, double width) {
    if (text.empty()) return 0;
    return ui::Font::system(kFontSize).boundingSize(text, width).height;
}
