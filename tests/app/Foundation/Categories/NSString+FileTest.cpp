/*
 * Checks that the documents and caches folders exist inside the data folder, and that
 * createSubFolder builds nested folders under a given base. These tests work on the real file
 * system.
 */
#include "app/Foundation/Categories/NSString+File.h"

#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(NSStringFile, FoldersLiveInTheDataFolder) {
    const std::string documents = documentFolder();
    const std::string caches = cachesFolder();
    EXPECT_EQ(documents, core::DataFolder::file("Documents"));
    EXPECT_EQ(caches, core::DataFolder::file("Caches"));
    EXPECT_NE(documents, caches);
    EXPECT_TRUE(std::filesystem::is_directory(documents));
    EXPECT_TRUE(std::filesystem::is_directory(caches));
}

TEST(NSStringFile, CreateSubFolderMakesMissingParents) {
    const std::string base = cachesFolder();
    const auto path = createSubFolder(base, "images/thumbs");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, base + "/images/thumbs");
    EXPECT_TRUE(std::filesystem::is_directory(*path));
    // Repeating the call succeeds with the same path, so callers needn't check for the folder
    // first.
    EXPECT_EQ(createSubFolder(base, "images/thumbs"), path);  // already there
}

TEST(NSStringFile, CreateSubFolderStaysInsideTheFolder) {
    const std::string base = documentFolder();
    // Empty, absolute and climbing names give no path. "a/../../b" starts inside the base, but its
    // second step up leaves it.
    for (const std::string name : {"", "../escape", "a/../../b", "/tmp/abs", ".."}) {
        EXPECT_FALSE(createSubFolder(base, name).has_value()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(base).parent_path() / "escape"));
}

}  // namespace
