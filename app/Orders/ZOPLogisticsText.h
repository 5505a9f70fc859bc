#pragma once

#include <string>

// How the logistics rows measure and write a step.
namespace ZOPLogisticsText {

// The step texts' font size, and what they are measured in.
constexpr double kFontSize = 11.0;
// The time label's height, and the time placeholder of a row not yet filled.
constexpr double kTimeHeight = 35.0;
constexpr const char* kTimePlaceholder = "1111";

// The height of `text` wrapped into `width` in the 11-point system font; 0 for an empty text.
double heightOf(const std::string& text, double width);

}  // namespace ZOPLogisticsText
