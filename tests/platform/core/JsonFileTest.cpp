#include "platform/core/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"

using core::JsonFile;

namespace {

class JsonFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string folder = core::DataFolder::file(
            "jsonfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        path_ = folder + "/value.json";
    }
    std::string path_;
};

TEST_F(JsonFileTest, AMissingOrDamagedFileHoldsNoObject) {
    EXPECT_FALSE(JsonFile::readObject(path_, "damaged").has_value()) << "no file";
    for (const char* text : {"", "{\"a\": 1", "[1, 2]", "\"text\"", "42", "not json"}) {
        ASSERT_TRUE(core::AtomicFile::write(path_, text));
        EXPECT_FALSE(JsonFile::readObject(path_, "damaged").has_value()) << text;
    }
}

TEST_F(JsonFileTest, AnArrayIsReadOnlyWhereTheObjectHoldsOne) {
    EXPECT_TRUE(JsonFile::readArray(path_, "items", "damaged").empty()) << "no file";
    const struct {
        const char* text;
        std::size_t elements;
    } cases[] = {
        {R"({"items": [1, {"a": 2}, "three"]})", 3},
        {R"({"items": []})", 0},
        {R"({"items": {"a": 1}})", 0},
        {R"({"others": [1]})", 0},
        {R"([1, 2])", 0},
        {R"({"items": [1)", 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(core::AtomicFile::write(path_, c.text));
        EXPECT_EQ(JsonFile::readArray(path_, "items", "damaged").size(), c.elements) << c.text;
    }
}

TEST_F(JsonFileTest, WhatIsWrittenReadsBack) {
    const nlohmann::json value = {{"name", "王小明"}, {"count", 3}, {"nested", {{"on", true}}}};
    for (const int indent : {-1, 2}) {
        ASSERT_TRUE(JsonFile::write(path_, value, indent));
        EXPECT_EQ(JsonFile::readObject(path_, "damaged"), value) << indent;
    }
    EXPECT_EQ(core::AtomicFile::read(path_)->find('\n') != std::string::npos, true) << "indented on request";
    ASSERT_TRUE(JsonFile::write(path_, value));
    EXPECT_EQ(core::AtomicFile::read(path_)->find('\n'), std::string::npos) << "one line by default";
}

TEST_F(JsonFileTest, InvalidUtf8IsReplacedRatherThanLost) {
    const nlohmann::json value = {{"text", std::string("ok\xff")}};
    ASSERT_TRUE(JsonFile::write(path_, value));
    const auto back = JsonFile::readObject(path_, "damaged");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)["text"], "ok\xEF\xBF\xBD");
}

TEST_F(JsonFileTest, AWriteThatCannotHappenSaysSo) {
    EXPECT_FALSE(JsonFile::write(path_ + "/no-such-folder/value.json", nlohmann::json::object()));
}

}  // namespace
