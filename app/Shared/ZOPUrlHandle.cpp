/*
 * Sorts a link by its scheme and carries it out. Links of the own scheme are looked up in the
 * route table and run by kind, other links are classified by ZOPWebLinks, and screens from both
 * paths meet in push(), which asks again whether a navigation stack exists. Routes that need a
 * login reach push() through doWithLoginSuccessBlock(), possibly much later. Apart from links, the
 * clipboard check runs as a chain of retry, request and notice card, whose state is one timer, one
 * request and a chain number that cancelPasteChain() resets together.
 */
#include "app/Shared/ZOPUrlHandle.h"

#include <fmt/format.h>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/NSURL+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPWebSite.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Shared/ZOPOverlayViews.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "app/Shared/ZOPWebLinks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Window.h"

namespace {

// The scheme as written: the own scheme is compared exactly, letter case included.
std::string writtenScheme(const std::string& text) {
    // Without a colon find() gives npos and substr() returns the whole text.
    return text.substr(0, text.find(':'));
}

}  // namespace

ZOPUrlHandle& ZOPUrlHandle::sharedInstance() {
    static ZOPUrlHandle instance;
    return instance;
}

void ZOPUrlHandle::handelUrl(const std::string& url) {
    handelUrl(url, std::nullopt, true);
}

void ZOPUrlHandle::handelUrlAnimated(const std::string& url, bool animated) {
    handelUrl(url, std::nullopt, animated);
}

void ZOPUrlHandle::handelUrl(const std::string& text, const std::optional<std::string>& title,
                             bool animated) {
    // Comes before the checks below, so a replaced dispatch also receives empty and malformed
    // texts. It gets neither the title nor the animated flag.
    if (dispatch_) {
        dispatch_(text);
        return;
    }
    if (text.empty()) return;
    const auto url = core::Url::parse(text);
    if (!url || url->isRelative()) {
        QV_LOG_INFO("a link that is no URL opens nothing");
        return;
    }
    if (writtenScheme(text) == kScheme) {
        openOwnLink(*url, title, animated);
    } else {
        openOtherLink(*url, animated);
    }
}

void ZOPUrlHandle::openOwnLink(const core::Url& url, const std::optional<std::string>& title, bool animated) {
    const ZOPUrlRouteArguments arguments{queryParams(url), title};
    const ZOPUrlRoute* route = ZOPUrlRoute::find(url.host());
    // An unknown host ends here without a log line or a notice.
    if (!route) return;
    using Kind = ZOPUrlRoute::Kind;
    switch (route->kind) {
        case Kind::Screen:
            openScreenRoute(*route, arguments, animated);
            return;
        case Kind::SelectTab:
            selectTab(arguments);
            return;
        case Kind::Login:
            login();
            return;
        case Kind::Share:
            shareRoute(arguments);
            return;
        case Kind::WeChatLogin:
            wxLogin();
            return;
        case Kind::Analytics: {
            const auto event = arguments.text("event");
            // An event without a name is not recorded, while a missing label is recorded as empty
            // text.
            if (event && !event->empty()) {
                services::Analytics::shared().event(*event, arguments.text("label").value_or(""));
            }
            return;
        }
    }
}

void ZOPUrlHandle::openScreenRoute(const ZOPUrlRoute& route, const ZOPUrlRouteArguments& arguments,
                                   bool animated) {
    // Read first, so a link that does not qualify leaves no analytics event and shows no notice
    // about the missing tab bar.
    const auto properties = route.properties(arguments);
    if (!properties) return;
    // Recorded before the tab bar check, so a reminder link counts even when it is then dropped.
    if (!route.calendarLabel.empty() && arguments.integer("fromCalendar") != 0) {
        services::Analytics::shared().event(kCalendarFlowEvent, route.calendarLabel);
    }
    // Asked before the sign-in gate, because doWithLoginSuccessBlock() without a stack only writes
    // to the log and the resident would see nothing.
    if (!readyToOpen(route.host)) return;
    const bool pushAnimated = route.alwaysAnimated || animated;
    if (!route.needsLogin) {
        push(route.screen, *properties, pushAnimated);
        return;
    }
    // The screen is made when the gate lets the resident through, on the stack selected then.
    doWithLoginSuccessBlock([this, screen = route.screen, properties = *properties,
                             pushAnimated](std::int64_t) { push(screen, properties, pushAnimated); });
}

