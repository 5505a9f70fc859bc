#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/DataFolder.h"

using core::AtomicFile;

namespace {

std::size_t filesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = core::DataFolder::file(
            "atomic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        path_ = folder_ + "/value.json";
    }
    void TearDown() override { AtomicFile::setBeforeRenameHookForTesting(nullptr); }
    std::string folder_;
    std::string path_;
};

}  // namespace

TEST_F(AtomicFileTest, WritesAndReadsBinaryContentWithPrivateMode) {
    const std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(AtomicFile::write(path_, bytes));
    EXPECT_EQ(AtomicFile::read(path_), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(filesIn(folder_), 1u);  // no temporary file left behind
}

TEST_F(AtomicFileTest, ReplacesAnExistingFileWhole) {
    ASSERT_TRUE(AtomicFile::write(path_, std::string(10000, 'x')));
    ASSERT_TRUE(AtomicFile::write(path_, "short"));
    EXPECT_EQ(AtomicFile::read(path_), "short");
}

TEST_F(AtomicFileTest, StopBeforeTheRenameKeepsTheOldContent) {
    ASSERT_TRUE(AtomicFile::write(path_, "old"));
    std::string stoppedAt;
    AtomicFile::setBeforeRenameHookForTesting([&](const std::string& p) {
        stoppedAt = p;
        return false;
    });
    EXPECT_FALSE(AtomicFile::write(path_, "new"));
    EXPECT_EQ(stoppedAt, path_);
    EXPECT_EQ(AtomicFile::read(path_), "old");
    AtomicFile::setBeforeRenameHookForTesting(nullptr);
    ASSERT_TRUE(AtomicFile::write(path_, "newer"));
    EXPECT_EQ(AtomicFile::read(path_), "newer");
}

TEST_F(AtomicFileTest, MissingFileAndFolderReadAsNothing) {
    EXPECT_FALSE(AtomicFile::read(folder_ + "/absent").has_value());
    EXPECT_FALSE(AtomicFile::read(folder_).has_value());
    EXPECT_FALSE(AtomicFile::write(folder_ + "/no/such/folder/file", "x"));
    EXPECT_FALSE(AtomicFile::write("", "x"));
}

// A read takes the whole file: one larger than any single read, an empty one, and one whose size the system
// does not give before it is read (a file of /proc, 0 bytes by its size).
TEST_F(AtomicFileTest, ReadsTheWholeFileWhateverSizeItGives) {
    std::string large(300 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
    ASSERT_TRUE(AtomicFile::write(path_, large));
    EXPECT_EQ(AtomicFile::read(path_), large);

    ASSERT_TRUE(AtomicFile::write(path_, ""));
    EXPECT_EQ(AtomicFile::read(path_), std::string());

    const std::optional<std::string> status = AtomicFile::read("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->rfind("Name:", 0), 0U) << *status;
    EXPECT_NE(status->find("VmRSS:"), std::string::npos) << "the text ended early: " << *status;
}
