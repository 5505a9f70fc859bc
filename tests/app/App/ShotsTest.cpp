// Shots of the application as it starts: the first-start screen and each tab root with the server's tab look.
#include <gtest/gtest.h>

#include <string>

#include "app/App/DTTabBar.h"
#include "app/App/DTTabBarController.h"
#include "app/App/DTTabBarItem.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/App/support/ShellFixture.h"

namespace {

// The shell fixture, run by hand inside the shot tests (which share their suite with the other shots).
class AppShot : public shelltest::ShellFixture {
  public:
    // Google Test calls SetUp and TearDown only on fixtures it creates itself, so a local AppShot
    // has to call them from its constructor and destructor.
    AppShot() { SetUp(); }
    // A failed ASSERT returns from the test early, and the destructor still tears the shell down
    // then.
    ~AppShot() override { TearDown(); }
    // Test leaves TestBody pure virtual; without this empty body AppShot could not be created as a
    // local.
    void TestBody() override {}
    using ShellFixture::delegate;
    using ShellFixture::launch;
    using ShellFixture::storePoint;
    using ShellFixture::waitFor;
};

TEST(Shots, AppFirstStart) {
    AppShot app;
    app.launch();
    core::RunLoop::main().runUntilIdle(2.0);
    EXPECT_TRUE(host::Screenshot::writeShot(*app.delegate->window(), "app_first_start"));
}

TEST(Shots, AppTabRootsWithTheServersLook) {
    AppShot app;
    // Bound by reference because launch() runs later: a copy would keep what the member held
    // before it.
    auto& delegate = app.delegate;
    app.storePoint(1);
    app.launch();
    auto* tabs =
        dynamic_cast<DTTabBarController*>(ui::WindowRoot::rootViewController(*delegate->window()).get());
    ASSERT_NE(tabs, nullptr);
    // The server's titles and both pictures of the last tab have arrived.
    auto& last = *tabs->customTabBar()->customerizeItems().back();
    // Copied before the wait, so that the last tab's picture can be compared with the one it had
    // at launch.
    const ui::Image own = last.image();
    app.waitFor([&] { return !(last.image() == own); });
    // The condition never holds, so this waits the full half second; the wait above watches
    // image() alone, not the titles or the other picture.
    core::RunLoop::main().waitUntil([] { return false; }, 0.5);
    core::RunLoop::main().runUntilIdle(2.0);
    const char* names[] = {"app_tab_home", "app_tab_near", "app_tab_life", "app_tab_my"};
    // The index picks both the tab and the shot's name, so names must follow the tab order: 2
    // selects the third tab and writes app_tab_life.
    for (std::size_t i = 0; i < 4; ++i) {
        delegate->setSelectedIndex(i);
        core::RunLoop::main().runUntilIdle(2.0);
        EXPECT_TRUE(host::Screenshot::writeShot(*delegate->window(), names[i]));
    }
}

TEST(Shots, AppIntro) {
    AppShot app;
    // Must come before launch(): the test needs the pager as root controller, and a stored value
    // could keep it from showing.
    core::UserDefaults::standard().remove(ui::IntroPager::kShownVersionKey);
    app.launch();
    auto* pager =
        dynamic_cast<ui::IntroPager*>(ui::WindowRoot::rootViewController(*app.delegate->window()).get());
    ASSERT_NE(pager, nullptr);
    core::RunLoop::main().runUntilIdle(2.0);
    EXPECT_TRUE(host::Screenshot::writeShot(*app.delegate->window(), "app_intro"));
    auto* scroll = host::TestDriver::find<ui::ScrollView>(*pager->view());
    ASSERT_NE(scroll, nullptr);
    // Two widths along is the third page, x = 750 for a width of 375; another page count would
    // need another factor.
    scroll->setContentOffset({scroll->bounds().width() * 2, 0});
    core::RunLoop::main().runUntilIdle(2.0);
    EXPECT_TRUE(host::Screenshot::writeShot(*app.delegate->window(), "app_intro_last"));
}

}  // namespace
