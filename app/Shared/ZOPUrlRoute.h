#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a link of the application's own scheme carries to its route: the decoded query and the title the
// caller handed over (none when it gave none).
struct ZOPUrlRouteArguments {
    std::map<std::string, std::string> query;
    std::optional<std::string> title;

    // The query value as an integer (absent or not numeric: 0).
    std::int64_t integer(const std::string& key) const;
    // The query value as it is; none when absent.
    std::optional<std::string> text(const std::string& key) const;
};

// One route of the application's own scheme: the host that names it and what it opens.
struct ZOPUrlRoute {
    enum class Kind {
        Screen,       // pushes `screen` with the properties the route reads
        SelectTab,    // "home": selects a main tab
        Login,        // shows the login screen when nobody is signed in
        Share,        // opens the share sheet
        WeChatLogin,  // opens the WeChat login sheet
        Analytics,    // records an analytics event
    };
    // The properties of the screen, or none when the link does not qualify (the route then does nothing).
    using Properties = std::function<std::optional<nlohmann::json>(const ZOPUrlRouteArguments& arguments)>;

    std::string host;
    Kind kind = Kind::Screen;
    bool needsLogin = false;      // passes the sign-in gate first
    bool alwaysAnimated = false;  // pushes animated whatever the caller asked
    std::string screen;           // the class name of the screen (Screen routes)
    Properties properties;        // (Screen routes)
    // When the link's "fromCalendar" is non-zero (opened from a calendar reminder): the analytics label of
    // the reminder flow; empty for routes that do not record it.
    std::string calendarLabel;

    // Every route, in the order hosts are compared.
    static const std::vector<ZOPUrlRoute>& table();
    // The route of `host` (exact, case-sensitive), or null.
    static const ZOPUrlRoute* find(const std::string& host);
};
