#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"

class ZOPBanner;
struct ZOPUrlRoute;
struct ZOPUrlRouteArguments;

namespace ui {
class NavigationController;
class ViewController;
}  // namespace ui

// The one place that turns a link into navigation. A link of the application's own scheme
// ("quilvane://host?arguments") opens the route its host names (the route table), on the navigation stack of
// the tab selected when the push happens; routes for signed-in residents pass the sign-in gate first. A web
// link opens the group-buy screen or the in-app web page; a file link opens nothing; any other scheme goes to
// the system's opener. Without a tab bar (the intro and the first-start location screen, before a community
// is chosen) nothing is pushed: such a link is dropped with a warning in the log, naming its kind (the
// route's host or the screen) and nothing of its arguments, and a passing notice tells the resident to choose
// a community first. It also owns the share entry, the WeChat login entry and the clipboard group-buy code
// check. Main thread only.
class ZOPUrlHandle {
  public:
    static constexpr const char* kScheme = "quilvane";
    // The seconds between two tries of a clipboard code while the community point or the tab bar is missing.
    static constexpr double kPasteRetrySeconds = 5.0;
    // The seconds between popping the current stack and selecting the tab of a "home" link.
    static constexpr double kTabSelectionDelay = 0.2;
    // The passing notice of a link dropped before a community is chosen, and its seconds.
    static constexpr const char* kChooseCommunityFirstText = "请先选择小区";
    static constexpr double kDroppedNoticeSeconds = 1.5;
    // The analytics event of a route opened from a calendar reminder.
    static constexpr const char* kCalendarFlowEvent = "kUMWarnFlow";
    // The prefix of a group-buy code on the clipboard, and the page the code stands for.
    static constexpr const char* kPastePrefix = "llt";
    static constexpr const char* kPastePageFormat = "https://{}/group/group.html?id={}&from=grouppaste";

    using LoginSuccess = std::function<void(std::int64_t type)>;
    using Dispatch = std::function<void(const std::string& url)>;

    static ZOPUrlHandle& sharedInstance();

    // Opens the link, animated, without a title.
    void handelUrl(const std::string& url);
    // Opens the link; `title` replaces the page title of the routes that take one ("fbitopic", "tohome").
    void handelUrl(const std::string& url, const std::optional<std::string>& title, bool animated = true);
    void handelUrlAnimated(const std::string& url, bool animated);

    // The share sheet: WeChat chat and moments, and for a group buy also the page's QR code.
    void shareActionWithTitle(const std::string& title, const std::string& desc,
                              const std::string& shareImageUrl, const std::string& webpageUrl, bool isHongbao,
                              bool isGroupBuy);
    // The coupon-envelope share of a share record (title, sub_title, pic, url).
    void shareActionWithShareModel(const ZOPBanner& model);

    // The clipboard group-buy code check, each time the application becomes active. A code ("llt" and at
    // least one more character) is looked up once a community point and the tab bar exist, retried every
    // 5 s until then; a later activation replaces a chain still waiting. A found group clears the clipboard
    // and shows the notice card, whose action opens the group page.
    void checkPaste();
    // The second half of the check for the group page `url` (none: a code that made no URL).
    void checkGroupbuyWithUrl(const std::optional<core::Url>& url);

    // Runs `block` at once (with 1) when someone is signed in, else after a successful login (with 1 signed
    // in, 2 registered); a cancelled login drops it.
    void doWithLoginSuccessBlock(LoginSuccess block);
    // The WeChat login sheet over the current stack.
    void wxLogin();

    // The selected tab's navigation stack; none before the tab bar exists.
    std::shared_ptr<ui::NavigationController> navigationController() const;

    // Tests: replaces the dispatch of every link (an empty one restores the routes).
    void setRouter(Dispatch dispatch) { dispatch_ = std::move(dispatch); }
    // Tests: forgets a waiting clipboard chain.
    void resetForTesting();

  private:
    void openOwnLink(const core::Url& url, const std::optional<std::string>& title, bool animated);
    void openOtherLink(const core::Url& url, bool animated);
    void openScreenRoute(const ZOPUrlRoute& route, const ZOPUrlRouteArguments& arguments, bool animated);
    void selectTab(const ZOPUrlRouteArguments& arguments);
    void shareRoute(const ZOPUrlRouteArguments& arguments);
    void login();
    void push(const std::string& screen, const nlohmann::json& properties, bool animated);
    // Whether a link of `kind` can be opened now (the tab bar is there); when not, it is dropped aloud.
    bool readyToOpen(const std::string& kind);
    void cancelPasteChain();

    Dispatch dispatch_;
    // The one clipboard chain: its waiting retry, its request in flight, and its number (answers of a
    // replaced chain are ignored).
    core::RunLoop::TaskId pasteRetry_ = 0;
    ZOPNetAPIManager::Task pasteRequest_;
    std::uint64_t pasteChain_ = 0;
};
