// The browser engine runs in a process of its own while a page is open: none of its libraries are ever in
// the program, its process ends when the last page closes, and the next page starts it again.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "platform/web/detail/EngineLoader.h"
#include "platform/web/detail/PageProcess.h"

namespace web {
namespace {

// Whether a library whose file name contains `name` is mapped into this process.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) return true;
    }
    return false;
}

// A page that shows `text`, in a view of its own.
std::shared_ptr<WebView> openPage(const std::string& text) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    webView->layoutSubviews();
    webView->loadHtmlString("<p>" + text + "</p>", *core::Url::parse("https://pages.example.test/"));
    return webView;
}

std::string ask(WebView& webView, const std::string& script) {
    std::string answer;
    bool answered = false;
    webView.evaluateJavaScript(script, [&](const nlohmann::json& value) {
        answer = value.is_string() ? value.get<std::string>() : value.dump();
        answered = true;
    });
    WebEngine::waitUntil([&] { return answered; });
    return answer;
}

// Whether the page comes to show `text` (a script reads it).
bool shows(WebView& webView, const std::string& text) {
    return WebEngine::waitUntil(
        [&] { return ask(webView, "document.body ? document.body.textContent : ''") == text; });
}

TEST(EngineLoading, TheEngineRunsInItsOwnProcessWhileAPageIsOpen) {
    auto idle = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    idle->layoutSubviews();
    EXPECT_FALSE(idle->hasEngine());
    EXPECT_FALSE(detail::EngineLoader::isRunning()) << "a view that loads nothing starts nothing";

    auto first = openPage("first");
    auto second = openPage("second");
    ASSERT_TRUE(detail::EngineLoader::isRunning());
    const pid_t process = detail::PageProcess::shared().pid();
    EXPECT_TRUE(
        WebEngine::waitUntil([&] { return first->picturesDrawn() > 0 && second->picturesDrawn() > 0; }));
    EXPECT_TRUE(shows(*first, "first"));
    EXPECT_TRUE(shows(*second, "second"));
    EXPECT_FALSE(mapped("libQt6WebEngineCore")) << "the engine is no part of the program";

    first.reset();
    EXPECT_TRUE(detail::EngineLoader::isRunning()) << "a page is still open";
    EXPECT_TRUE(shows(*second, "second"));
    second.reset();
    EXPECT_FALSE(detail::EngineLoader::isRunning()) << "the last page closed";
    EXPECT_TRUE(WebEngine::waitUntil([&] { return ::kill(process, 0) != 0; }, 10))
        << "the page process ends, and is reaped";

    // The next page starts the engine again, and works.
    auto again = openPage("again");
    ASSERT_TRUE(detail::EngineLoader::isRunning());
    EXPECT_NE(detail::PageProcess::shared().pid(), process);
    EXPECT_TRUE(WebEngine::waitUntil([&] { return again->picturesDrawn() > 0; }));
    EXPECT_TRUE(shows(*again, "again"));
}

}  // namespace
}  // namespace web
