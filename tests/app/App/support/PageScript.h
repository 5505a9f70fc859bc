#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace web {
class WebView;
}

namespace webtest {

// Marks that this test program started the browser engine: before the program ends, the engine then gets a
// moment to close its last pages, and the program ends without its exit handlers (the engine's compositor
// thread may still run while they destroy what it uses).
void engineStarted();

// Runs a script in the page the web view shows and waits for its result (fails the test after 20 s).
nlohmann::json evaluate(web::WebView& webView, const std::string& script);

}  // namespace webtest
