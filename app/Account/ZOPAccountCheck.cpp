#include "app/Account/ZOPAccountCheck.h"

#include <memory>

#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/ZOPTexts.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/Utf16.h"

namespace ZOPAccountCheck {

namespace {
constexpr std::size_t kMaskStart = 3;
constexpr std::size_t kMaskLength = 4;
constexpr std::size_t kMaskMinimum = kMaskStart + kMaskLength;
}  // namespace

std::string formProblems(std::string_view mobile, const std::optional<std::string>& password) {
    std::string problems;
    if (!isMobilePhoeNumber(mobile)) problems += ZOPAccountTexts::kBadMobileLine;
    if (password && !hasAtLeast(*password, ZOPAccountTexts::kPasswordMinimum)) {
        problems += ZOPAccountTexts::kShortPasswordLine;
    }
    return problems;
}

bool showProblems(const std::string& problems, const char* title) {
    if (problems.empty()) return false;
    std::string message = problems;
    if (message.back() == '\n') message.pop_back();
    auto alert = std::make_shared<ui::AlertView>(title ? title : texts::errorTitle, message, texts::ok);
    alert->show();
    return true;
}

bool hasAtLeast(std::string_view text, std::size_t count) {
    return ui::Utf16::length(std::string(text)) >= count;
}

std::string maskedMobile(std::string_view mobile) {
    const std::string text(mobile);
    const std::size_t length = ui::Utf16::length(text);
    if (length < kMaskMinimum) return text;
    return ui::Utf16::substring(text, 0, kMaskStart) + "****" +
           ui::Utf16::substring(text, kMaskMinimum, length - kMaskMinimum);
}

std::string passwordDigest(std::string_view password) {
    return md5Str(password);
}

}  // namespace ZOPAccountCheck
