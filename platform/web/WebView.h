#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Url.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/View.h"
#include "platform/web/NavigationPolicy.h"
#include "platform/web/UserAgentPolicy.h"
#include "platform/web/WebViewDelegate.h"

namespace web {

namespace detail {
class PageEngine;
class PageView;
}  // namespace detail

// A web page in the view tree: a browser engine lays the page out at the view's size and draws it offscreen;
// the view shows the engine's latest picture, scrolls the page with its own scroll view (which takes a
// pull-to-refresh header like any list) and passes taps on to the page. Every navigation is first put to
// the delegate. The engine starts with the first load, so a web view that never loads costs nothing.
// Main thread only.
class WebView : public ui::View {
  public:
    // The result of a script: what it evaluated to, as JSON (null for undefined, functions and errors).
    using ScriptCompletion = std::function<void(const nlohmann::json& result)>;

    WebView();
    explicit WebView(const ui::Rect& frame);
    ~WebView() override;

    WebViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    // The user agents of this view's requests, by host. Changes apply from the next request on.
    UserAgentPolicy& userAgents() { return *agents_; }

    // The scroll view the page scrolls in; refresh controls are added to it.
    ui::ScrollView& scrollView() const { return *scrollView_; }

    // Loading. A local file loads with its folder as the base of relative links; HTML text loads with the
    // base URL given.
    void loadUrl(const core::Url& url);
    void loadFile(const std::string& path);
    void loadHtmlString(const std::string& html, const core::Url& baseUrl);
    void reload();
    void stopLoading();

    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    bool isLoading() const { return loading_; }
    // The share of the current load that is done, 0 to 1.
    double estimatedProgress() const { return progress_; }
    // The page's own title ("" before one is known).
    const std::string& title() const { return title_; }
    // The address of the page shown (empty text before the first load).
    std::string url() const;

    // Runs a script in the page; the completion gets its result on the main thread (unless this view went
    // away first).
    void evaluateJavaScript(const std::string& script, ScriptCompletion completion = {});

    // The decision about a navigation, asked of the delegate (the engine calls this before each navigation;
    // it needs no engine).
    NavigationOutcome decideNavigation(const NavigationAction& action);

    // The page as the engine drew it last, and how many pictures it has drawn (tests and screenshots wait
    // for a fresh one).
    const ui::Image& pagePicture() const;
    std::uint64_t picturesDrawn() const { return picturesDrawn_; }
    bool hasEngine() const { return engine_ != nullptr; }

    void layoutSubviews() override;

  private:
    friend class detail::PageView;

    void init();
    detail::PageEngine& engine();
    void placePage();
    void tapPage(ui::Point point);
    void focusPage(bool focused);
    bool pressPageKey(const ui::KeyPress& press);
    void actOnPage(std::uint32_t object, const std::string& action);

    // Reports of the engine.
    void engineStarted();
    void engineProgressed(double progress);
    void engineFinished(bool ok);
    void engineTitled(std::string title);
    void engineDrew(const ui::Image& picture);
    void engineSized(ui::Size contents);
    void engineScrolled(ui::Point offset);

    core::WatchedPointer<WebViewDelegate> delegate_;
    std::shared_ptr<UserAgentPolicy> agents_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<detail::PageView> pageView_;
    std::unique_ptr<detail::PageEngine> engine_;
    bool loading_ = false;
    double progress_ = 0.0;
    std::string title_;
    std::uint64_t picturesDrawn_ = 0;
    // Scroll positions asked of the engine and not yet reported back.
    std::deque<ui::Point> scrollsAsked_;
    ui::Point engineScroll_;
};

}  // namespace web
