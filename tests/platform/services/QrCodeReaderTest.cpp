#include "platform/services/QrCodeReader.h"

#include <gtest/gtest.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <webp/encode.h>
#include <QBuffer>
#include <QImage>

#include "platform/core/RunLoop.h"
#include "platform/ui/views/ImageView.h"

namespace {

using core::RunLoop;
using namespace services;

// A PNG of a QR code made by zxing's encoder, with some grey noise around it like a camera frame.
std::string qrPicture(const std::string& text, const char* format = "PNG") {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEncoding(ZXing::CharacterSet::UTF8)
                                        .setMargin(4)
                                        .encode(text, 240, 240);
    QImage image(320, 320, QImage::Format_Grayscale8);
    image.fill(200);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(40 + x, 40 + y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

class QrCodeReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ImagePicker::shared().resetForTesting(); }
    void TearDown() override { ImagePicker::shared().resetForTesting(); }
};

// The same picture as WebP, through libwebp's encoder.
std::string asWebp(const std::string& png) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(),
                                               static_cast<int>(rgba.bytesPerLine()), &output);
    std::string bytes(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return bytes;
}

TEST_F(QrCodeReaderTest, DecodesTextOfARealQrCode) {
    const std::string text = "quilvane://groupbuy?code=杭州-42";
    EXPECT_EQ(QrCodeReader::decode(qrPicture(text)), std::vector<std::string>{text});
    EXPECT_EQ(QrCodeReader::decode(qrPicture(text, "JPG")), std::vector<std::string>{text});
    EXPECT_EQ(QrCodeReader::decode(asWebp(qrPicture(text))), std::vector<std::string>{text});
    EXPECT_TRUE(QrCodeReader::decode("not a picture").empty());
}

// A frame without any code.
std::string blankPicture() {
    QImage blank(100, 100, QImage::Format_Grayscale8);
    blank.fill(255);
    QByteArray blankBytes;
    QBuffer buffer(&blankBytes);
    buffer.open(QIODevice::WriteOnly);
    blank.save(&buffer, "PNG");
    return blankBytes.toStdString();
}

// Each look sees one of the camera's pictures, in turn; its code is read once the camera has focused, and
// once a look: answering (a stop and a start) keeps the look, a view shown anew starts the next one.
TEST_F(QrCodeReaderTest, EachLookReadsOnePictureOnceAfterFocusing) {
    ImagePicker::shared().injectImage(ImageSource::Camera, qrPicture("https://example.invalid/a"));
    ImagePicker::shared().injectImage(ImageSource::Camera, blankPicture());
    ImagePicker::shared().injectImage(ImageSource::Camera, qrPicture("https://example.invalid/b"));

    QrCodeReader reader;
    std::vector<std::string> seen;
    reader.setHandler([&](const std::string& text) {
        seen.push_back(text);
        reader.stop();  // as the scanner does while it asks what to do with the code
    });
    const auto look = [&](double seconds) {
        reader.start();
        RunLoop::main().advance(seconds);
    };
    look(QrCodeReader::kFrameInterval);
    EXPECT_TRUE(seen.empty()) << "still focusing";
    EXPECT_EQ(reader.previewView()->image().pixelWidth(), 320) << "the preview shows the picture at once";
    RunLoop::main().advance(QrCodeReader::kFocusTime);
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.invalid/a"});
    EXPECT_FALSE(reader.isRunning()) << "stopped from inside the handler";

    look(5);
    EXPECT_EQ(seen.size(), 1u) << "answered: the same look waits for the resident";
    EXPECT_TRUE(reader.isRunning());

    struct Step {
        const char* picture;
        std::size_t seen;
    };
    // New looks: the blank picture, the second code, then the first again.
    const Step steps[] = {{"blank", 1}, {"b", 2}, {"a", 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.picture);
        reader.stop();
        reader.forgetCodeInView();
        look(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval);
        EXPECT_EQ(seen.size(), step.seen);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"https://example.invalid/a", "https://example.invalid/b",
                                              "https://example.invalid/a"}));
    reader.stop();
}

// Readers that come and go (a scanner opened again) carry on with the camera's next picture.
TEST_F(QrCodeReaderTest, ANewReaderLooksAtTheNextPicture) {
    ImagePicker::shared().injectImage(ImageSource::Camera, qrPicture("first"));
    ImagePicker::shared().injectImage(ImageSource::Camera, qrPicture("second"));
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        QrCodeReader reader;
        reader.setHandler([&](const std::string& text) { seen.push_back(text); });
        reader.start();
        RunLoop::main().advance(QrCodeReader::kFocusTime + QrCodeReader::kFrameInterval);
        reader.stop();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
