#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gw {

// The text of an answer as it goes out: compact JSON, texts in UTF-8 as they are, the same text the JSON
// library writes (dump() without indent or ASCII escapes, replacing what is not UTF-8). Every text was
// checked to be UTF-8 on the way in, so texts are copied in runs between the few characters JSON escapes,
// where the library looks at each byte on its own (a third of a shop list's time went there); what is rare (a
// text that is not UTF-8, a floating-point number, binary data) is still written by the library.
class AnswerText {
  public:
    // Written into room the size of the thread's previous answer, so that a large answer is not copied
    // through every size it passes on the way.
    static std::string write(const nlohmann::json& answer);
};

}  // namespace gw
