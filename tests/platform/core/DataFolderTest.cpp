#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

using core::DataFolder;

namespace {
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}
}  // namespace

// The data folder and the temporary folder of a test program lie side by side in a folder of its own.
TEST(DataFolder, TestsRunInAPrivateTemporaryFolder) {
    const std::string folder = DataFolder::path();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    const std::filesystem::path own = std::filesystem::path(folder).parent_path();
    EXPECT_EQ(modeOf(own.string()), 0700u);
    EXPECT_EQ(std::filesystem::temp_directory_path().parent_path(), own);
    EXPECT_EQ(::testing::TempDir().rfind(own.string() + "/", 0), 0u) << ::testing::TempDir();
    EXPECT_EQ(DataFolder::file("a.json"), folder + "/a.json");
}

TEST(DataFolder, SetPathCreatesAPrivateFolderAndSwitchesToIt) {
    const std::string before = DataFolder::path();
    const std::string nested = before + "/elsewhere/deeper";
    ASSERT_TRUE(DataFolder::setPath(nested));
    EXPECT_EQ(DataFolder::path(), nested);
    EXPECT_EQ(modeOf(nested), 0700u);
    ASSERT_TRUE(DataFolder::setPath(before));
}

TEST(DataFolder, TwoTemporaryFoldersAreDistinct) {
    const std::string before = DataFolder::path();
    const std::string a = DataFolder::useTemporary();
    const std::string b = DataFolder::useTemporary();
    EXPECT_NE(a, b);
    EXPECT_EQ(DataFolder::path(), b);
    EXPECT_EQ(modeOf(a), 0700u);
    DataFolder::setPath(before);
}

// A program that ends without its exit handlers (as the test programs that start a web engine do) removes its
// temporary folders itself first, rather than leaving one in the temporary folder each time it runs.
TEST(DataFolder, TemporaryFoldersGoWithAProgramEndingWithoutExitHandlers) {
    std::array<int, 2> fds{};
    ASSERT_EQ(::pipe(fds.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string folder = DataFolder::useTemporary();
        std::ofstream(folder + "/kept.json") << "{}";
        const bool written =
            ::write(fds[1], folder.data(), folder.size()) == static_cast<ssize_t>(folder.size());
        DataFolder::removeTemporary();
        std::_Exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string folder;
    std::array<char, 256> buffer{};
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) folder.append(buffer.data(), n);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

// The stored state (the resident's token among it) never lies in a folder that another user owns, where that
// user could read it or swap it: such a folder is not used as a private one, whatever its mode.
TEST(DataFolder, AFolderAnotherUserOwnsIsNotUsable) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a folder another user owns takes the superuser";
    const std::string before = DataFolder::path();
    const std::string foreign = before + "/foreign";
    ASSERT_TRUE(std::filesystem::create_directory(foreign));
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(foreign.c_str(), 0777), 0);
    EXPECT_FALSE(DataFolder::setPath(foreign));
    EXPECT_EQ(modeOf(foreign), 0777u) << "another user's folder is left as it was";
    ASSERT_TRUE(DataFolder::setPath(before));
}
