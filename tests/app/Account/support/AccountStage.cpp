/*
 * Puts the account screens on a test window and drives them as a user would. The constructor
 * builds an API manager that forwards each request to `send`, installs it as the shared one and
 * hooks the gift presenter; the destructor takes those two hooks out again. Input helpers lay the
 * window out before they focus or tap, because the driver works on views that have their frames.
 * Screen changes finish on the run loop, which `settle` moves forward, so `modal`, `top` and
 * `alert` are best read after it.
 */
#include "tests/app/Account/support/AccountStage.h"

#include "app/Account/Public/ZOPRegistrationGift.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/ProgressHud.h"

namespace accounttest {

std::shared_ptr<ui::ViewController> AccountStage::titledRoot() {
    auto root = std::make_shared<ZOPBaseViewController>();
    root->setTitle("我的");
    return root;
}

AccountStage::AccountStage() {
    services::Analytics::shared().resetForTesting();
    RQNetAPIClient::sharedJsonClient().setHeader("token", "stale-token");
    ZOPNetAPIManager::Sources sources;
    // `send` is looked up at each request, so a test may set or replace it after construction.
    // Calling it while it is still empty throws std::bad_function_call.
    sources.send = [this](const std::string& api, const nlohmann::json& params, RQNetAPIClient::Block block) {
        return send(api, params, std::move(block));
    };
    sources.blackBox = [] { return std::string("fingerprint-1"); };
    sources.smsSalt = [] { return std::string("salt-for-tests16"); };
    manager = std::make_unique<ZOPNetAPIManager>(sources);
    ZOPNetAPIManager::setSharedManagerForTesting(manager.get());
    ZOPRegistrationGift::setPresenter([this] {
        ++gifts;
        // Taken at the moment the gift arrives, because the login screen may be gone by the time a
        // test looks.
        giftSawModal = modal() != nullptr;
    });
    core::RunLoop::main().runUntilIdle(5);
}

AccountStage::~AccountStage() {
    for (const auto& shown : ui::AlertView::visibleAlerts()) shown->dismissWithClickedButtonIndex(0, false);
    // A screen presented over another window (a test may make its own key window) leaves no HUD behind.
    if (auto* key = ui::Window::keyWindow()) hudCleanUp(*key, false);
    // The presenter captures this stage and the shared manager is a plain pointer to a member, so
    // both are withdrawn before the members are destroyed.
    ZOPRegistrationGift::setPresenter({});
    ZOPNetAPIManager::setSharedManagerForTesting(nullptr);
}

std::shared_ptr<ZOPLoginViewController> AccountStage::openLogin(bool fromLaunch) {
    auto screen = ZOPLoginViewController::login(navigation, fromLaunch, [this](std::int64_t type) {
        successes.push_back(type);
        blockSawModal = modal() != nullptr;
    });
    settle();
    window->layoutIfNeeded();
    return screen;
}

void AccountStage::push(const std::shared_ptr<ui::ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settle();
    window->layoutIfNeeded();
}

ui::NavigationController* AccountStage::modal() const {
    // Null also when the presented controller is not a navigation controller; `top` then falls
    // back to the root stack.
    return dynamic_cast<ui::NavigationController*>(navigation->presentedViewController().get());
}

ui::ViewController* AccountStage::top() const {
    if (auto* shown = modal()) return shown->topViewController();
    return navigation->topViewController();
}

void AccountStage::type(ui::TextField& field, const std::string& text) {
    window->layoutIfNeeded();
    field.becomeFirstResponder();
    // Stops at an empty field or at the first delete that is refused, so a field that rejects
    // edits cannot loop forever.
    while (!field.text().empty() && host::TestDriver::pressDelete()) {
    }
    if (!text.empty()) EXPECT_TRUE(host::TestDriver::typeText(text)) << text;
    core::RunLoop::main().runPending();
}

std::string AccountStage::typeKeys(ui::TextField& field, const std::string& text) {
    window->layoutIfNeeded();
    field.becomeFirstResponder();
    // Refused keys are not failures here: callers compare the returned text to see what the field
    // let through. Going byte by byte would split a multi-byte character.
    for (const char key : text) host::TestDriver::typeText(std::string(1, key));
    return field.text();
}

void AccountStage::tapText(const std::string& text) {
    window->layoutIfNeeded();
    ui::View* view = host::TestDriver::findText(*window, text);
    // A failed ASSERT leaves only this helper, before the null view is used; the calling test runs
    // on.
    ASSERT_NE(view, nullptr) << "nothing shows " << text;
    EXPECT_TRUE(host::TestDriver::tap(*view)) << text;
}

void AccountStage::tap(ui::View& view) {
    window->layoutIfNeeded();
    EXPECT_TRUE(host::TestDriver::tap(view));
}

void AccountStage::settle(double seconds) {
    core::RunLoop::main().advance(seconds);
}

std::shared_ptr<ui::AlertView> AccountStage::alert() const {
    auto shown = ui::AlertView::visibleAlerts();
    // With several alerts up, the last in the list is the one reported.
    return shown.empty() ? nullptr : shown.back();
}

std::string AccountStage::hudText(ui::View& view) {
    auto hud = getExistHUD(view);
    // A HUD that is hidden or already detached from its parent still has its text, so both states
    // are ruled out first.
    return hud && !hud->isHidden() && hud->superview() != nullptr ? hud->labelText() : "";
}

std::string AccountStage::notice() const {
    return screens.notice();
}

std::string AccountStage::windowHud() const {
    return hudText(*window);
}

}  // namespace accounttest
