#pragma once

#include <string>
#include <string_view>

namespace core {

// The text with the ASCII letters A to Z made lower case; every other byte stays (schemes, host names).
std::string asciiLowercase(std::string_view text);

}  // namespace core
