/*
 * Tests the path of a picture through the loader: memory first, then disk, then a download whose
 * result is stored for later. The loader fixture sets up a cache folder, a downloader and a local
 * server, and the server's request count shows whether an answer came from the cache or the
 * network. Prefetching is tested through the same loader. The cache tests at the end use
 * ImageCache directly, without a server, to check file names, disk writes and the memory limit.
 */
#include "platform/net/ImageLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImagePrefetcher.h"
#include "tests/platform/net/LocalServerTest.h"

namespace {

using net::ImageCache;
using net::ImageDownloader;
using net::ImageLoader;
using CacheType = ImageLoader::CacheType;
using nettest::eventually;

const std::string kPng("\x89PNG\r\n\x1A\n-picture-bytes", 23);

// Records what a load reported and from where. The cache type starts as None, which is also the
// value for a downloaded picture, so it means something only once the call count has risen. The
// object must outlive the load, because the completion writes through its address.
struct Loaded {
    int calls = 0;
    std::optional<std::string> data;
    std::optional<net::HttpError> error;
    CacheType cacheType = CacheType::None;
    ImageLoader::Completion completion() {
        return [this](const auto& d, const auto& e, CacheType type) {
            ++calls;
            data = d;
            error = e;
            cacheType = type;
        };
    }
};

class ImageLoaderTest : public nettest::LocalServerTest {
  protected:
    void SetUp() override {
        // Numbers the folders, so a picture stored by one test in this process cannot answer a
        // load in another.
        static int counter = 0;
        folder = core::DataFolder::file("image-cache-test-" + std::to_string(++counter));
        auto& server = serve();
        // The name in the URL chooses the behaviour: "held" waits for release(), "broken" gives
        // status 500 until healed is set, and other names are answered at once. The name is also
        // appended to the body, so "/pic/a.png" yields the common bytes plus "a" and a mixed-up
        // picture would be noticed.
        server.server().Get(R"(/pic/(\w+)\.png)",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                ++requests;
                                if (req.matches[1] == "held") server_->holdUntilReleased();
                                if (req.matches[1] == "broken" && !healed) {
                                    res.status = 500;
                                    return;
                                }
                                res.set_content(kPng + std::string(req.matches[1]), "image/png");
                            });
        server.start();
        cache = std::make_unique<ImageCache>(folder);
        loader = std::make_unique<ImageLoader>(*cache, downloader);
    }
    void TearDown() override {
        // The loader goes first, while the cache and downloader it was built on still exist, and
        // before the base class drops the server and drains the main loop.
        loader.reset();
        nettest::LocalServerTest::TearDown();
    }
    std::string url(const std::string& name) const { return server_->origin() + "/pic/" + name + ".png"; }

    std::string folder;
    ImageDownloader downloader;
    std::unique_ptr<ImageCache> cache;
    std::unique_ptr<ImageLoader> loader;
    // Atomic because the server's threads change it while the test reads it; healed goes the other
    // way.
    std::atomic<int> requests{0};
    std::atomic<bool> healed{false};
};

TEST_F(ImageLoaderTest, DownloadedPictureIsCachedAcrossANewProcess) {
    Loaded first;
    loader->load(url("a"), true, first.completion());
    ASSERT_TRUE(eventually([&] { return first.calls == 1; }));
    EXPECT_EQ(first.data, kPng + "a");
    EXPECT_EQ(first.cacheType, CacheType::None);

    Loaded again;
    loader->load(url("a"), true, again.completion());
    // No eventually() before this check: a cached picture must call back inside load() itself,
    // without a turn of the main loop.
    EXPECT_EQ(again.calls, 1) << "a cached picture is answered at once";
    EXPECT_EQ(again.cacheType, CacheType::Memory);

    // A new process: fresh cache and loader objects over the same folder.
    ImageCache freshCache(folder);
    ImageDownloader freshDownloader;
    ImageLoader freshLoader(freshCache, freshDownloader);
    Loaded afterRestart;
    freshLoader.load(url("a"), true, afterRestart.completion());
    // The disk answer is immediate as well. The single request and the unused fresh downloader
    // then prove that nothing came from the network.
    EXPECT_EQ(afterRestart.calls, 1);
    EXPECT_EQ(afterRestart.cacheType, CacheType::Disk);
    EXPECT_EQ(afterRestart.data, kPng + "a");
    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(freshDownloader.transfersStarted(), 0u);
}

