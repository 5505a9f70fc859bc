#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Url.h"

namespace core {

// The application object as other applications see it: opening their URLs (calls, the browser, map apps, the
// wallet, WeChat) through handlers registered by URL scheme, and the icon badge number. It keeps a record of
// the URLs it opened, for tests.
class Application {
  public:
    // Opens the URL; returns whether it was opened.
    using Handler = std::function<bool(const Url& url)>;

    static Application& shared();

    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The handler for a scheme (case-insensitive); an empty handler removes it.
    void registerHandler(const std::string& scheme, Handler handler);
    void unregisterHandler(const std::string& scheme);

    // Whether some handler takes the URL's scheme. Invalid text cannot be opened.
    bool canOpenURL(const Url& url) const;
    bool canOpenURL(const std::string& text) const;
    // Hands the URL to its scheme's handler; returns what the handler answers (false without one). A URL that
    // was opened is added to openedURLs().
    bool openURL(const Url& url);
    bool openURL(const std::string& text);
    // Every URL opened so far, oldest first, as text.
    std::vector<std::string> openedURLs() const;
    void clearOpenedURLs();

    std::int64_t applicationIconBadgeNumber() const;
    // Negative numbers count as 0 (no badge).
    void setApplicationIconBadgeNumber(std::int64_t number);

    // Tests: no handlers, no record, no badge.
    void resetForTesting();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> opened_;
    std::int64_t badgeNumber_ = 0;
};

}  // namespace core
