/*
 * Runs the image downloader against a local HTTPS server and checks that requests for one URL
 * share a transfer, which ends early once its last waiter cancels. Server handlers count requests
 * on their own threads, while completions are collected as the tests run the main loop through
 * eventually(). A held answer keeps a transfer open long enough to join or cancel it.
 */
#include "platform/net/ImageDownloader.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/RunLoop.h"
#include "tests/platform/net/LocalServerTest.h"

namespace {

using core::RunLoop;
using net::HttpError;
using net::HttpErrorKind;
using net::ImageDownloader;
using nettest::eventually;

const std::string kPng("\x89PNG\r\n\x1A\n-rest-of-picture", 25);

// The completion captures this object's address, so a test waits for its call, or cancels the
// download, before the object goes out of scope. Counting calls reveals a completion that runs
// twice.
struct Received {
    int calls = 0;
    std::optional<std::string> data;
    std::optional<HttpError> error;
    ImageDownloader::Completion completion() {
        return [this](const std::optional<std::string>& d, const std::optional<HttpError>& e) {
            ++calls;
            data = d;
            error = e;
        };
    }
};

class ImageDownloaderTest : public nettest::LocalServerTest {
  protected:
    void SetUp() override {
        auto& server = serve();
        server.server().Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the hold, so that a test can see the request has arrived while its
            // answer is still kept back.
            ++requests;
            server_->holdUntilReleased();
            res.set_content(kPng, "image/png");
        });
        server.server().Get("/page.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("<html>moved</html>", "text/html");
        });
        server.server().Get("/gone.png", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 404;
        });
        // Started after the routes are in place, so no request can meet a half-filled route table.
        server.start();
    }
    std::string url(const std::string& path) const { return server_->origin() + path; }

    ImageDownloader downloader;
    std::atomic<int> requests{0};
};

TEST_F(ImageDownloaderTest, CallersOfOneUrlShareOneTransfer) {
    Received first, second, third;
    downloader.download(url("/slow.png"), first.completion());
    downloader.download(url("/slow.png"), second.completion());
    ASSERT_TRUE(eventually([&] { return requests.load() == 1; }));
    // Joins after the server has the request, unlike the second caller, which joins right after
    // the first.
    downloader.download(url("/slow.png"), third.completion());
    server_->release();
    ASSERT_TRUE(eventually([&] { return first.calls && second.calls && third.calls; }));

    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(downloader.transfersStarted(), 1u);
    for (const Received* r : {&first, &second, &third}) {
        EXPECT_EQ(r->calls, 1);
        EXPECT_EQ(r->data, kPng);
        EXPECT_FALSE(r->error);
    }
    EXPECT_EQ(downloader.transfersRunning(), 0u);
}

TEST_F(ImageDownloaderTest, TransferStopsOnlyWhenNobodyWaits) {
    Received kept, dropped;
    const auto keptId = downloader.download(url("/slow.png"), kept.completion());
    const auto droppedId = downloader.download(url("/slow.png"), dropped.completion());
    ASSERT_TRUE(eventually([&] { return requests.load() == 1; }));
    downloader.cancel(droppedId);
    EXPECT_EQ(downloader.transfersRunning(), 1u);
    downloader.cancel(keptId);
    EXPECT_EQ(downloader.transfersRunning(), 0u);
    // The server still holds its answer here, so the workers can become idle only because the
    // cancel ended the transfer, not because it finished.
    ASSERT_TRUE(eventually(nettest::workersIdle)) << "the transfer was broken off";
    server_->release();
    // Gives a completion posted by mistake the chance to run before the calls are counted.
    RunLoop::main().runPending();
    EXPECT_EQ(kept.calls + dropped.calls, 0);

    // A later request for the same URL starts afresh.
    Received again;
    downloader.download(url("/slow.png"), again.completion());
    ASSERT_TRUE(eventually([&] { return again.calls == 1; }));
    EXPECT_EQ(again.data, kPng);
    // One transfer shared by the two cancelled callers, plus this one.
    EXPECT_EQ(downloader.transfersStarted(), 2u);
}

TEST_F(ImageDownloaderTest, AnswersThatAreNoPictureFail) {
    struct Case {
        const char* path;
        HttpErrorKind kind;
    };
    // The first answer has status 200 but is HTML, so its content is refused; the second fails on
    // its 404 status.
    for (const Case c :
         {Case{"/page.png", HttpErrorKind::BadContent}, Case{"/gone.png", HttpErrorKind::BadStatus}}) {
        Received received;
        downloader.download(url(c.path), received.completion());
        ASSERT_TRUE(eventually([&] { return received.calls == 1; })) << c.path;
        EXPECT_FALSE(received.data) << c.path;
        ASSERT_TRUE(received.error) << c.path;
        EXPECT_EQ(received.error->kind, c.kind) << c.path;
    }
}

}  // namespace
