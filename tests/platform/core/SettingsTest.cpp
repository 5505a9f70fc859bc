/*
 * Tests how the program's settings are found, loaded and read. Each test writes a JSON file into
 * the data folder, passes a made-up command line to the shared settings object and checks the
 * values or the error text. Since that object and the environment variable belong to the whole
 * process, the fixture resets both after each test.
 */
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

using core::Settings;

namespace {

// Holds the helpers for writing a settings file and loading it, and restores the process-wide
// state that the tests change.
class SettingsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ::unsetenv("QV_SETTINGS");
        // Leaves an empty object behind, so no test sees values that an earlier one loaded.
        Settings::shared().setForTesting(nlohmann::json::object());
    }
    static std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = core::DataFolder::file(name);
        std::ofstream(path) << text;
        return path;
    }
    // Puts a program name in front, as main would receive it, so callers list only the options.
    // The pointers are not copied into strings here, so the text behind them must live until the
    // call returns.
    static bool load(std::vector<const char*> args, std::string& error) {
        args.insert(args.begin(), "quilvane");
        return Settings::shared().loadFromArguments(static_cast<int>(args.size()), args.data(), error);
    }
};

}  // namespace

TEST_F(SettingsTest, LoadsTheFileNamedOnTheCommandLine) {
    const auto path = writeFile("s1.json", R"({"gatewayURL":"https://127.0.0.1:8443/","appKey":"k-123456",
                                                "port":8443})");
    std::string error;
    ASSERT_TRUE(load({"--settings", path.c_str()}, error)) << error;
    EXPECT_EQ(Settings::shared().string("gatewayURL"), "https://127.0.0.1:8443/");
    EXPECT_EQ(Settings::shared().string("appKey"), "k-123456");
    EXPECT_TRUE(Settings::shared().has("port"));
    // A number is there for has and json, but string gives the fallback for it instead of
    // converting it to text.
    EXPECT_EQ(Settings::shared().json("port"), 8443);
    EXPECT_EQ(Settings::shared().string("port", "fallback"), "fallback");  // not a text
    EXPECT_EQ(Settings::shared().string("missing", "fallback"), "fallback");
    EXPECT_TRUE(Settings::shared().json("missing").is_null());
}

TEST_F(SettingsTest, TheScreenOptionOverridesTheFilesScreenSize) {
    const auto path = writeFile("screen.json", R"({"screenSize":"375x667"})");
    struct Case {
        std::vector<const char*> args;
        std::string screen;
    };
    // The option wins whether it stands before or after the file, so it cannot simply be applied
    // in the order of the arguments.
    for (const Case& c :
         std::vector<Case>{{{"--settings", path.c_str()}, "375x667"},
                           {{"--screen", "320x568", "--settings", path.c_str()}, "320x568"},
                           {{"--settings", path.c_str(), "--screen", "414x736"}, "414x736"}}) {
        std::string error;
        ASSERT_TRUE(load(c.args, error)) << error;
        EXPECT_EQ(Settings::shared().string(Settings::kScreenSize), c.screen);
    }
}

TEST_F(SettingsTest, TakesTheEqualsFormAndTheEnvironment) {
    const auto a = writeFile("a.json", R"({"appKey":"from-option"})");
    const auto b = writeFile("b.json", R"({"appKey":"from-environment"})");
    ::setenv("QV_SETTINGS", b.c_str(), 1);
    std::string error;
    const std::string option = "--settings=" + a;
    ASSERT_TRUE(load({option.c_str()}, error)) << error;
    EXPECT_EQ(Settings::shared().string("appKey"), "from-option");
    EXPECT_EQ(Settings::shared().path(), a);  // what a later start is told to read
    // With no option left, the environment names the file. Both the values and path() must now
    // come from b, with nothing kept from the first load.
    ASSERT_TRUE(load({}, error)) << error;
    EXPECT_EQ(Settings::shared().string("appKey"), "from-environment");
    EXPECT_EQ(Settings::shared().path(), b);
}

TEST_F(SettingsTest, ClearErrorsThatNeverQuoteTheFile) {
    struct Case {
        const char* text;  // nullptr: no such file
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "does not exist"},
        {"{\"appSecret\": \"s3cr3t-value\",", "is not valid JSON (line 1"},
        {"{\n  \"appSecret\": s3cr3t-value\n}", "is not valid JSON (line 2"},
        {"[\"s3cr3t-value\"]", "must hold one JSON object"},
        {"", "is not valid JSON"},
        // A number beyond what a double holds is no value the program could use.
        {"{\"appSecret\": \"s3cr3t-value\", \"port\": 1e23441}", "is not valid JSON (a number out of range"},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.text ? writeFile("bad.json", c.text) : core::DataFolder::file("nowhere.json");
        std::string error;
        EXPECT_FALSE(load({"--settings", path.c_str()}, error));
        // Each message has to name the file and the reason, on a single line, without repeating
        // any of the content: a parser's own message may quote the text near the fault, and here
        // that text is a secret.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, NoFileAtAllSaysHowToNameOne) {
    std::string error;
    EXPECT_FALSE(load({}, error));
    EXPECT_NE(error.find("--settings"), std::string::npos);
    EXPECT_NE(error.find("QV_SETTINGS"), std::string::npos);
    // The option without a value has its own message, separate from the one for no file at all.
    EXPECT_FALSE(load({"--settings"}, error));
    EXPECT_NE(error.find("needs the path"), std::string::npos);
}

TEST_F(SettingsTest, SecretValuesCannotReachALog) {
    // Setting the values is all this test does before redacting, so that step must also make the
    // secret known to the redactor.
    Settings::shared().setForTesting(
        {{"appSecret", "zq9-very-secret"}, {"gatewayURL", "https://gw.example/"}});
    // No name such as "appSecret=" stands before the secret, so it can be recognised only by its
    // value. The gateway address comes from the same settings but must stay readable.
    const std::string line = core::redact("signing with zq9-very-secret for https://gw.example/");
    EXPECT_EQ(line.find("zq9-very-secret"), std::string::npos) << line;
    EXPECT_NE(line.find("https://gw.example/"), std::string::npos) << line;
}
