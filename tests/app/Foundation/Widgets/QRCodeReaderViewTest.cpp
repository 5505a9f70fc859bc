/*
 * Feeds drawn camera pictures to a QR code reader view, steps the main run loop's clock by hand,
 * and checks the overlay's geometry, the dimming and which texts reach the owner's block. Pictures
 * go into the shared ImagePicker before time is advanced; frames then come one per interval, and a
 * code is answered once the focus time is over. Picker, clock and screen size are shared by the
 * whole process, so they are put back between tests. The scan frame is a centred square, as wide
 * as the screen less 48 points on both sides.
 */
#include "app/Foundation/Widgets/QRCodeReaderView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::ImagePicker;
using services::ImageSource;
using services::QrCodeReader;

// Camera frames come one per interval from the start; the tests look half an interval after a frame, clear of
// the moment it is due.
void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// A camera frame: a grey scene, with a QR code of the text on a white card when there is a text.
std::string cameraFrame(const std::optional<std::string>& text) {
    ui::View scene(ui::Rect(0, 0, 320, 320));
    scene.setBackgroundColor(ui::Color::rgb255(170, 160, 150));
    if (text) {
        auto card = std::make_shared<ui::View>(ui::Rect(30, 30, 260, 260));
        card->setBackgroundColor(ui::Color::white());
        // The code lies 20 points inside the card, which keeps a white margin around it on the
        // grey scene.
        auto code = std::make_shared<ui::ImageView>(ui::Rect(20, 20, 220, 220));
        code->setImage(generateQRCode(*text, 220, 220));
        card->addSubview(code);
        scene.addSubview(card);
    }
    return ui::Renderer::snapshot(scene, 1).pngData();
}

const std::vector<std::string> kQRCodeOnly{QRCodeReaderView::kMetadataObjectTypeQRCode};

// The camera's pictures, a screen size and a clean clock for each test.
class QRCodeReaderViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scan line's positions are checked exactly, so the clock starts again at 0 for each test.
        core::RunLoop::main().runUntilIdle(5);
        core::RunLoop::main().reset();
        ImagePicker::shared().resetForTesting();
    }
    void TearDown() override {
        ImagePicker::shared().resetForTesting();
        // The size override is static, so it would otherwise carry over to tests that rely on the
        // default 375 by 667 screen.
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // A reader laid out as the scanner screen lays it out: below a 64-point bar, over the rest of the screen.
    std::shared_ptr<QRCodeReaderView> makeReader(const std::vector<std::string>& types = kQRCodeOnly) {
        auto reader = QRCodeReaderView::readerWithMetadataObjectTypes(types);
        const ui::Rect screen = ui::Screen::bounds();
        // The origin stays at 0, so y values in the tests are the reader's own: on a 568-point
        // screen it is 504 high.
        reader->setFrame(ui::Rect(0, 0, screen.width(), screen.height() - 64));
        reader->layoutIfNeeded();
        return reader;
    }
};

