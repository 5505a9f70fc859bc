#include "platform/core/LinkHandOff.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/LocalSocketAddress.h"
#include "platform/core/RunLoop.h"

using core::LinkHandOff;

namespace {

// Each case runs in the test's own data folder and in one whose path is far longer than a socket's address
// can hold (as a data folder under a deep home folder is).
class LinkHandOffTest : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        core::RunLoop::main().reset();
        std::string folder = core::DataFolder::path() + "/handoff/d";
        folder.append(folder.size() < GetParam() ? GetParam() - folder.size() : 0, 'd');
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        path = folder + "/links.socket";
    }
    void TearDown() override { std::filesystem::remove_all(core::DataFolder::path() + "/handoff"); }

    // Runs the main loop until `count` links arrived (or 10 s passed).
    bool waitForLinks(std::size_t count) {
        return core::RunLoop::main().waitUntil([&] { return received.size() >= count; }, 10.0);
    }

    std::string path;
    std::vector<std::string> received;
};

// The data folder's path: as short as the test's own, or 200 characters.
INSTANTIATE_TEST_SUITE_P(DataFolders, LinkHandOffTest, ::testing::Values(0, 200),
                         [](const auto& info) { return info.param == 0 ? "Own" : "Long"; });

// A second process, as a second start of the program with a link is: it hands the link over and ends with
// 0 when the running instance confirmed it.
int secondStart(const std::string& link, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) _exit(LinkHandOff::handToRunningInstance(link, path) ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(LinkHandOffTest, SecondProcessHandsItsLinkToTheRunningInstance) {
    LinkHandOff running;
    ASSERT_TRUE(running.listen([&](const std::string& link) { received.push_back(link); }, path));

    // Only this user may even reach the socket.
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string link = "quilvane://order?id=12&title=%E8%AE%A2%E5%8D%95";
    EXPECT_EQ(secondStart(link, path), 0);
    EXPECT_EQ(secondStart("quilvane://home?tab=2", path), 0);
    ASSERT_TRUE(waitForLinks(2));
    EXPECT_EQ(received, (std::vector<std::string>{link, "quilvane://home?tab=2"}));
}

TEST_P(LinkHandOffTest, LinksArriveOnTheMainLoopOnly) {
    LinkHandOff running;
    bool onMain = false;
    ASSERT_TRUE(running.listen(
        [&](const std::string& link) {
            onMain = core::RunLoop::main().isMainThread();
            received.push_back(link);
        },
        path));
    ASSERT_TRUE(LinkHandOff::handToRunningInstance("quilvane://shopcar", path));
    EXPECT_TRUE(received.empty());  // not before the main loop turns
    ASSERT_TRUE(waitForLinks(1));
    EXPECT_TRUE(onMain);
}

TEST_P(LinkHandOffTest, OneInstanceListensAndTheSocketOfAGoneOneIsReplaced) {
    // Nobody listens: a start with a link must run itself.
    EXPECT_FALSE(LinkHandOff::handToRunningInstance("quilvane://home", path));

    auto first = std::make_unique<LinkHandOff>();
    ASSERT_TRUE(first->listen([](const std::string&) {}, path));
    LinkHandOff second;
    EXPECT_FALSE(second.listen([](const std::string&) {}, path));
    EXPECT_TRUE(first->isListening());

    // An instance that died leaves its socket file behind; the next start takes the place over.
    first.reset();
    ASSERT_EQ(mknod(path.c_str(), S_IFSOCK | 0600, 0), 0);
    EXPECT_TRUE(second.listen([&](const std::string& link) { received.push_back(link); }, path));
    EXPECT_TRUE(LinkHandOff::handToRunningInstance("quilvane://coin", path));
    ASSERT_TRUE(waitForLinks(1));
    EXPECT_EQ(received.front(), "quilvane://coin");

    // Stopping removes the socket.
    second.stop();
    struct stat info {};
    EXPECT_NE(lstat(path.c_str(), &info), 0);
}

TEST_P(LinkHandOffTest, RefusesEmptyAndOverlongLinksAndForeignFiles) {
    LinkHandOff running;
    ASSERT_TRUE(running.listen([&](const std::string& link) { received.push_back(link); }, path));
    EXPECT_FALSE(LinkHandOff::handToRunningInstance("", path));
    EXPECT_FALSE(LinkHandOff::handToRunningInstance(std::string(1, '\0'), path)) << "not a link";
    EXPECT_FALSE(LinkHandOff::handToRunningInstance(std::string(LinkHandOff::kMaxLinkBytes + 1, 'a'), path));
    const std::string longest = "quilvane://h5?url=" + std::string(LinkHandOff::kMaxLinkBytes - 18, 'x');
    EXPECT_TRUE(LinkHandOff::handToRunningInstance(longest, path));
    ASSERT_TRUE(waitForLinks(1));
    EXPECT_EQ(received, std::vector<std::string>{longest});
    running.stop();

    // A plain file where the socket should be is not ours to remove.
    const std::string file = path + ".not-a-socket";
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    LinkHandOff other;
    EXPECT_FALSE(other.listen([](const std::string&) {}, file));
    struct stat info {};
    EXPECT_EQ(lstat(file.c_str(), &info), 0);
}

// A sender of this user that dribbles its link a byte at a time, or sends nothing, holds no other start up.
TEST_P(LinkHandOffTest, ASlowSenderHoldsNoOtherHandOffUp) {
    LinkHandOff running;
    ASSERT_TRUE(running.listen([&](const std::string& link) { received.push_back(link); }, path));
    std::atomic<bool> done{false};
    std::atomic<int> connected{0};
    std::vector<std::thread> slow;
    for (int i = 0; i < 3; ++i) {
        slow.emplace_back([&, i] {
            const core::LocalSocketAddress address(path);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool reached = address.valid() && connect(fd, address.get(), address.size()) == 0;
            ++connected;
            if (reached) {
                while (!done) {
                    if (i > 0) send(fd, "q", 1, MSG_NOSIGNAL);  // the first one stays silent
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            close(fd);
        });
    }
    while (connected < 3) std::this_thread::yield();  // the slow senders are queued first
    const bool handed = LinkHandOff::handToRunningInstance("quilvane://order?id=7", path);
    done = true;
    for (auto& thread : slow) thread.join();
    EXPECT_TRUE(handed);
    ASSERT_TRUE(waitForLinks(1));
    EXPECT_EQ(received, std::vector<std::string>{"quilvane://order?id=7"});
}

TEST_P(LinkHandOffTest, AStartWithoutALinkAsksTheRunningInstanceToComeForward) {
    EXPECT_FALSE(LinkHandOff::askToComeForward(path)) << "nobody listens";
    LinkHandOff running;
    ASSERT_TRUE(running.listen([&](const std::string& link) { received.push_back(link); }, path));
    ASSERT_TRUE(LinkHandOff::askToComeForward(path));
    ASSERT_TRUE(LinkHandOff::handToRunningInstance("quilvane://shopcar", path));
    ASSERT_TRUE(waitForLinks(2));
    EXPECT_EQ(received, (std::vector<std::string>{"", "quilvane://shopcar"}));
}

TEST(LinkHandOff, DefaultSocketLivesInTheDataFolder) {
    EXPECT_EQ(LinkHandOff::socketPath(), core::DataFolder::path() + "/" + LinkHandOff::kSocketName);
}

}  // namespace
