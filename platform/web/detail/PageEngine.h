#pragma once

#include <QImage>
#include <QUrl>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/web/NavigationPolicy.h"

namespace web::detail {

// What the browser engine needs of the program, given once with the first page: where pages keep cookies,
// storage and cache; the schemes it must know so that every navigation to them is asked (link and outside
// schemes); and the check of a server certificate chain the engine itself does not trust.
struct EngineSetup {
    std::string storageFolder;
    std::set<std::string> schemes;
    std::function<bool(const std::vector<std::string>& derChain, const std::string& host)> trustsChain;
};

// What one page's engine reports to its web view, and asks of it. Every call comes on the main thread.
struct PageEngineClient {
    std::function<void()> started;
    std::function<void(double progress)> progressed;
    std::function<void(bool ok)> finished;
    std::function<void(std::string title)> titled;
    // A new picture of the page at 2 pixels a point.
    std::function<void(QImage picture, double scale)> drew;
    std::function<void(ui::Size contents)> sized;
    std::function<void(ui::Point offset)> scrolled;
    // Whether the engine loads `url` (fully encoded); `afterTap`: the resident acted on the page (a tap,
    // Return or Space) since its last main-frame navigation.
    std::function<bool(const std::string& url, EngineNavigation navigation, bool mainFrame, bool afterTap)>
        decide;
    // The user agent a request to the origin scheme://host:port carries (port: none for the scheme's
    // default; "" keeps the engine's own).
    std::function<std::string(const std::string& scheme, const std::string& host, std::optional<int> port)>
        userAgent;
    // The page lets the keyboard's focus go: a Tab (forward) or Shift+Tab went past its last (first) link.
    std::function<void(bool forward)> letFocusGo;
    // Whether the web view still waits for the end of its page's load.
    std::function<bool()> loading;
    // The page's accessibility objects, as the engine offers them, each time they changed while a screen
    // reader listens.
    std::function<void(ui::detail::EmbeddedContent content)> content;
};

// The browser engine behind one web view. In the program it is the page's end in the page process
// (platform/webengine, started with the first page by EngineLoader and ended with the last), so that the
// browser engine is no part of the program's start nor of its memory while no page is open; in the page
// process, the engine itself. This interface is all either side sees of the other.
class PageEngine {
  public:
    virtual ~PageEngine() = default;

    virtual void setSize(ui::Size size) = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void loadHtml(const std::string& html, const QUrl& baseUrl) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual std::string url() const = 0;

    // Runs a script in the page; `done` gets its result as JSON text of a one-element array.
    virtual void runScript(const std::string& script, std::function<void(const std::string& json)> done) = 0;
    virtual void scrollTo(ui::Point offset) = 0;
    virtual void tap(ui::Point point) = 0;
    // The page has the keyboard's focus (its focused input shows a caret) or loses it. The focus brought by
    // Tab begins at the page's first link, by Shift+Tab at its last.
    virtual void setFocused(bool focused, ui::detail::FocusPassing::Way way) = 0;
    // A key of the desktop's keyboard, pressed and let go, for the page's focused element.
    virtual void pressKey(const ui::KeyPress& press) = 0;
    // Does `action` (a desktop action name the object offers) to the page's accessibility object `object`.
    virtual void act(std::uint32_t object, const std::string& action) = 0;
};

}  // namespace web::detail
