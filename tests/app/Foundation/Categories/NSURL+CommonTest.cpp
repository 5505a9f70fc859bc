/*
 * Checks how a URL's query becomes a map of parameters, and that the skip-backup mark can be set
 * on an existing local file but not on a missing one or a web address. URLs are parsed first, and
 * the helpers receive the parsed form.
 */
#include "app/Foundation/Categories/NSURL+Common.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Params = std::map<std::string, std::string>;

struct Case {
    std::string url;
    Params params;
};

TEST(NSURLCommon, QueryParams) {
    // A pair splits at its first =, so "a=b=c" keeps "b=c" as the value, and a part without = gets
    // no entry. Values are percent-decoded but keep their plus signs. The last of several equal
    // keys wins, and the fragment is not part of the query.
    const std::vector<Case> cases = {
        {"quilvane://vuz?category_id=12&preview=1&flag", {{"category_id", "12"}, {"preview", "1"}}},
        {"quilvane://web?title=%E5%8F%B7", {{"title", "号"}}},
        {"quilvane://x?a=b=c", {{"a", "b=c"}}},
        {"quilvane://web?url=https%3A%2F%2Fm.quilvane.com%2Fp%3Fa%3D1&t=2",
         {{"url", "https://m.quilvane.com/p?a=1"}, {"t", "2"}}},
        {"quilvane://web?url=https://m.quilvane.com/p?a=1", {{"url", "https://m.quilvane.com/p?a=1"}}},
        {"quilvane://x?a=1&a=2", {{"a", "2"}}},
        {"quilvane://x?a+b=c+d", {{"a+b", "c+d"}}},
        {"quilvane://x?k%20y=v", {{"k%20y", "v"}}},  // keys stay as written
        {"quilvane://x?a=&=b", {{"a", ""}, {"", "b"}}},
        {"quilvane://x?bad=%FF&ok=1", {{"ok", "1"}}},  // no entry for a value that is not UTF-8
        {"quilvane://x", {}},
        {"quilvane://x?", {}},
        {"https://m.quilvane.com/p?id=7#top", {{"id", "7"}}},
    };
    for (const auto& c : cases) {
        const auto url = core::Url::parse(c.url);
        ASSERT_TRUE(url.has_value()) << c.url;
        EXPECT_EQ(queryParams(*url), c.params) << c.url;
    }
}

TEST(NSURLCommon, SkipBackupNeedsAnExistingFile) {
    const std::string path = core::DataFolder::file("backup-test.txt");
    ASSERT_TRUE(core::AtomicFile::write(path, "x"));
    EXPECT_TRUE(addSkipBackupAttributeToItemAtURL(*core::Url::parse("file://" + path)));
    EXPECT_FALSE(addSkipBackupAttributeToItemAtURL(*core::Url::parse("file://" + path + ".missing")));
    // The path is that of the existing file, so the refusal comes from the scheme.
    EXPECT_FALSE(addSkipBackupAttributeToItemAtURL(*core::Url::parse("https://m.quilvane.com" + path)));
}

}  // namespace
