/*
 * Loads pictures from a local server into image views and checks decoding, shared downloads,
 * failures, replaced loads and the caches. The fixture's handler counts requests and chooses its
 * answer by file name: "held" waits for release(), "missing" gives a 404, and the extension
 * selects a plain PNG or the two-coloured WebP. Tests that download wait with eventually() until a
 * callback, the counter or the view shows the result.
 */
#include "platform/net/WebImage.h"

#include <gtest/gtest.h>

#include <webp/encode.h>

#include <atomic>

#include "platform/core/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/ui/views/ImageView.h"
#include "tests/platform/net/LocalServerTest.h"

namespace {

using net::WebImage;
using nettest::eventually;

// A 6 x 4 WebP picture made by libwebp's encoder: red on the left half, blue on the right.
std::string webpPicture() {
    // Pixels go in row by row with four bytes each, so the stride given to the encoder is 6 * 4 =
    // 24 bytes.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool left = x < 3;
            rgba.insert(rgba.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), 6, 4, 6 * 4, &output);
    std::string bytes(reinterpret_cast<const char*>(output), size);
    // The encoder allocated the output, so it goes back through WebPFree, after the string has
    // copied it.
    WebPFree(output);
    return bytes;
}

class WebImageTest : public nettest::LocalServerTest {
  protected:
    void SetUp() override {
        auto& server = serve();
        server.server().Get(R"(/(\w+)(@2x)?\.(webp|png))", [this](const httplib::Request& req,
                                                                  httplib::Response& res) {
            // Counted before any holding, so a test can tell that a request has arrived while its
            // answer is still kept back.
            ++requests;
            if (req.matches[1] == "held") server_->holdUntilReleased();
            if (req.matches[1] == "missing") {
                res.status = 404;
                return;
            }
            if (req.matches[3] == "png") {
                res.set_content(ui::Image::solid(ui::Color(0, 1, 0, 1), {3, 2}, 1.0).pngData(), "image/png");
            } else {
                res.set_content(webpPicture(), "image/webp");
            }
        });
        server.start();
    }
    std::string url(const std::string& path) const { return server_->origin() + path; }
    // Atomic because the handler runs on the server's threads while the tests read the count.
    std::atomic<int> requests{0};
};

TEST_F(WebImageTest, WebpFromARealEncoderDecodesIntoTheView) {
    auto view = std::make_shared<ui::ImageView>();
    const ui::Image placeholder = ui::Image::solid(ui::Color(1, 1, 1, 1), {1, 1}, 1.0);
    int calls = 0;
    WebImage::setImage(view, url("/photo.webp"), placeholder, true, [&](const ui::Image&, const auto& error) {
        ++calls;
        EXPECT_FALSE(error);
    });
    EXPECT_EQ(view->image(), placeholder) << "the placeholder shows at once";
    ASSERT_TRUE(eventually([&] { return calls == 1; }));
    ASSERT_FALSE(view->image().isEmpty());
    EXPECT_EQ(view->image().pixelWidth(), 6);
    EXPECT_EQ(view->image().pixelHeight(), 4);
    EXPECT_EQ(view->image().scale(), 1.0);
    const ui::Color left = view->image().pixel(0, 0);
    // Pixel (5, 3) is the last one of the last row, in the blue half that starts at x = 3.
    const ui::Color right = view->image().pixel(5, 3);
    EXPECT_GT(left.r(), 0.9);
    EXPECT_GT(right.b(), 0.9);
    EXPECT_EQ(WebImage::imageFromCache(url("/photo.webp")).pixelWidth(), 6);
}

TEST_F(WebImageTest, TwoViewsAskingForOneUrlMakeOneDownload) {
    auto first = std::make_shared<ui::ImageView>();
    auto second = std::make_shared<ui::ImageView>();
    // Both calls are made while the answer is held back, so the second finds the first download
    // unfinished. A download of its own would raise the counter to 2.
    WebImage::setImage(first, url("/held@2x.png"));
    WebImage::setImage(second, url("/held@2x.png"));
    ASSERT_TRUE(eventually([&] { return requests.load() == 1; }));
    server_->release();
    ASSERT_TRUE(eventually([&] { return !first->image().isEmpty() && !second->image().isEmpty(); }));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(first->image().scale(), 2.0) << "an @2x name is drawn at 2 pixels a point";
    // The picture is 3 pixels wide, and 3 / 2 = 1.5 points.
    EXPECT_DOUBLE_EQ(first->image().size().width, 1.5);
}

TEST_F(WebImageTest, FailureKeepsThePlaceholderAndANewUrlReplacesTheOldLoad) {
    auto view = std::make_shared<ui::ImageView>();
    const ui::Image placeholder = ui::Image::solid(ui::Color(1, 0, 0, 1), {2, 2}, 1.0);
    std::optional<net::HttpError> failure;
    WebImage::setImage(view, url("/missing.png"), placeholder, true,
                       [&](const ui::Image& image, const auto& error) {
                           // On failure the callback gets an empty image together with the error;
                           // the view itself keeps the placeholder.
                           EXPECT_TRUE(image.isEmpty());
                           failure = error;
                       });
    ASSERT_TRUE(eventually([&] { return failure.has_value(); }));
    EXPECT_EQ(view->image(), placeholder);

    int oldCalls = 0;
    WebImage::setImage(view, url("/held.png"), placeholder, true,
                       [&](const auto&, const auto&) { ++oldCalls; });
    // The missing picture was request 1 and the held one is request 2. Waiting for it makes sure
    // that the old load is really under way when the next call replaces it.
    ASSERT_TRUE(eventually([&] { return requests.load() == 2; }));
    int newCalls = 0;
    WebImage::setImage(view, url("/fresh.webp"), placeholder, true,
                       [&](const auto&, const auto&) { ++newCalls; });
    ASSERT_TRUE(eventually([&] { return newCalls == 1; }));
    // Gives the old load every chance to finish: its answer is released, the workers run dry and
    // the main loop delivers what they left. Only after that does a count of zero show that its
    // callback was dropped.
    server_->release();
    ASSERT_TRUE(eventually(nettest::workersIdle));
    core::RunLoop::main().runPending();
    EXPECT_EQ(oldCalls, 0) << "the replaced load never lands in the view";
    EXPECT_EQ(view->image().pixelWidth(), 6);
}

TEST_F(WebImageTest, StoredPictureIsFoundByKeyWithoutDownload) {
    const ui::Image avatar = ui::Image::solid(ui::Color(0, 0, 1, 1), {4, 4}, 1.0);
    const std::string key = url("/uploaded/avatar.png");
    WebImage::storeImage(avatar, key);
    // With the memory cache empty, the next lookup has to find the picture on disk.
    WebImage::clearMemory();
    EXPECT_EQ(WebImage::imageFromDiskCache(key).pixelWidth(), 4);
    auto view = std::make_shared<ui::ImageView>();
    WebImage::setImage(view, key);
    // Checked right after setImage, without running the loop, so the cached picture has to be set
    // within the call.
    EXPECT_EQ(view->image().pixelWidth(), 4) << "a cached picture shows at once";
    EXPECT_EQ(requests.load(), 0);
}

}  // namespace
