#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class RQActionOnCalendar;

// Calendar reminders a web page asks for with a "remind" link:
//   method "set": a reminder under the key "<type>_<timestamp>" with the title, "<content> <action>" as notes
//     and the moment "timestamp" (seconds since 1970) as start; the page's callback gets 1 when the reminder
//     is in the calendar right after the save (saved now or before), else 0;
//   any other method (a query): "timestamp" is a comma-separated list; the callback gets a JSON object from
//     each timestamp to 1 or 0, whether its reminder "<type>_<t>" is in the calendar.
// The callback is called as "window.<callback>(<answer>)" only when its name is a plain identifier path.
class ZOPWebRemind {
  public:
    // Serves the link's query with the calendar given; returns the script for the page, if any.
    static std::optional<std::string> serve(const std::map<std::string, std::string>& query,
                                            const std::shared_ptr<RQActionOnCalendar>& calendar);
    // Letters, digits, "_" and "$", in names joined by dots; no name empty or starting with a digit.
    static bool isCallbackName(const std::string& name);
};
