#pragma once

#include <cstddef>
#include <string>

namespace ui {

// Lengths and cuts in UTF-16 code units, the way the application counts characters.
class Utf16 {
  public:
    static std::size_t length(const std::string& utf8);
    // The UTF-8 text of the UTF-16 units [start, start + count) (clamped to the text).
    static std::string substring(const std::string& utf8, std::size_t start, std::size_t count);
};

}  // namespace ui
