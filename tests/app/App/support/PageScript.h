#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace web {
class WebView;
}

namespace webtest {

// Marks that this test program started the browser engine: before the program ends, the engine then gets a
// moment to close its last pages (its compositor thread must not outlive what the program's exit destroys).
void engineStarted();

// Runs a script in the page the web view shows and waits for its result (fails the test after 20 s).
nlohmann::json evaluate(web::WebView& webView, const std::string& script);

}  // namespace webtest