TEST_F(QRCodeReaderViewTest, OverlayGeometryOnA320By568Screen) {
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    auto reader = makeReader();
    QRCodeOverLayView& overlay = reader->layerV();
    EXPECT_EQ(QRCodeOverLayView::scanSide(), 224);
    EXPECT_EQ(overlay.frame(), ui::Rect(0, 0, 320, 504));
    EXPECT_EQ(reader->codeReader().previewView()->frame(), ui::Rect(0, 0, 320, 504));
    EXPECT_EQ(overlay.superview(), reader.get());
    EXPECT_EQ(reader->subviews().back().get(), &overlay) << "the overlay lies above the camera picture";
    // 320 - 2 * 48 = 224 is the side, and (504 - 224) / 2 = 140 the distance from the top.
    EXPECT_EQ(QRCodeOverLayView::scanFrame(overlay.bounds()), ui::Rect(48, 140, 224, 224));

    ui::ImageView& line = overlay.scanningImageView();
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(line.image(), ui::Image::named("qr_line"));
    // The line is 3 points high and starts centred on the frame's top edge, 140 - 1.5 = 138.5. It
    // travels 224 - 3 = 221 points. The layer's presentation tells where it is now, while the
    // view's own frame already holds the end of the pass, 138.5 + 221 = 359.5.
    EXPECT_EQ(line.layer().presentation().frame(), ui::Rect(48, 138.5, 224, 3))
        << "each pass starts at the top";
    EXPECT_EQ(line.frame(), ui::Rect(48, 359.5, 224, 3)) << "and ends at the bottom";
    // A pass takes 1.2 seconds: after 0.6 the line is halfway, at 249, and 0.9 seconds later it is
    // 0.3 into the second pass, a quarter of the way down, at 193.75.
    advance(0.6);
    EXPECT_DOUBLE_EQ(line.layer().presentation().frame().origin.y, 138.5 + 221 / 2.0) << "linear";
    advance(0.6 + 0.3);
    EXPECT_DOUBLE_EQ(line.layer().presentation().frame().origin.y, 138.5 + 221 / 4.0)
        << "starts again at the top";

    ui::Label& hint = overlay.bottomLabel();
    EXPECT_EQ(hint.frame(), ui::Rect(0, 374, 320, 30));
    EXPECT_EQ(hint.text(), "将二维码图案放在取景框内,即可自动扫描");
    EXPECT_EQ(hint.textColor(), ui::Color::white());
    EXPECT_EQ(hint.textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(hint.font().pointSize(), 13);
}

TEST_F(QRCodeReaderViewTest, ScanFrameOnA375By667Screen) {
    auto reader = makeReader();
    // With no size set the reader is 667 - 64 = 603 high. The side is 375 - 96 = 279, the top (603
    // - 279) / 2 = 162, and the hint starts 10 points below the frame's end, at 451.
    EXPECT_EQ(QRCodeOverLayView::scanFrame(reader->layerV().bounds()), ui::Rect(48, 162, 279, 279));
    EXPECT_EQ(reader->layerV().bottomLabel().frame(), ui::Rect(0, 279 + (603 - 279) / 2.0 + 10, 375, 30));
}

TEST_F(QRCodeReaderViewTest, CameraShowsUndimmedInsideTheFrameOnly) {
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame(std::nullopt));
    auto reader = makeReader();
    advance(QrCodeReader::kFrameInterval * 1.5);
    ASSERT_FALSE(reader->codeReader().previewView()->image().isEmpty());
    reader->stopScanning();  // the line out of the way
    const ui::Image shot = ui::Renderer::snapshot(*reader, 1);
    const ui::Color camera = ui::Color::rgb255(170, 160, 150);
    const auto near = [](const ui::Color& a, const ui::Color& b) {
        return std::abs(a.r() - b.r()) < 0.02 && std::abs(a.g() - b.g()) < 0.02 &&
               std::abs(a.b() - b.b()) < 0.02;
    };
    EXPECT_TRUE(near(shot.pixel(160, 252), camera)) << "the middle of the scan frame";
    EXPECT_TRUE(near(shot.pixel(60, 152), camera)) << "just inside the frame, past the corner mark";
    // Outside the frame the camera's colour is multiplied by 0.52, so red 170 becomes about 88.
    // The sampled points lie clear of the frame's 48 to 272 across and 140 to 364 down, and y =
    // 480 is also below the hint, which ends at 404.
    const ui::Color dimmed = shot.pixel(20, 252);
    EXPECT_TRUE(near(dimmed, ui::Color(camera.r() * 0.52, camera.g() * 0.52, camera.b() * 0.52, 1)))
        << "left of the frame";
    EXPECT_TRUE(near(shot.pixel(160, 100), dimmed)) << "above the frame";
    EXPECT_TRUE(near(shot.pixel(160, 480), dimmed)) << "below the frame";
    EXPECT_TRUE(near(shot.pixel(300, 252), dimmed)) << "right of the frame";
    // This point is two points in from the corner (48, 140); twelve points in, at (60, 152), the
    // camera already shows.
    EXPECT_TRUE(near(shot.pixel(50, 142), ui::Color::rgb255(255, 200, 0))) << "the top-left corner mark";
    EXPECT_TRUE(near(shot.pixel(269, 361), ui::Color::rgb255(255, 200, 0))) << "the bottom-right corner mark";
}

