/*
 * Turns the web view's callback for a script's result into a plain return value by waiting until
 * the callback has run. A global test environment holds the program open briefly after the last
 * test, if the engine was started.
 */
#include "tests/app/App/support/PageScript.h"

#include <gtest/gtest.h>

#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "tests/support/ProgramExit.h"

namespace webtest {

namespace {

bool started = false;

class WebEngineSettle : public ::testing::Environment {
  public:
    void TearDown() override {
        // This condition never holds, so the wait ends only at its limit.
        if (started) web::WebEngine::waitUntil([] { return false; }, 0.5);
    }
};

[[maybe_unused]] ::testing::Environment* const settle =
    ::testing::AddGlobalTestEnvironment(new WebEngineSettle);

}  // namespace

void engineStarted() {
    started = true;
    testsupport::endWithoutExitHandlers();
}

nlohmann::json evaluate(web::WebView& webView, const std::string& script) {
    nlohmann::json result;
    bool done = false;
    webView.evaluateJavaScript(script, [&](const nlohmann::json& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(web::WebEngine::waitUntil([&] { return done; })) << script;
    return result;
}

}  // namespace webtest
