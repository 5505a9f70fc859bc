#include "tests/support/screens/ScreenStage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/App/ZOPComposition.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/WindowRoot.h"

namespace qvtest {

namespace {

// The program's presenters, installed once before the first test as the program installs them at start;
// a test that records a call puts its own over one of them. A stage is no launch of the program: the
// once-per-launch sign-in offer belongs to the launch and is left out (the delegate's tests launch it).
class Composition : public ::testing::Environment {
  public:
    void SetUp() override {
        ZOPComposition::installPresenters();
        ZOPSignInGate::setLaunchPresenter({});
    }
};
[[maybe_unused]] ::testing::Environment* const kComposition =
    ::testing::AddGlobalTestEnvironment(new Composition);  // gtest owns it

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "\"" : ", \"") + text + "\"";
    return out;
}

}  // namespace

ScreenStage::ScreenStage(std::shared_ptr<ui::ViewController> root)
    : window_(std::make_shared<ui::Window>()),
      root_(root ? std::move(root) : std::make_shared<ui::ViewController>()),
      navigation_(std::make_shared<ui::NavigationController>(root_)) {
    core::RunLoop::main().runUntilIdle(5);
    window_->makeKeyAndVisible();
    navigation_->view();  // the bar exists once the view is loaded
    // The bar as the application makes it at launch: its opaque background image makes it opaque.
    navigation_->navigationBar().setBackgroundImage(navBackGroundImage());
    ui::WindowRoot::setRootViewController(*window_, navigation_);
    settle();
}

ScreenStage::ScreenStage(BareWindow) : window_(std::make_shared<ui::Window>()) {
    core::RunLoop::main().runUntilIdle(5);
    window_->makeKeyAndVisible();
    settle();
}

ScreenStage::~ScreenStage() {
    clearHud();
    ui::StatusBarNotification::dismiss(false);
    if (navigation_) ui::WindowRoot::setRootViewController(*window_, nullptr);
    core::RunLoop::main().runUntilIdle(5);
}

void ScreenStage::settle(double horizon) {
    core::RunLoop::main().runUntilIdle(horizon);
    window_->layoutIfNeeded();
}

void ScreenStage::advance(double seconds) {
    core::RunLoop::main().advance(seconds);
    window_->layoutIfNeeded();
}

bool ScreenStage::tap(const std::string& text, double after) {
    if (!tapNow(text)) return false;
    core::RunLoop::main().runPending();
    advance(after);
    return true;
}

bool ScreenStage::tapNow(const std::string& text) {
    window_->layoutIfNeeded();
    ui::View* view = host::TestDriver::findText(*window_, text);
    if (view == nullptr) {
        ADD_FAILURE() << "nothing shows \"" << text << "\"; the screen shows " << joined(texts());
        return false;
    }
    if (!host::TestDriver::press(*view)) {
        ADD_FAILURE() << "\"" << text << "\" is covered or outside the window";
        return false;
    }
    return true;
}

std::string ScreenStage::notice() const {
    return ui::StatusBarNotification::textIn(*window_);
}

bool ScreenStage::shows(const std::string& text) {
    window_->layoutIfNeeded();
    return host::TestDriver::findText(*window_, text) != nullptr;
}

std::vector<std::string> ScreenStage::texts() {
    window_->layoutIfNeeded();
    return host::TestDriver::visibleTexts(*window_);
}

std::string ScreenStage::hudText(ui::ViewController& screen) {
    if (!screen.isViewLoaded()) return "";
    auto hud = getExistHUD(*screen.view());
    // A HUD that was cleaned up has left the view but stays associated with it.
    return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
}

void ScreenStage::clearHud() {
    if (navigation_) {
        for (const auto& screen : navigation_->viewControllers()) {
            if (screen->isViewLoaded()) hudCleanUp(*screen->view(), false);
        }
    }
    hudCleanUp(*window_, false);
}

}  // namespace qvtest

namespace {

// `./x shots` renders the screens once for each phone the application lays out for: QV_SHOTS_SCREEN names the
// screen ("320x568") the test program's screens are built on, as the phone's screen is known from the start.
const bool kShotsScreenApplied = [] {
    const char* setting = std::getenv("QV_SHOTS_SCREEN");
    if (setting == nullptr) return false;
    const auto size = ui::Screen::phoneSize(setting);
    if (size) ui::Screen::setSizeForTesting(size);
    return size.has_value();
}();

}  // namespace
