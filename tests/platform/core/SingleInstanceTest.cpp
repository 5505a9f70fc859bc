#include "platform/core/SingleInstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/LinkHandOff.h"
#include "platform/core/RunLoop.h"

using core::SingleInstance;

namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { core::RunLoop::main().reset(); }
    void TearDown() override { core::DataFolder::setPath(dataFolder); }

    // A later start of the program, in its own process: the outcome it ends with.
    int laterStart(const std::optional<std::string>& link) {
        const pid_t child = fork();
        if (child == 0) {
            SingleInstance start;
            _exit(static_cast<int>(start.start(link, lock, socket)));
        }
        int status = -1;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int outcome(SingleInstance::Outcome o) { return static_cast<int>(o); }

    const std::string dataFolder = core::DataFolder::path();
    std::string lock = core::DataFolder::file("single-instance-test.lock");
    std::string socket = core::DataFolder::file("single-instance-test.socket");
    std::vector<std::string> received;
};

TEST_F(SingleInstanceTest, ALaterStartNeverRunsBesideTheRunningInstance) {
    SingleInstance running;
    ASSERT_EQ(running.start(std::nullopt, lock, socket), SingleInstance::Outcome::Run);
    core::LinkHandOff links;
    ASSERT_TRUE(links.listen([&](const std::string& link) { received.push_back(link); }, socket));

    EXPECT_EQ(laterStart("quilvane://order?id=1"), outcome(SingleInstance::Outcome::HandedOver));
    // A link too long to hand over is refused, and that start does not run either.
    const std::string overlong = "quilvane://h5?url=" + std::string(9000, 'x');
    EXPECT_EQ(laterStart(overlong), outcome(SingleInstance::Outcome::AlreadyRunning));
    // A start without a link asks the running instance to come forward (an empty link reaches it).
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::HandedOver));
    // Not even when the running instance does not take links.
    links.stop();
    EXPECT_EQ(laterStart("quilvane://home"), outcome(SingleInstance::Outcome::AlreadyRunning));
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::AlreadyRunning));

    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return received.size() >= 2; }, 10.0));
    EXPECT_EQ(received, (std::vector<std::string>{"quilvane://order?id=1", ""}));

    // Once the instance ends, the next start runs.
    running.release();
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::Run));
}

// The program's own lock and socket, in a data folder whose path is 200 characters long: far more than a
// socket's address holds.
TEST_F(SingleInstanceTest, LinksReachTheRunningInstanceWhateverTheDataFoldersPath) {
    std::string folder = dataFolder + "/d";
    folder.append(folder.size() < 200 ? 200 - folder.size() : 0, 'd');
    ASSERT_TRUE(core::DataFolder::setPath(folder));
    lock.clear();  // each start takes the data folder's own
    socket.clear();
    SingleInstance running;
    ASSERT_EQ(running.start(std::nullopt), SingleInstance::Outcome::Run);
    core::LinkHandOff links;
    ASSERT_TRUE(links.listen([&](const std::string& link) { received.push_back(link); }));

    EXPECT_EQ(laterStart("quilvane://partners?group_id=1"), outcome(SingleInstance::Outcome::HandedOver));
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::HandedOver));
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return received.size() >= 2; }, 10.0));
    EXPECT_EQ(received, (std::vector<std::string>{"quilvane://partners?group_id=1", ""}));
}

TEST_F(SingleInstanceTest, AnInstanceThatWasKilledLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t instance = fork();
    if (instance == 0) {
        SingleInstance running;
        const char taken = running.start(std::nullopt, lock, socket) == SingleInstance::Outcome::Run ? 1 : 0;
        [[maybe_unused]] const ssize_t written = write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::AlreadyRunning));
    kill(instance, SIGKILL);
    waitpid(instance, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(laterStart(std::nullopt), outcome(SingleInstance::Outcome::Run));
}

}  // namespace
