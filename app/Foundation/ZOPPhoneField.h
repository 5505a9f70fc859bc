#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/text/AttributedString.h"

// The rule of every field that takes a mobile number: a number has 11 digits (what the forms check when
// they are sent), so the field takes no more than that while it is typed into or pasted into.
namespace ZOPPhoneField {

inline constexpr std::size_t kDigits = 11;

// Whether replacing `range` (UTF-16 units) of the field's `text` by `replacement` leaves at most 11
// characters; a change that shortens the text is always allowed.
bool allowsChange(const std::string& text, ui::TextRange range, const std::string& replacement);

}  // namespace ZOPPhoneField
