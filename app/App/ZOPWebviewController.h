#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/core/Url.h"
#include "platform/ui/controls/Button.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

class RQActionOnCalendar;
class RQTablePlaceholderView;
class ZOPPartner;
class ZOPRefreshHeader;
class ZOPShopCarButton;
class ZOPTeam;
class ZOPWebBridgeLink;

// The in-app web page: shows one of the product's pages (or a bundled HTML file) and lets the page talk to
// the application through links of its own scheme: "share" shows the share button, "showcart" the floating
// cart button, "addtocart" adds an item with the fly-to-cart flight, "remind" writes or reads calendar
// reminders; other links of the scheme go to the router, and web links the page follows after its first
// load open as new pages on the same stack. The pages' user agent carries the resident's token to the
// product's domain only; it is rebuilt, and the page loaded again, when a resident signs in.
class ZOPWebviewController : public ZOPBaseViewController, public web::WebViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPWebviewController";
    static constexpr const char* kShareImage = "share";
    static constexpr const char* kBackImage = "icon_back";
    static constexpr const char* kCloseImage = "icon_right_back";
    // Where the flight to the cart button ends, in the button's coordinates.
    static constexpr double kFlightEndX = 47.0;
    static constexpr double kFlightEndY = 8.0;
    // The cart button's left edge, and its bottom edge above the view's bottom.
    static constexpr double kCartButtonInset = 10.0;
    // What stands in place of a page that could not be loaded.
    static constexpr const char* kLoadFailedImage = "no_error";
    static constexpr const char* kLoadFailedText = "网页加载失败，下拉刷新重试";

    // Makes the page for the screen registry from "url" (an address), "urlStr" (a bundled file) and
    // "title"; also teaches the web views the application's link scheme.
    static void registerScreen();

    using CalendarFactory = std::function<std::shared_ptr<RQActionOnCalendar>()>;

    ZOPWebviewController();
    ~ZOPWebviewController() override;

    // The page's address; the product's own pages get the resident's community.
    const std::string& url() const { return url_; }
    void setUrl(const std::string& url);
    // The path of a bundled HTML file; when set it is shown instead of the address.
    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(const std::string& path) { urlStr_ = path; }

    const std::shared_ptr<web::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Button>& shareButton() const { return shareButton_; }
    const std::shared_ptr<ZOPShopCarButton>& shopCarBtn() const { return shopCarBtn_; }
    bool firstTime() const { return firstTime_; }
    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareDes() const { return shareDes_; }
    const std::string& shareImageUrl() const { return shareImageUrl_; }
    const std::string& shareUrl() const { return shareUrl_; }
    // Shown over the page while the last load or refresh failed before any page showed; none otherwise.
    const std::shared_ptr<RQTablePlaceholderView>& failureView() const { return failureView_; }

    // Tests: where reminders are written (a new RQActionOnCalendar on the application's calendar by default).
    void setCalendarFactory(CalendarFactory factory) { calendarFactory_ = std::move(factory); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void setUpWebView();
    void loadData();
    void loginOnState();

    bool shouldStartLoadWithRequest(web::WebView& webView, const web::NavigationAction& action) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void didFailLoadWithError(web::WebView& webView, const std::string& error) override;

    void createShopCarView();
    void addShopCar(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner,
                    ui::Point joinBtnPoint);
    void goToShopCar();
    void shareAction();

    void initNaviBar();
    void rq_popBack();
    void clickedCloseItem();

  private:
    // The bridge links; each answers whether the web view goes on with the link.
    bool bridge(const core::Url& link);
    bool shareLink(const ZOPWebBridgeLink& link);
    void addToCartLink(const ZOPWebBridgeLink& link);
    void remindLink(const ZOPWebBridgeLink& link);
    void openPage(const std::string& address);
    bool isExactlyWebPage(const ui::ViewController* screen) const;
    void showLoadFailure();
    void endRefreshing();

    std::string url_;
    std::string urlStr_;
    std::shared_ptr<web::WebView> webView_;
    std::shared_ptr<ui::Button> shareButton_;
    std::shared_ptr<ZOPShopCarButton> shopCarBtn_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    bool firstTime_ = true;
    // A load of the page finished since the last load or refresh began.
    bool pageShown_ = false;
    std::shared_ptr<RQTablePlaceholderView> failureView_;
    std::string shareTitle_;
    std::string shareDes_;
    std::string shareImageUrl_;
    std::string shareUrl_;
    CalendarFactory calendarFactory_;
};
