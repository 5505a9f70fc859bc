#pragma once

#include <string>

#include "platform/core/Watchable.h"
#include "platform/web/NavigationAction.h"

namespace web {

class WebView;

// What a web view asks and tells its owner. Every operation is optional.
class WebViewDelegate : public core::Watchable {
  public:
    ~WebViewDelegate() override = default;

    // Asked before every navigation of the page and of its frames; false refuses it.
    virtual bool shouldStartLoadWithRequest(WebView& webView, const NavigationAction& action) {
        (void)webView;
        (void)action;
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    virtual void didFailLoadWithError(WebView& webView, const std::string& error) {
        (void)webView;
        (void)error;
    }
    // The share of the current load that is done, 0 to 1.
    virtual void webViewDidChangeProgress(WebView& webView, double progress) {
        (void)webView;
        (void)progress;
    }
};

}  // namespace web
