/*
 * Checks what becomes of a link the application is asked to open: one of its own handlers takes
 * it, a desktop program does, or an alert shows it with a way to copy it. SetUp installs the links
 * over a fake desktop, whose record tells what was really handed out. The application, the
 * clipboard and the alerts are shared by all tests, so they are put back around each one.
 */
#include "platform/host/window/DesktopLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/RunLoop.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/FakeDesktop.h"

namespace {

using core::Application;
using ui::AlertView;

// The application's outside links with a stand-in desktop.
class DesktopLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        window->makeKeyAndVisible();
        Application::shared().resetForTesting();
        host::DesktopLinks::install(fake.commands());
        // Starts with an empty clipboard, so text found there later was put there by the test.
        core::Pasteboard::general().setString(std::nullopt);
    }
    void TearDown() override {
        // An alert left up would be counted by shownAlert() in the next test.
        for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        Application::shared().resetForTesting();
        core::RunLoop::main().runUntilIdle();
    }
    // Null when no alert shows and also when several do, so a second alert fails a test as surely
    // as a missing one.
    static std::shared_ptr<AlertView> shownAlert() {
        const auto alerts = AlertView::visibleAlerts();
        return alerts.size() == 1 ? alerts.front() : nullptr;
    }

    testsupport::FakeDesktop fake;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
};

TEST_F(DesktopLinksTest, ACallThatNothingHereDialsShowsTheNumberToCopy) {
    EXPECT_FALSE(Application::shared().canOpenURL("tel:0571-88000000"));
    EXPECT_FALSE(Application::shared().openURL("tel:0571-88000000"));
    const auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "0571-88000000");
    EXPECT_EQ(alert->message(), host::DesktopLinks::kCannotCallMessage);
    EXPECT_TRUE(alert->pressButton(host::DesktopLinks::kCopyTitle));
    EXPECT_EQ(core::Pasteboard::general().string(), "0571-88000000");
    EXPECT_TRUE(fake.opened().empty()) << "nothing was started for it";
    EXPECT_TRUE(Application::shared().openedURLs().empty());
}

TEST_F(DesktopLinksTest, ACallWithoutANumberShowsNothingAndKeepsTheClipboard) {
    core::Pasteboard::general().setString("kept");
    EXPECT_FALSE(Application::shared().openURL("tel:"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(core::Pasteboard::general().string(), "kept");
}

TEST_F(DesktopLinksTest, LinksGoToTheDesktopsProgramsAndOurOwnHandlersComeFirst) {
    // With a program for "tel" the call goes out, where the first test, without one, gets an
    // alert.
    fake.setHandlers({"tel"});
    EXPECT_TRUE(Application::shared().canOpenURL("tel:10086"));
    EXPECT_TRUE(Application::shared().openURL("tel:10086"));
    Application::shared().registerHandler("quilvane", [](const core::Url&) { return true; });
    EXPECT_TRUE(Application::shared().openURL("quilvane://home"));
    EXPECT_FALSE(Application::shared().canOpenURL("app-settings:"));
    EXPECT_FALSE(Application::shared().openURL("ssh://example.org/"));
    // The desktop is handed the link apart from the openURL() call, so its record has to be waited
    // for.
    ASSERT_TRUE(testsupport::FakeDesktop::waitFor([&] { return !fake.opened().empty(); }));
    EXPECT_EQ(fake.opened(), std::vector<std::string>{"tel:10086"});
    // Both links that were taken are listed in the order opened, whoever took them; the refused
    // "ssh" link is not.
    EXPECT_EQ(Application::shared().openedURLs(), (std::vector<std::string>{"tel:10086", "quilvane://home"}));
    // The link that cannot go out is said to be so.
    const auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), host::DesktopLinks::kCannotOpenTitle);
    EXPECT_EQ(alert->message(), "ssh://example.org/");
}

TEST_F(DesktopLinksTest, AWebPageThatNoProgramOpensIsShownWithItsLink) {
    fake.setStatus(3);
    // The answer is true although the opening fails, because the failure shows only once the
    // opener has ended. The alert therefore comes later, and the test must wait for it.
    EXPECT_TRUE(Application::shared().openURL("https://www.example.org/shop?id=7"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty()) << "not before the opener has ended";
    ASSERT_TRUE(testsupport::FakeDesktop::waitFor([&] { return shownAlert() != nullptr; }));
    EXPECT_EQ(shownAlert()->title(), host::DesktopLinks::kCannotOpenTitle);
    EXPECT_EQ(shownAlert()->message(), "https://www.example.org/shop?id=7");
    EXPECT_TRUE(shownAlert()->pressButton(host::DesktopLinks::kCopyTitle));
    EXPECT_EQ(core::Pasteboard::general().string(), "https://www.example.org/shop?id=7");
}

}  // namespace
