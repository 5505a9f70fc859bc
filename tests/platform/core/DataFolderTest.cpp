#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

using core::DataFolder;

namespace {
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}
}  // namespace

TEST(DataFolder, TestsRunInAPrivateTemporaryFolder) {
    const std::string folder = DataFolder::path();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    const std::string temp = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(folder.rfind(temp, 0), 0u) << folder;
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
