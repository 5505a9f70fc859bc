/*
 * Reduces a number to its dialable characters, builds the link from them and opens it, directly or
 * after the resident confirms in a sheet.
 */
#include "app/Shared/ZOPDialLink.h"

#include <memory>

#include "app/Foundation/ZOPTexts.h"
#include "platform/core/Application.h"
#include "platform/core/PercentEncoding.h"
#include "platform/ui/feedback/ActionSheet.h"

std::optional<std::string> ZOPDialLink::urlForNumber(const std::string& number) {
    std::string dial;
    for (const char c : number) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ',') dial.push_back(c);
    }
    if (dial.empty()) return std::nullopt;
    // For example, "(010) 123-45#6" is reduced to "01012345#6" and becomes "tel:01012345%236"; a
    // bare "#" would start a URL fragment.
    return std::string(kScheme) + core::percentEncode(dial, core::UrlCharset::QueryAllowed);
}

bool ZOPDialLink::call(const std::string& number) {
    const auto url = urlForNumber(number);
    return url && core::Application::shared().openURL(*url);
}

bool ZOPDialLink::offerCall(const std::string& number, const ui::View* inView) {
    if (!urlForNumber(number)) return false;
    auto sheet = std::make_shared<ui::ActionSheet>("", texts::cancel);
    // The number is captured by copy because the tap comes after the caller's reference may have
    // ended.
    sheet->addButton(number, [number] { call(number); });
    sheet->showInView(inView);
    return true;
}