void ZOPUrlHandle::openOtherLink(const core::Url& url, bool animated) {
    switch (ZOPWebLinks::targetOf(url)) {
        case ZOPWebLinks::Target::GroupBuy:
            // Group-buy pages push animated whatever the caller asked. A link without an id reads
            // as empty text and opens group 0.
            push(ZOPWebLinks::kGroupBuyScreen, {{"groupId", integerValue(queryParams(url)["id"])}}, true);
            return;
        case ZOPWebLinks::Target::WebPage:
            push(ZOPWebLinks::kWebPageScreen, {{"url", url.string()}}, animated);
            return;
        case ZOPWebLinks::Target::SystemOpener:
            core::Application::shared().openURL(url);
            return;
        case ZOPWebLinks::Target::Nothing:
            QV_LOG_INFO("a {} link opens nothing", url.scheme());
            return;
    }
}

void ZOPUrlHandle::selectTab(const ZOPUrlRouteArguments& arguments) {
    if (!readyToOpen("home")) return;
    std::int64_t tab = arguments.integer("tab");
    // A missing, non-numeric or out-of-range tab falls back to the first one.
    if (tab < 1 || tab > 4) tab = 1;
    // The link's tab is turned into a one-based position in the tab bar. Tab 4 is position 2 in
    // every city. Where support_vuz is set, tabs 2 and 3 move to positions 3 and 4; elsewhere they
    // stay 2 and 3. Tab 1 stays 1.
    std::int64_t number = tab;
    if (tab == 4) {
        number = 2;
    } else if (tab >= 2) {
        const auto city = ZOPSettings::sharedInstance().city();
        if (city && city->support_vuz != 0) number = tab + 1;
    }
    // Must run before the switch: navigationController() follows the selected tab, so afterwards
    // it would pop the new tab's stack instead of the one being left.
    if (auto stack = navigationController()) stack->popToRootViewController(false);
    core::MainQueue::after(kTabSelectionDelay, [number] {
        // The position is one-based and the index zero-based, so tab 3 in a city with support_vuz
        // gives position 4 and index 3.
        ZOPAppShell::delegate().setSelectedIndex(static_cast<std::size_t>(number - 1));
    });
}

void ZOPUrlHandle::login() {
    // The order matters: someone already signed in gets no notice, because readyToOpen() shows one
    // when it fails.
    if (ZOPSettings::sharedInstance().currentUser() || !readyToOpen("login")) return;
    ZOPSignInGate::login(navigationController(), [](std::int64_t) {});
}

void ZOPUrlHandle::shareRoute(const ZOPUrlRouteArguments& arguments) {
    // An absent method compares unequal too, so only an explicit "manual" opens the sheet.
    if (arguments.text("method") != std::optional<std::string>("manual")) return;
    shareActionWithTitle(arguments.text("title").value_or(""), arguments.text("content").value_or(""),
                         arguments.text("image").value_or(""), arguments.text("url").value_or(""), false,
                         boolValue(arguments.text("is_group").value_or("")));
}

void ZOPUrlHandle::push(const std::string& screen, const nlohmann::json& properties, bool animated) {
    // Repeated here because web links have no earlier check and a gated push may run long after
    // the first one. The stack fetched next is therefore present.
    if (!readyToOpen(screen)) return;
    auto stack = navigationController();
    QV_LOG_INFO("opening {}", screen);
    stack->pushViewController(ZOPScreenRegistry::shared().makeScreen(screen, properties), animated);
}

bool ZOPUrlHandle::readyToOpen(const std::string& kind) {
    if (navigationController()) return true;
    // The tab bar comes once a community is chosen at the first start: the link cannot wait for it, as the
    // resident may take long or never choose, so it is dropped where the resident and a helper can see so.
    QV_LOG_WARN("no tab bar yet (no community chosen): a link to {} is not opened", kind);
    // Without a key window the log line is the only trace of the dropped link.
    if (ui::Window* window = ui::Window::keyWindow())
        hudPostMessage(*window, kChooseCommunityFirstText, kDroppedNoticeSeconds);
    return false;
}

std::shared_ptr<ui::NavigationController> ZOPUrlHandle::navigationController() const {
    return ZOPAppShell::delegate().selectedNavigationController();
}

