#include "app/Foundation/ZOPPhoneField.h"

#include <algorithm>

#include "platform/ui/text/Utf16.h"

namespace ZOPPhoneField {

bool allowsChange(const std::string& text, ui::TextRange range, const std::string& replacement) {
    const std::size_t length = ui::Utf16::length(text);
    const std::size_t start = std::min(range.location, length);
    const std::size_t removed = std::min(range.length, length - start);
    const std::size_t added = ui::Utf16::length(replacement);
    return added <= removed || length - removed + added <= kDigits;
}

}  // namespace ZOPPhoneField