TEST_F(QRCodeReaderViewTest, OwnerThatStopsGetsOnlyTheFirstText) {
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("https://example.invalid/first"));
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("https://example.invalid/second"));
    auto reader = makeReader();
    EXPECT_TRUE(reader->isScanning()) << "scanning starts with the view";
    std::vector<std::string> texts;
    // The reader keeps the block, so the block holds the reader weakly; a strong pointer in it
    // would make a cycle and keep the reader alive.
    std::weak_ptr<QRCodeReaderView> weak = reader;
    reader->setCompletionWithBlock([&texts, weak](const std::string& text) {
        texts.push_back(text);
        if (auto self = weak.lock()) self->stopScanning();
    });
    advance(QrCodeReader::kFrameInterval * 1.5);
    EXPECT_TRUE(texts.empty()) << "the camera is still focusing";
    advance(QrCodeReader::kFocusTime);
    EXPECT_EQ(texts, std::vector<std::string>{"https://example.invalid/first"});
    EXPECT_FALSE(reader->isScanning());
    EXPECT_TRUE(reader->layerV().scanningImageView().isHidden());
    EXPECT_FALSE(reader->layerV().bottomLabel().isHidden()) << "the hint stays";

    reader->startScanning();
    EXPECT_FALSE(reader->layerV().scanningImageView().isHidden());
    // Half the line's height above the frame's top, 162 - 1.5 = 160.5: a restart begins a new pass
    // and does not go on from where the line was hidden.
    EXPECT_EQ(reader->layerV().scanningImageView().layer().presentation().frame().origin.y,
              (603 - 279 - 3) / 2.0);
    // Long enough to focus afresh and take two more frames, so a repeated answer would show up
    // here.
    advance(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval * 2.5);
    EXPECT_TRUE(reader->isScanning()) << "scanning resumes";
    EXPECT_EQ(texts.size(), 1u) << "on the same picture, whose code was answered";
}

TEST_F(QRCodeReaderViewTest, ACodeIsReportedOnceWhileItStaysInView) {
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("A"));
    auto reader = makeReader();
    std::vector<std::string> texts;
    reader->setCompletionWithBlock([&texts](const std::string& text) { texts.push_back(text); });
    advance(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval * 5.5);
    EXPECT_EQ(texts, (std::vector<std::string>{"A"})) << "five frames after focusing, one code in view";
}

TEST_F(QRCodeReaderViewTest, OtherCodeKindsReportNothing) {
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("A"));
    auto reader = makeReader({"Code128"});
    int texts = 0;
    reader->setCompletionWithBlock([&texts](const std::string&) { ++texts; });
    // The picture holds a QR code and the wait goes past the focus time, so the silence comes from
    // the requested kinds.
    advance(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval * 3);
    EXPECT_EQ(texts, 0);
}

TEST_F(QRCodeReaderViewTest, OwnerMayLetGoOfTheViewWhileHandlingAText) {
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("A"));
    auto reader = makeReader();
    std::weak_ptr<QRCodeReaderView> weak = reader;
    std::vector<std::string> texts;
    // The block takes the test's own pointer by reference and clears it, so the test lets go of
    // the view in the middle of the view's call. The text is stored first, as the view, the block
    // and its captures may not outlive the reset.
    reader->setCompletionWithBlock([&texts, &reader](const std::string& text) {
        texts.push_back(text);
        reader.reset();
    });
    advance(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval * 1.5);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_TRUE(weak.expired());
    advance(QrCodeReader::kFrameInterval * 3);
    EXPECT_EQ(texts.size(), 1u) << "a view that is gone reads no more";
}

TEST(Shots, QrScanner) {
    // This test stands outside the fixture, so it sets and undoes the shared state itself.
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    ImagePicker::shared().resetForTesting();
    ImagePicker::shared().injectImage(ImageSource::Camera, cameraFrame("https://example.invalid/shot"));
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    window.setBackgroundColor(ui::Color::black());
    auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 64));
    bar->setBackgroundColor(ui::Color::rgb255(255, 200, 0));
    window.addSubview(bar);
    auto reader = QRCodeReaderView::readerWithMetadataObjectTypes(kQRCodeOnly);
    reader->setFrame(ui::Rect(0, 64, 320, 504));
    window.addSubview(reader);
    advance(QrCodeReader::kFrameInterval * 1.5);
    advance(0.5);
    window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(window, "qr_scanner"));
    // The reader goes before the pictures and the screen size are put back. The check above is an
    // EXPECT, which does not leave the test early, so these resets run after a failed shot too.
    reader->removeFromSuperview();
    reader.reset();
    ImagePicker::shared().resetForTesting();
    ui::Screen::setSizeForTesting(std::nullopt);
}

}  // namespace
