#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace web {
class WebView;
}

namespace webtest {

// Runs a script in the page the web view shows and waits for its result (fails the test after 20 s).
nlohmann::json evaluate(web::WebView& webView, const std::string& script);

}  // namespace webtest
