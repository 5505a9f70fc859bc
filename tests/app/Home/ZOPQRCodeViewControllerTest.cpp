/*
 * These tests drive the scanner screen from a scanned text to what becomes of it: a jump inside
 * the app, a question before the browser, or a question before copying. Most feed the text
 * straight into handleScanResult; the later ones inject pictures for the camera or the album and
 * let the reader find the code. The fixture records what reaches the router, and the open question
 * is looked up among the visible alerts. The application, the pasteboard, the picker, the
 * permissions and the router are shared by the whole process, so they are put in order before the
 * scanner is pushed and most are reset again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Home/ZOPQRCodeViewController.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/Pasteboard.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/Permissions.h"
#include "platform/services/QrCodeReader.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/ImageView.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Decision = ZOPQRCodeViewController::Decision;

TEST(ZOPQRCodeDecisionTest, WhereAScannedTextLeads) {
    struct Case {
        const char* text;
        Decision decision;
    };
    const Case cases[] = {
        {"quilvane://food?group_id=2", Decision::Route},
        {"https://quilvane.com/activity/spring.html", Decision::Route},
        {"http://m.quilvane.com/group/group.html?id=1", Decision::Route},
        {"https://evil-quilvane.com/", Decision::Browser},
        {"https://quilvane.com.evil.net/pay", Decision::Browser},
        {"https://evilquilvane.com/", Decision::Browser},
        {"https://www.example.org/", Decision::Browser},
        {"HTTP://quilvane.com/", Decision::Copy},
        {"Quilvane://food", Decision::Copy},
        {"tel:057188000000", Decision::Copy},
        {"欢迎光临翠苑一区便民服务站", Decision::Copy},
        {"not a link at all", Decision::Copy},
        {"", Decision::Copy},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZOPQRCodeViewController::decisionFor(c.text), c.decision) << c.text;
    }
}

class ZOPQRCodeViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Application::shared().resetForTesting();
        // The system's browser.
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
        services::ImagePicker::shared().resetForTesting();
        services::Permissions::shared().resetForTesting();
        core::Pasteboard::general().setString(std::nullopt);
        // The router's callback holds a pointer to this fixture, so TearDown must replace it
        // before the fixture is destroyed; otherwise a later routed link would write into a dead
        // vector.
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
        // Pushed last, because the scanner starts reading as soon as it is shown and must find the
        // shared services already reset.
        scanner = stage.push(std::make_shared<ZOPQRCodeViewController>());
    }
    // An alert still open would be found by question() in the next test, so all are closed without
    // animation before the shared state is reset.
    void TearDown() override {
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        ZOPUrlHandle::sharedInstance().setRouter({});
        services::ImagePicker::shared().resetForTesting();
        services::Permissions::shared().resetForTesting();
        core::Application::shared().resetForTesting();
        stage.settle();
    }
    // Gives the last alert in the list, or null when none is open, so a test can assert on the
    // pointer before it presses a button.
    std::shared_ptr<ui::AlertView> question() {
        const auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    // Members are destroyed in reverse order, so the resident outlives the stage and the screens
    // that stand on it.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::shared_ptr<ZOPQRCodeViewController> scanner;
    std::vector<std::string> routed;
};

TEST_F(ZOPQRCodeViewControllerTest, OwnLinksLeaveTheScannerForTheRouter) {
    EXPECT_TRUE(stage.shows(ZOPQRCodeViewController::kTitle));
    EXPECT_TRUE(scanner->reader().isScanning());
    // An own link needs no answer: the scanner leaves the stack and hands the text unchanged to
    // the router.
    scanner->handleScanResult("https://m.quilvane.com/group/group.html?id=1");
    stage.settle();
    EXPECT_EQ(routed, std::vector<std::string>{"https://m.quilvane.com/group/group.html?id=1"});
    EXPECT_NE(stage.top(), scanner.get());
    EXPECT_EQ(question(), nullptr);
}

TEST_F(ZOPQRCodeViewControllerTest, ForeignPagesAskBeforeTheBrowser) {
    scanner->handleScanResult("https://evil-quilvane.com/pay");
    // The reader stops while a question is open, so a second code cannot be read behind the alert.
    EXPECT_FALSE(scanner->reader().isScanning());
    auto alert = question();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), ZOPQRCodeViewController::kAlertTitle);
    EXPECT_EQ(alert->message(), "https://evil-quilvane.com/pay");
    EXPECT_TRUE(routed.empty());
    // Cancelling stays and scans again.
    EXPECT_TRUE(alert->pressButton(texts::cancel));
    stage.settle();
    EXPECT_TRUE(scanner->reader().isScanning());
    EXPECT_EQ(stage.top(), scanner.get());

    // The same scanner takes another result after a cancel; this time the answer opens the page
    // and the scanner leaves. The exact list of opened URLs also shows that the cancelled page was
    // never opened.
    scanner->handleScanResult("https://www.example.org/");
    ASSERT_TRUE(question());
    EXPECT_TRUE(question()->pressButton(ZOPQRCodeViewController::kBrowserTitle));
    stage.settle();
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"https://www.example.org/"});
    EXPECT_NE(stage.top(), scanner.get());
    EXPECT_TRUE(routed.empty());
}

TEST_F(ZOPQRCodeViewControllerTest, TextIsCopiedAndScanningResumes) {
    scanner->handleScanResult("tel:057188000000");
    ASSERT_TRUE(question());
    EXPECT_TRUE(question()->pressButton(ZOPQRCodeViewController::kCopyTitle));
    stage.settle();
    // The whole text is copied, with its scheme, and unlike the browser answer this one keeps the
    // scanner on top.
    EXPECT_EQ(core::Pasteboard::general().string(), "tel:057188000000");
    EXPECT_TRUE(scanner->reader().isScanning());
    EXPECT_EQ(stage.top(), scanner.get());
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
}

TEST_F(ZOPQRCodeViewControllerTest, AlbumPictureWithoutACodeSaysSoAndOneWithACodeIsDecided) {
    // A picture of one flat colour holds no code, so the reader has to come back empty.
    const std::string plain = createImageWithColor(ui::Color::rgb255(120, 170, 90)).pngData();
    services::ImagePicker::shared().injectImage(services::ImageSource::PhotoLibrary, plain);
    EXPECT_TRUE(stage.tap(ZOPQRCodeViewController::kAlbumTitle));
    ASSERT_TRUE(services::ImagePicker::shared().isPresented());
    services::ImagePicker::shared().choose(plain);
    stage.settle(0.5);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*scanner), ZOPQRCodeViewController::kNoCodeText);
    EXPECT_EQ(stage.top(), scanner.get());

    EXPECT_TRUE(stage.tap(ZOPQRCodeViewController::kAlbumTitle));
    // The album can be used again after a miss. The code's own-scheme link takes the same path as
    // a camera result and ends in the router.
    services::ImagePicker::shared().choose(generateQRCode("quilvane://hongbao", 300, 300).pngData());
    stage.settle();
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://hongbao"});
}

// Opened with a code in front of the camera: the camera's picture shows and its code is read once the
// camera has focused, without anything else restarting the reader.
TEST_F(ZOPQRCodeViewControllerTest, OpeningTheScannerShowsTheCameraAndReadsItsCode) {
    // Plain text without a scheme leads to the copy question, so the alert's message shows what
    // was read.
    const std::string text = "cuiyuan-service-station-7";
    // The picture is injected before the push, so it is already there when the new scanner starts
    // its camera.
    services::ImagePicker::shared().injectImage(services::ImageSource::Camera,
                                                generateQRCode(text, 300, 300).pngData());
    auto opened = stage.push(std::make_shared<ZOPQRCodeViewController>());
    // Just the focus time passes, so the code must have been read by then and not at some later
    // retry.
    stage.advance(services::QrCodeReader::kFocusTime);
    EXPECT_FALSE(opened->reader().codeReader().previewView()->image().isEmpty()) << "the camera shows";
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->message(), text);
}

// The camera still sees the code that was answered: it is not asked about again until the scanner is shown
// anew, and no question of the scanner stays over the screen it leaves for.
TEST_F(ZOPQRCodeViewControllerTest, AnAnsweredCodeIsNotAskedAgainWhileTheCameraStillSeesIt) {
    const std::string text = "cuiyuan-service-station-42";
    services::ImagePicker::shared().injectImage(services::ImageSource::Camera,
                                                generateQRCode(text, 300, 300).pngData());
    // The reference stays good after the scanner is popped, since the fixture still owns the
    // controller.
    auto& reader = scanner->reader();
    reader.stopScanning();
    reader.startScanning();  // the camera's pictures as they are now
    stage.advance(services::QrCodeReader::kFocusTime + 0.2);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->message(), text);
    // Each round answers one question, waits three seconds with the code still in view, then hides
    // and shows the scanner, which raises the question again. Cancel uses up the first question
    // and copy the second, so a third is open after the loop.
    for (const char* answer : {texts::cancel, ZOPQRCodeViewController::kCopyTitle}) {
        ASSERT_TRUE(question()) << answer;
        EXPECT_TRUE(question()->pressButton(answer));
        stage.advance(3);
        EXPECT_TRUE(reader.isScanning()) << answer;
        EXPECT_EQ(question(), nullptr) << "asked again at once after " << answer;
        // If the question did come back, the failure is already recorded, and covering the scanner
        // with an alert open would only blur it.
        if (!question()) {
            // Shown anew: the code in front of the camera counts again.
            stage.push(std::make_shared<ui::ViewController>());
            EXPECT_FALSE(reader.isScanning()) << "the hidden scanner does not read";
            stage.navigation().popViewController(false);
            stage.advance(services::QrCodeReader::kFocusTime + 0.2);
        }
    }
    ASSERT_TRUE(question());

    // Leaving with the question open takes it along.
    stage.navigation().popViewController(false);
    stage.advance(3);
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(reader.isScanning());
    EXPECT_EQ(stage.top(), stage.root().get());
}

// Answering and leaving at once: the scanner, still alive while it goes, reads nothing more.
TEST_F(ZOPQRCodeViewControllerTest, NoQuestionFollowsTheScannerItLeaves) {
    services::ImagePicker::shared().injectImage(services::ImageSource::Camera,
                                                generateQRCode("tel:057188000000", 300, 300).pngData());
    services::ImagePicker::shared().injectImage(services::ImageSource::Camera,
                                                createImageWithColor(ui::Color::white()).pngData());
    scanner->reader().stopScanning();
    scanner->reader().startScanning();
    stage.advance(services::QrCodeReader::kFocusTime + 0.2);
    ASSERT_TRUE(question());
    EXPECT_TRUE(question()->pressButton(texts::cancel));
    // The animated pop keeps the scanner on its way out for a while, which is the time in which a
    // late read could still raise a question.
    stage.navigation().popViewController(true);
    stage.advance(3);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(scanner->reader().isScanning());
}

// Runs without the fixture, so nothing clears up after it: the question left open for the second
// picture has to be dismissed at the end.
TEST(Shots, QRCodeScanner) {
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    auto scanner = stage.push(std::make_shared<ZOPQRCodeViewController>());
    stage.settle(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_qr_scanner"));
    scanner->handleScanResult("https://www.example.org/");
    stage.settle(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_qr_scanner_browser_question"));
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

}  // namespace
