#include "tests/app/App/support/PageScript.h"

#include <gtest/gtest.h>

#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"

namespace webtest {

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
