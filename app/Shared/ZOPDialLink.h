#pragma once

#include <optional>
#include <string>

namespace ui {
class View;
}

// Phone calls to numbers the server gives (the steward, the property office). The number is text from
// outside: only the characters a dialler takes (digits, "+", "*", "#", ",") go into the "tel:" link, escaped,
// and a number with none of them makes no call. The link goes to the system's opener, never to a shell.
class ZOPDialLink {
  public:
    static constexpr const char* kScheme = "tel:";

    // The "tel:" link for the number; none when nothing dialable is left.
    static std::optional<std::string> urlForNumber(const std::string& number);
    // Opens the number's link through the application; false when there was nothing to call or no opener.
    static bool call(const std::string& number);
    // The call sheet: no title, the number itself as the one choice, "取消" below; choosing the number calls
    // it. A number that makes no link shows nothing (false).
    static bool offerCall(const std::string& number, const ui::View* inView = nullptr);
};
