/*
 * Tests three stores that keep values on disk: user defaults, keychain and object cache. The usual
 * pattern is to write through one instance, then open a second on the same path or name and read,
 * so that the answer can only come from the file. Failed writes are simulated with a hook that
 * AtomicFile calls before it renames a temporary file: returning false stops the write there. The
 * hook is shared by all stores, so a test that sets it must clear it again before other writes are
 * expected to succeed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Keychain.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/UserDefaults.h"

using core::Keychain;
using core::ObjectCache;
using core::UserDefaults;
using nlohmann::json;

namespace {

// The counter gives each call a new file, such as defaults1.json and then defaults2.json. A test
// that reopens a store must therefore keep the returned path and not call this again.
std::string uniqueFile(const std::string& stem) {
    static int counter = 0;
    return core::DataFolder::file(stem + std::to_string(++counter) + ".json");
}

// Keeps only the permission bits, so callers can compare with 0600, readable and writable by the
// owner alone. A failed stat marks the test as failed but does not stop it.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

}  // namespace

TEST(UserDefaults, TypedValuesSurviveANewInstance) {
    const std::string path = uniqueFile("defaults");
    {
        UserDefaults defaults(path);
        EXPECT_TRUE(defaults.set("ZOPOrderPayStyle", 2));
        defaults.set("name", "小区");
        defaults.set("ratio", 0.25);
        defaults.set("flag", true);
        defaults.set("gone", "x");
        defaults.remove("gone");
    }
    // The first instance is destroyed by now, so these values, and the absence of the removed one,
    // come from the file.
    UserDefaults again(path);
    EXPECT_EQ(again.integer("ZOPOrderPayStyle"), 2);
    EXPECT_EQ(again.string("name"), "小区");
    EXPECT_DOUBLE_EQ(again.doubleValue("ratio"), 0.25);
    EXPECT_TRUE(again.boolean("flag"));
    EXPECT_FALSE(again.object("gone").has_value());
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(UserDefaults, ConversionsBetweenTypes) {
    UserDefaults d(uniqueFile("defaults"));
    struct Case {
        json value;
        std::string text;
        std::int64_t integer;
        double real;
        bool flag;
    };
    // Text converts by its leading number: "12.5abc" gives 12 and 12.5, while "YES" gives 0 but is
    // still true. Reals are cut towards zero (7.9 gives 7), and 1e300 is held at INT64_MAX instead
    // of overflowing. An array has no text or number, and the boolean false reads as empty text.
    const Case cases[] = {
        {json("42"), "42", 42, 42.0, true},    {json("12.5abc"), "12.5abc", 12, 12.5, true},
        {json("YES"), "YES", 0, 0.0, true},    {json("no"), "no", 0, 0.0, false},
        {json(7.9), "7.9", 7, 7.9, true},      {json(-3), "-3", -3, -3.0, true},
        {json(0), "0", 0, 0.0, false},         {json(false), "", 0, 0.0, false},
        {json::array({1}), "", 0, 0.0, false}, {json(1e300), "1e+300", INT64_MAX, 1e300, true},
    };
    for (const auto& c : cases) {
        // The same key is overwritten for each case, so a value left over from the previous type
        // would show up here.
        d.set("k", c.value);
        EXPECT_EQ(d.string("k"), c.text) << c.value;
        EXPECT_EQ(d.integer("k"), c.integer) << c.value;
        EXPECT_DOUBLE_EQ(d.doubleValue("k"), c.real) << c.value;
        EXPECT_EQ(d.boolean("k"), c.flag) << c.value;
    }
    EXPECT_EQ(d.string("missing"), "");
    EXPECT_EQ(d.integer("missing"), 0);
    EXPECT_FALSE(d.boolean("missing"));
}

TEST(UserDefaults, RegisteredDefaultsAnswerButAreNotStored) {
    const std::string path = uniqueFile("defaults");
    {
        UserDefaults d(path);
        d.registerDefaults({{"interval", 30}, {"sound", true}});
        EXPECT_EQ(d.integer("interval"), 30);
        // A stored value hides the registered one, and removing it uncovers 30 again instead of
        // leaving the key empty.
        d.set("interval", 5);
        EXPECT_EQ(d.integer("interval"), 5);
        d.remove("interval");
        EXPECT_EQ(d.integer("interval"), 30);
        EXPECT_TRUE(d.boolean("sound"));
    }
    // This instance registers nothing, so a registered value could only appear here if it had been
    // written to the file.
    UserDefaults again(path);
    EXPECT_FALSE(again.object("sound").has_value());
}

TEST(UserDefaults, DamagedFileStartsEmptyAndIsReplacedOnTheNextWrite) {
    const std::string path = uniqueFile("defaults");
    // The temporary stream is closed at the end of this statement, so the cut-off JSON is on disk
    // before the store opens it.
    std::ofstream(path) << "{\"a\": 1,";
    UserDefaults d(path);
    EXPECT_FALSE(d.object("a").has_value());
    EXPECT_TRUE(d.set("b", "bad \xff utf-8"));  // stored with a replacement character, not an exception
    UserDefaults again(path);
    EXPECT_EQ(again.string("b"), "bad \xEF\xBF\xBD utf-8");
}

TEST(Keychain, TextsByServiceAndKeySurviveANewInstanceInAPrivateFile) {
    const std::string path = uniqueFile("keychain");
    {
        Keychain keychain(path);
        // The next line uses the same key under another service; both must be kept apart, so the
        // service is part of what identifies an entry.
        EXPECT_TRUE(keychain.setText("com.quilvane", "ZOP_UDID", "device-1"));
        EXPECT_TRUE(keychain.setText("other", "ZOP_UDID", "device-2"));
        EXPECT_TRUE(keychain.setText("com.quilvane", "tmp", "t"));
        EXPECT_TRUE(keychain.remove("com.quilvane", "tmp"));
        // Removing an entry that was never stored counts as success, so callers need not check for
        // it first.
        EXPECT_TRUE(keychain.remove("nobody", "nothing"));
    }
    EXPECT_EQ(modeOf(path), 0600u);
    Keychain again(path);
    EXPECT_EQ(again.text("com.quilvane", "ZOP_UDID"), "device-1");
    EXPECT_EQ(again.text("other", "ZOP_UDID"), "device-2");
    EXPECT_FALSE(again.text("com.quilvane", "tmp").has_value());
    EXPECT_FALSE(again.text("missing", "ZOP_UDID").has_value());
}

// Gives each object cache test its own cache, named after the running test, and clears the rename
// hook afterwards.
class ObjectCacheTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT leaves the test early, so a hook that refuses writes, or that
    // captured a local counter by reference, does not reach the next test.
    void TearDown() override { core::AtomicFile::setBeforeRenameHookForTesting(nullptr); }
    // The same name throughout one test, so a second ObjectCache built from it opens the same
    // files as the first.
    static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
};

TEST_F(ObjectCacheTest, ValuesSurviveANewInstance) {
    const json user = {{"userId", 7}, {"nickname", "邻居"}};
    {
        ObjectCache cache(name());
        EXPECT_TRUE(cache.setObject("ZOPCurrentUser", user));
        EXPECT_EQ(cache.object("ZOPCurrentUser"), user);
    }
    ObjectCache again(name());
    EXPECT_EQ(again.object("ZOPCurrentUser"), user);
    EXPECT_FALSE(again.object("ZOPCity").has_value());
}

TEST_F(ObjectCacheTest, AValueTheDiskHoldsIsNotWrittenAgain) {
    int writes = 0;
    // Counts the writes that get as far as the rename; returning true lets them finish.
    core::AtomicFile::setBeforeRenameHookForTesting([&](const std::string&) {
        ++writes;
        return true;
    });
    {
        ObjectCache cache(name());
        ASSERT_TRUE(cache.setObject("ZOPCity", {{"id", 1}}));
        EXPECT_TRUE(cache.setObject("ZOPCity", {{"id", 1}}));
        EXPECT_EQ(writes, 1) << "the same value again";
        EXPECT_TRUE(cache.setObject("ZOPCity", {{"id", 2}}));
        EXPECT_EQ(writes, 2) << "another value";
    }
    ObjectCache again(name());
    // Reading first brings the disk's value into this instance, so storing an equal value next
    // must cause no write even though this instance never wrote it.
    ASSERT_EQ(again.object("ZOPCity"), json({{"id", 2}}));
    EXPECT_TRUE(again.setObject("ZOPCity", {{"id", 2}}));
    EXPECT_EQ(writes, 2) << "the value read from the disk";
    // Replaces the counting hook, so the refused attempt is not counted and writes stays at 2.
    core::AtomicFile::setBeforeRenameHookForTesting([](const std::string&) { return false; });
    EXPECT_FALSE(again.setObject("ZOPCity", {{"id", 3}}));
    core::AtomicFile::setBeforeRenameHookForTesting([&](const std::string&) {
        ++writes;
        return true;
    });
    // The failed attempt must not be remembered as stored. If it were, this call would look like a
    // repeat, skip the write and leave id 2 on disk.
    EXPECT_TRUE(again.setObject("ZOPCity", {{"id", 3}}));
    EXPECT_EQ(writes, 3) << "a value whose write failed is written when stored again";
    ObjectCache third(name());
    EXPECT_EQ(third.object("ZOPCity"), json({{"id", 3}}));
}

TEST_F(ObjectCacheTest, KeysNeverBecomePaths) {
    ObjectCache cache(name());
    // Keys that would climb out of the folder, name an absolute path, need a subfolder or give an
    // empty file name if used as they are.
    const std::string keys[] = {"../../escape", "/etc/passwd", "a/b", "", "zop_homedata_12_key"};
    // Each value is derived from its key, so two keys sharing one file would be noticed when they
    // are read back.
    for (const auto& key : keys) ASSERT_TRUE(cache.setObject(key, key + "!"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cache.folder())) {
        ++files;
        const std::string file = entry.path().filename().string();
        EXPECT_EQ(file.size(), 64u + 5u) << file;  // sha-256 hex + ".json"
        EXPECT_EQ(modeOf(entry.path().string()), 0600u);
    }
    // One file for each key: no two keys share a name, and no temporary file remains.
    EXPECT_EQ(files, std::size(keys));
    EXPECT_FALSE(std::filesystem::exists(core::DataFolder::file("escape")));
    ObjectCache again(name());
    for (const auto& key : keys) EXPECT_EQ(again.object(key), json(key + "!")) << key;
}

TEST_F(ObjectCacheTest, AnInterruptedWriteLeavesTheOldValueReadable) {
    {
        ObjectCache cache(name());
        ASSERT_TRUE(cache.setObject("ZOPPoi", {{"poiId", 1}}));
        core::AtomicFile::setBeforeRenameHookForTesting([](const std::string&) { return false; });
        // The refusal comes before the rename, so the file under the final name still holds poiId
        // 1. The caller learns of it through the false result.
        EXPECT_FALSE(cache.setObject("ZOPPoi", {{"poiId", 2}}));  // the process "stops" before the rename
        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
    }
    ObjectCache again(name());  // as after a restart
    EXPECT_EQ(again.object("ZOPPoi"), json({{"poiId", 1}}));
    // The earlier interrupted write must not stand in the way of a later one to the same key.
    ASSERT_TRUE(again.setObject("ZOPPoi", {{"poiId", 3}}));
    ObjectCache third(name());
    EXPECT_EQ(third.object("ZOPPoi"), json({{"poiId", 3}}));
}

TEST_F(ObjectCacheTest, DamagedOrForeignFilesAreNoValue) {
    ObjectCache cache(name());
    ASSERT_TRUE(cache.setObject("a", 1));
    ASSERT_TRUE(cache.setObject("b", 2));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(cache.folder()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u);
    std::ofstream(files[0], std::ios::trunc) << "{\"key\": \"a\", \"val";  // torn
    // Both files now hold the same entry, but each is still named after its own key. A read has to
    // compare the key stored inside with the one asked for, or it would return the other key's
    // value.
    std::filesystem::copy_file(files[1], files[0], std::filesystem::copy_options::overwrite_existing);
    ObjectCache again(name());
    // whichever file was overwritten now names the other key, so it is no value for its own
    int found = 0;
    // Directory order is not fixed, so the test cannot tell which key survives and only counts
    // that exactly one does.
    for (const char* key : {"a", "b"}) found += again.object(key).has_value() ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST_F(ObjectCacheTest, RemoveAndRemoveAllReachTheDisk) {
    ObjectCache cache(name());
    cache.setObject("a", 1);
    cache.setObject("b", 2);
    cache.setObject("c", 3);
    cache.remove("a");
    EXPECT_FALSE(cache.object("a").has_value());
    // A fresh temporary cache has nothing in memory, so it shows whether the removal reached the
    // disk, while the line before checks the instance that did it.
    EXPECT_FALSE(ObjectCache(name()).object("a").has_value());
    EXPECT_EQ(ObjectCache(name()).object("b"), json(2));
    cache.removeAll();
    EXPECT_FALSE(cache.object("b").has_value());
    EXPECT_FALSE(ObjectCache(name()).object("c").has_value());
}

TEST_F(ObjectCacheTest, MoreValuesThanTheMemoryHoldsAreReadBackFromDisk) {
    ObjectCache cache(name());
    // Twice the memory limit, so memory cannot hold all the values at the end of the first loop
    // and the early ones have to come from their files.
    const int count = static_cast<int>(ObjectCache::kMemoryLimit) * 2;
    for (int k = 0; k < count; ++k) cache.setObject("k" + std::to_string(k), k);
    for (int k = 0; k < count; ++k) EXPECT_EQ(cache.object("k" + std::to_string(k)), json(k));
}

namespace {

// The files in `folder` whose names start with `prefix` and that an interrupted write left behind.
std::vector<std::string> leftovers(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // An empty prefix matches every name, which is how the object cache's own folder is
        // searched whole. The data folder is shared by several stores and tests, so there the
        // store's file name narrows the search.
        if (file.starts_with(prefix) && file.find(".tmp-") != std::string::npos) found.push_back(file);
    }
    return found;
}

}  // namespace

// Takes each store through the same three saves: one that succeeds, one stopped before the rename,
// and one after the hook is cleared. The stopped save must leave exactly one temporary file, and
// none may remain after the third.
TEST(StoreOpening, RemovesWhatInterruptedWritesLeftBehind) {
    const std::string defaultsPath = uniqueFile("defaults");
    const std::string keychainPath = uniqueFile("keychain");
    // This cache exists only to learn the folder that its name maps to; the saves below build
    // their own instances from the same name.
    const std::string cacheFolder = ObjectCache("Leftovers").folder();
    struct Store {
        const char* name;
        std::string folder;
        std::string prefix;
        // Builds a new store on each call, so every save passes through opening, the step that
        // this test is about.
        std::function<bool(const std::string& token)> save;  // opens the store and keeps the token in it
    };
    const Store stores[] = {
        {"user defaults", core::DataFolder::path(), std::filesystem::path(defaultsPath).filename().string(),
         [&](const std::string& token) { return UserDefaults(defaultsPath).set("token", token); }},
        {"keychain", core::DataFolder::path(), std::filesystem::path(keychainPath).filename().string(),
         [&](const std::string& token) {
             return Keychain(keychainPath).setText("com.quilvane", "token", token);
         }},
        {"object cache", cacheFolder, "",
         [&](const std::string& token) {
             return ObjectCache("Leftovers").setObject("ZOPCurrentUser", token);
         }},
    };
    for (const Store& store : stores) {
        // An ASSERT, because the later checks mean nothing if a plain save fails.
        ASSERT_TRUE(store.save("old-token")) << store.name;
        // The process "stops" between writing the temporary file and renaming it.
        core::AtomicFile::setBeforeRenameHookForTesting([](const std::string&) { return false; });
        EXPECT_FALSE(store.save("token-after-sign-out")) << store.name;
        core::AtomicFile::setBeforeRenameHookForTesting(nullptr);
        ASSERT_EQ(leftovers(store.folder, store.prefix).size(), 1u) << store.name;

        // Opening the store again, as after a restart, clears it away.
        ASSERT_TRUE(store.save("new-token")) << store.name;
        EXPECT_EQ(leftovers(store.folder, store.prefix), std::vector<std::string>()) << store.name;
    }
}
