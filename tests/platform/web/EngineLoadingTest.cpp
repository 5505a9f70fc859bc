// The browser engine's libraries are no part of a program's start: they are loaded with the first page.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "platform/web/detail/EngineLoader.h"
#include "tests/support/ProgramExit.h"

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

TEST(EngineLoading, TheEngineIsLoadedWithTheFirstPageOnly) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 500));
    webView->layoutSubviews();
    EXPECT_FALSE(webView->hasEngine());
    EXPECT_FALSE(detail::EngineLoader::isLoaded());
    EXPECT_FALSE(mapped("libQt6WebEngineCore"));

    // The engine's compositor thread may still run while the exit handlers destroy what it uses.
    testsupport::endWithoutExitHandlers();
    webView->loadHtmlString("<p>ready</p>", *core::Url::parse("https://pages.example.test/"));
    EXPECT_TRUE(webView->hasEngine());
    EXPECT_TRUE(detail::EngineLoader::isLoaded());
    EXPECT_TRUE(mapped("libQt6WebEngineCore"));
    EXPECT_TRUE(WebEngine::waitUntil([&] { return webView->picturesDrawn() > 0; }));
}

}  // namespace
}  // namespace web