void ZOPUrlHandle::shareActionWithTitle(const std::string& title, const std::string& desc,
                                        const std::string& shareImageUrl, const std::string& webpageUrl,
                                        bool isHongbao, bool isGroupBuy) {
    ZOPOverlayViews::Share share{title, desc, shareImageUrl, webpageUrl, isHongbao, {0, 1}};
    // An ordinary share offers entries 0 and 1; a group buy offers 0, 1 and 3.
    if (isGroupBuy) share.datasource.push_back(3);
    ZOPOverlayViews::showShareSheet(share);
}

void ZOPUrlHandle::shareActionWithShareModel(const ZOPBanner& model) {
    shareActionWithTitle(model.title, model.sub_title, model.pic, model.url, true, false);
}

void ZOPUrlHandle::doWithLoginSuccessBlock(LoginSuccess block) {
    if (ZOPSettings::sharedInstance().currentUser()) {
        // Runs before this method returns, whereas after a login the block runs later. Callers
        // must cope with both orders.
        block(1);
        return;
    }
    auto stack = navigationController();
    if (!stack) {
        QV_LOG_INFO("no tab bar yet; the action that needs a sign-in is dropped");
        return;
    }
    ZOPSignInGate::login(stack, std::move(block));
}

void ZOPUrlHandle::wxLogin() {
    ZOPOverlayViews::showWeChatLoginSheet(navigationController());
}

void ZOPUrlHandle::checkPaste() {
    const auto text = core::Pasteboard::general().string();
    // A clipboard without a code returns before the cancel below, so a chain already waiting goes
    // on. "llt" alone is too short; "llt8" passes.
    if (!text || !text->starts_with(kPastePrefix) || text->size() < 4) return;
    // The 3 is the length of kPastePrefix and the 4 above is one more; a new prefix means changing
    // both. "llt8" leaves the code "8".
    const std::string code = text->substr(3);
    cancelPasteChain();
    checkGroupbuyWithUrl(core::Url::parse(fmt::format(kPastePageFormat, ZOPWebSite::host(), code)));
}

void ZOPUrlHandle::checkGroupbuyWithUrl(const std::optional<core::Url>& url) {
    // The timer that led here has fired, so its id is forgotten and cancelPasteChain() will not
    // cancel a finished task.
    pasteRetry_ = 0;
    if (!ZOPSettings::sharedInstance().poi() || !ZOPAppShell::delegate().tabBarController()) {
        // lifetime: the one link handler (sharedInstance) lives as long as the program.
        pasteRetry_ = core::MainQueue::after(kPasteRetrySeconds, [this, url] { checkGroupbuyWithUrl(url); });
        return;
    }
    const std::string id = url ? queryParams(*url)["id"] : "";
    // A url that is none also ends here, so url->string() below can rely on a value.
    if (id.empty()) return;
    const std::uint64_t chain = pasteChain_;
    // lifetime: the one link handler (sharedInstance) lives as long as the program.
    pasteRequest_ = ZOPNetAPIManager::sharedManager().goupBuyDetail(
        id, [this, chain, page = url->string()](const std::optional<ZOPGroupDetail>& detail,
                                                const ZOPNetAPIManager::Error& error) {
            // Cancelling raises the number, so an answer still arriving from a replaced request
            // neither clears the clipboard nor shows a card.
            if (chain != pasteChain_) return;
            if (error || !detail) return;  // the code stays on the clipboard for the next activation
            // Cleared only once the group is found, so the next activation does not offer the same
            // code again.
            core::Pasteboard::general().setString(std::string());
            const std::string image = detail->teamInfo ? detail->teamInfo->image0 : "";
            const std::string title = detail->teamInfo ? detail->teamInfo->title : "";
            ZOPOverlayViews::showNoticeCard(image, title, [page] { sharedInstance().handelUrl(page); });
        });
}

void ZOPUrlHandle::cancelPasteChain() {
    // Retires the callbacks of the current chain even if the cancel calls below come too late to
    // stop them.
    ++pasteChain_;
    // Zero stands for no waiting retry.
    if (pasteRetry_ != 0) core::MainQueue::cancel(pasteRetry_);
    pasteRetry_ = 0;
    if (pasteRequest_) pasteRequest_->cancel();
    pasteRequest_.reset();
}

void ZOPUrlHandle::resetForTesting() {
    cancelPasteChain();
    // An empty function tests false in handelUrl(), which brings the routes back.
    dispatch_ = nullptr;
}
