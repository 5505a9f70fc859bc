#include "app/Foundation/LWPrivacyUtils.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

class LWPrivacyUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services::Permissions::shared().resetForTesting();
        services::ImagePicker::shared().resetForTesting();
        core::Application::shared().resetForTesting();
    }
    void TearDown() override {
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        services::Permissions::shared().resetForTesting();
        services::ImagePicker::shared().resetForTesting();
        core::Application::shared().resetForTesting();
    }

    // The callback's answer, after running the main loop; none when it was never called.
    template <class Request>
    std::optional<bool> answerOf(Request request) {
        std::optional<bool> answer;
        int calls = 0;
        request([&](bool granted) {
            answer = granted;
            ++calls;
        });
        core::RunLoop::main().runUntilIdle(1);
        EXPECT_LE(calls, 1);
        return answer;
    }

    static std::vector<std::string> alertMessages() {
        std::vector<std::string> out;
        for (auto& alert : ui::AlertView::visibleAlerts()) out.push_back(alert->message());
        return out;
    }

    void setStatus(PermissionKind kind, AuthorizationStatus status) {
        services::Permissions::shared().setStatusForTesting(kind, status);
    }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST_F(LWPrivacyUtilsTest, TheAlertNamesTheThingTwice) {
    EXPECT_EQ(LWPrivacyUtils::alertMessage("相机"), "请打开设置-隐私-相机\n允许“Quilvane”访问相机");
}

TEST_F(LWPrivacyUtilsTest, TheAlertOffersTheSettingsOnlyWhenTheyCanBeOpened) {
    auto plain = LWPrivacyUtils::showAlertView("日历");
    EXPECT_EQ(plain->title(), "");
    ASSERT_EQ(plain->numberOfButtons(), 1);
    EXPECT_EQ(plain->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(plain->pressButton("确定"));
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());

    core::Application::shared().registerHandler("app-settings", [](const core::Url&) { return true; });
    auto offering = LWPrivacyUtils::showAlertView("日历");
    ASSERT_EQ(offering->numberOfButtons(), 2);
    EXPECT_EQ(offering->buttonTitleAtIndex(offering->cancelButtonIndex()), "取消");
    EXPECT_TRUE(offering->pressButton("去设置"));
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"app-settings:"});
}

TEST_F(LWPrivacyUtilsTest, CameraAnswers) {
    struct Case {
        bool hasCamera;
        AuthorizationStatus status;
        bool showAlert;
        bool expected;
        bool alertShown;
    };
    const Case cases[] = {
        {false, AuthorizationStatus::Authorized, false, false, false},
        {false, AuthorizationStatus::NotDetermined, true, false, true},
        {true, AuthorizationStatus::Denied, false, false, false},
        {true, AuthorizationStatus::Denied, true, false, true},
        {true, AuthorizationStatus::Restricted, true, false, true},
        {true, AuthorizationStatus::Authorized, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.hasCamera) services::ImagePicker::shared().injectImage(services::ImageSource::Camera, "jpeg");
        setStatus(PermissionKind::Camera, c.status);
        auto answer = answerOf([&](auto cb) { LWPrivacyUtils::requestCameraPermission(cb, c.showAlert); });
        EXPECT_EQ(answer, c.expected) << c.hasCamera << " " << static_cast<int>(c.status);
        EXPECT_EQ(alertMessages(), c.alertShown
                                       ? std::vector<std::string>{LWPrivacyUtils::alertMessage("相机")}
                                       : std::vector<std::string>{});
        TearDown();
    }
}

TEST_F(LWPrivacyUtilsTest, AnUndecidedCameraAsksAndAnswersOnTheMainLoop) {
    for (bool granted : {true, false}) {
        SetUp();
        services::ImagePicker::shared().injectImage(services::ImageSource::Camera, "jpeg");
        services::Permissions::shared().setAnswerForTesting(PermissionKind::Camera, granted);
        std::optional<bool> answer;
        LWPrivacyUtils::requestCameraPermission([&](bool g) { answer = g; }, true);
        EXPECT_FALSE(answer) << "the answer comes later, on the main loop";
        core::RunLoop::main().runUntilIdle(1);
        EXPECT_EQ(answer, granted);
        EXPECT_EQ(services::Permissions::shared().asked(),
                  std::vector<PermissionKind>{PermissionKind::Camera});
        EXPECT_TRUE(alertMessages().empty());
        TearDown();
    }
}

TEST_F(LWPrivacyUtilsTest, PhotosAnswerAtOnceWithoutAsking) {
    struct Case {
        AuthorizationStatus status;
        bool showAlert;
        bool expected;
        bool alertShown;
    };
    for (const Case& c : {Case{AuthorizationStatus::NotDetermined, true, true, false},
                          Case{AuthorizationStatus::Authorized, true, true, false},
                          Case{AuthorizationStatus::Denied, false, false, false},
                          Case{AuthorizationStatus::Restricted, true, false, true}}) {
        SetUp();
        setStatus(PermissionKind::PhotoLibrary, c.status);
        std::optional<bool> answer;
        LWPrivacyUtils::requestPhotoPermission([&](bool g) { answer = g; }, c.showAlert);
        EXPECT_EQ(answer, c.expected) << static_cast<int>(c.status);
        EXPECT_TRUE(services::Permissions::shared().asked().empty());
        EXPECT_EQ(alertMessages().size(), c.alertShown ? 1u : 0u);
        TearDown();
    }
}

TEST_F(LWPrivacyUtilsTest, AnUndecidedAddressBookAsksWithoutBlockingThenShowsTheAlertOnRefusal) {
    services::Permissions::shared().setAnswerForTesting(PermissionKind::Contacts, false);
    std::vector<std::string> order;
    LWPrivacyUtils::requestAddressBookPermission([&](bool granted) {
        order.push_back(granted ? "granted" : "refused");
        order.push_back("alerts " + std::to_string(ui::AlertView::visibleAlerts().size()));
    });
    EXPECT_TRUE(order.empty()) << "the main thread does not wait for the answer";
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(order, (std::vector<std::string>{"refused", "alerts 0"}));
    EXPECT_EQ(alertMessages(), std::vector<std::string>{LWPrivacyUtils::alertMessage("通讯录")});
}

TEST_F(LWPrivacyUtilsTest, DecidedAddressBookAnswersAtOnce) {
    setStatus(PermissionKind::Contacts, AuthorizationStatus::Authorized);
    std::optional<bool> answer;
    LWPrivacyUtils::requestAddressBookPermission([&](bool g) { answer = g; });
    EXPECT_EQ(answer, true);

    setStatus(PermissionKind::Contacts, AuthorizationStatus::Denied);
    LWPrivacyUtils::requestAddressBookPermission([&](bool g) { answer = g; }, false);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(alertMessages().empty());
    LWPrivacyUtils::requestAddressBookPermission([&](bool g) { answer = g; });
    EXPECT_EQ(alertMessages().size(), 1u);
}

TEST_F(LWPrivacyUtilsTest, MicrophoneAnswersOnTheMainLoopWithoutAlert) {
    services::Permissions::shared().setAnswerForTesting(PermissionKind::Microphone, false);
    EXPECT_EQ(answerOf([](auto cb) { LWPrivacyUtils::requestMicrophonePermission(cb); }), false);
    EXPECT_TRUE(alertMessages().empty());
    setStatus(PermissionKind::Microphone, AuthorizationStatus::Authorized);
    EXPECT_EQ(answerOf([](auto cb) { LWPrivacyUtils::requestMicrophonePermission(cb); }), true);
}

}  // namespace