TEST_F(ImageLoaderTest, TwoViewsAskingForOneUrlMakeOneDownload) {
    Loaded left, right;
    loader->load(url("held"), true, left.completion());
    loader->load(url("held"), true, right.completion());
    ASSERT_TRUE(eventually([&] { return requests.load() == 1; }));
    server_->release();
    ASSERT_TRUE(eventually([&] { return left.calls == 1 && right.calls == 1; }));
    EXPECT_EQ(left.data, kPng + "held");
    EXPECT_EQ(right.data, kPng + "held");
    EXPECT_EQ(requests.load(), 1);
}

// The second argument of load() decides what happens to a URL that failed before: false refuses it
// with an error, true tries it again.
TEST_F(ImageLoaderTest, FailedUrlIsRetriedOnlyWhenAsked) {
    Loaded first;
    loader->load(url("broken"), false, first.completion());
    ASSERT_TRUE(eventually([&] { return first.calls == 1; }));
    ASSERT_TRUE(first.error);
    EXPECT_EQ(first.error->status, 500);
    EXPECT_TRUE(loader->hasFailed(url("broken")));

    // Healed before the refused load, so that a request sent by mistake would succeed and be
    // caught by the checks on the error and the count.
    healed = true;
    Loaded skipped;
    loader->load(url("broken"), false, skipped.completion());
    EXPECT_EQ(skipped.calls, 1) << "refused at once";
    EXPECT_TRUE(skipped.error);
    EXPECT_EQ(requests.load(), 1);

    Loaded retried;
    loader->load(url("broken"), true, retried.completion());
    ASSERT_TRUE(eventually([&] { return retried.calls == 1; }));
    EXPECT_EQ(retried.data, kPng + "broken");
    // A successful retry also clears the failure mark.
    EXPECT_FALSE(loader->hasFailed(url("broken")));
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(ImageLoaderTest, CancelledLoadNeverCompletes) {
    Loaded cancelled;
    const auto id = loader->load(url("held"), true, cancelled.completion());
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(eventually([&] { return requests.load() == 1; }));
    loader->cancel(id);
    // Waits while the answer is still held, so the transfer must have ended through the cancel.
    ASSERT_TRUE(eventually(nettest::workersIdle));
    server_->release();
    core::RunLoop::main().runPending();
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_FALSE(cache->imageData(url("held")));
    // A cancel is not a failure: the URL is not marked, so a later load without retry is not
    // refused because of it.
    EXPECT_FALSE(loader->hasFailed(url("held")));
}

TEST_F(ImageLoaderTest, PrefetchFillsTheCacheAndANewListReplacesTheOld) {
    net::ImagePrefetcher prefetcher(*loader);
    prefetcher.prefetch({url("held"), url("b")});
    // Two pictures were asked for; "b" finishes and "held" cannot, which leaves exactly one
    // pending.
    ASSERT_TRUE(eventually([&] { return prefetcher.pending() == 1; })) << "only the held picture is loading";
    prefetcher.prefetch({url("c"), "not a url"});
    // Reaches zero with "held" still blocked at the server, so the replaced load no longer counts.
    // The entry that is not a URL must be settled too, or the count would stay at one.
    ASSERT_TRUE(eventually([&] { return prefetcher.pending() == 0; }));
    server_->release();
    ASSERT_TRUE(eventually(nettest::workersIdle));
    core::RunLoop::main().runPending();

    EXPECT_EQ(cache->memoryImageData(url("c")), kPng + "c");
    EXPECT_EQ(cache->memoryImageData(url("b")), kPng + "b") << "finished before the new list came";
    EXPECT_FALSE(cache->imageData(url("held"))) << "the replaced list's load was cancelled";
}

TEST(ImageCache, KeysNeverBecomePaths) {
    const std::string folder = core::DataFolder::file("image-cache-keys");
    ImageCache cache(folder);
    const std::string key = "../../outside/../../etc/passwd";
    ASSERT_TRUE(cache.store(key, "bytes"));
    // The key is full of slashes and parent steps, yet its file must lie directly in the cache
    // folder under a name of 64 lowercase hex digits.
    const auto path = std::filesystem::path(cache.pathForKey(key));
    EXPECT_EQ(path.parent_path(), std::filesystem::path(folder));
    EXPECT_EQ(path.filename().string().size(), 64u);
    EXPECT_EQ(path.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder is open to its owner alone, mode 0700. The mask leaves out the set-id and sticky
    // bits.
    EXPECT_EQ((std::filesystem::status(folder).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_all);

    // With memory emptied, the next read can succeed only from the file. After remove() the same
    // call finds nothing in either place.
    cache.clearMemory();
    EXPECT_FALSE(cache.memoryImageData(key));
    EXPECT_EQ(cache.imageData(key), "bytes");
    cache.remove(key);
    EXPECT_FALSE(cache.imageData(key));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Every view that waited on one download stores the same bytes: the file is written once, and again only when
// what it holds changes or is gone.
TEST(ImageCache, APictureIsWrittenOnlyWhenTheFileDoesNotHoldItYet) {
    ImageCache cache(core::DataFolder::file("image-cache-writes"));
    int writes = 0;
    // The hook runs just before a finished file is renamed into place, so it counts real disk
    // writes; returning true lets the rename go ahead.
    core::AtomicFile::setBeforeRenameHookForTesting([&writes](const std::string&) {
        ++writes;
        return true;
    });
    struct Step {
        const char* what;
        std::function<void()> action;
        // A running total, not the writes of this step alone. The steps build on each other, so
        // their order matters.
        int writesAfter;
    };
    const std::vector<Step> steps{
        {"kept in memory only", [&] { cache.store("k", "one", false); }, 0},
        {"then to disk", [&] { cache.store("k", "one"); }, 1},
        {"the same bytes again", [&] { cache.store("k", "one"); }, 1},
        {"new bytes", [&] { cache.store("k", "two"); }, 2},
        {"after the disk was cleared",
         [&] {
             // Memory still holds "two" at this point, so the decision to write cannot rest on the
             // memory copy alone.
             cache.clearDisk();
             cache.store("k", "two");
         },
         3},
        {"read back from disk, then stored",
         [&] {
             cache.clearMemory();
             // Loads the bytes from the file again; storing the same bytes afterwards must not
             // write, so the total stays at 3.
             cache.imageData("k");
             cache.store("k", "two");
         },
         3},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(writes, step.writesAfter) << step.what;
    }
    // The hook is shared by the whole process and refers to the local counter, so it must be
    // removed before this test returns.
    core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
    EXPECT_EQ(cache.diskImageData("k"), "two");
}

TEST(ImageCache, MemoryKeepsTheMostRecentWithinItsLimit) {
    ImageCache cache(core::DataFolder::file("image-cache-limit"));
    // Three such pictures fit and a fourth does not: with a limit of 100 bytes each would take 33,
    // so three make 99 and four make 132.
    const std::string big(ImageCache::kMemoryLimit / 3, 'x');
    for (const char* key : {"a", "b", "c"}) cache.store(key, big, false);
    // Without this read "a" would be the oldest and make room for "d"; now "b" is.
    cache.memoryImageData("a");  // "a" becomes the most recent
    cache.store("d", big, false);
    EXPECT_TRUE(cache.memoryImageData("a"));
    EXPECT_FALSE(cache.memoryImageData("b"));
    EXPECT_TRUE(cache.memoryImageData("d"));
    EXPECT_LE(cache.memoryBytes(), ImageCache::kMemoryLimit);
}

}  // namespace
