#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <spdlog/logger.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

TEST(Log, ALineWithATokenInAUrlComesOutRedacted) {
    LogCapture capture;
    QV_LOG_INFO("GET {}", "https://gw.example/gateway?api=zop.u.login&token=abc123DEF&sign=0f0f0f&userId=42");
    const std::string text = capture.text();
    EXPECT_EQ(text.find("abc123DEF"), std::string::npos) << text;
    EXPECT_EQ(text.find("0f0f0f"), std::string::npos) << text;
    EXPECT_NE(text.find("token=***&sign=***&userId=42"), std::string::npos) << text;
    EXPECT_NE(text.find("api=zop.u.login"), std::string::npos) << text;
}

TEST(Log, LinesCarryLevelFileFunctionAndLine) {
    LogCapture capture;
    const int line = __LINE__ + 1;
    QV_LOG_WARN("count {}", 3);
    const std::string expected = "warning|LogTest.cpp|TestBody|" + std::to_string(line) + "|count 3\n";
    EXPECT_EQ(capture.text(), expected);
}

TEST(Log, LevelFiltersLowerMessages) {
    LogCapture capture;
    core::Log::setLevel(spdlog::level::warn);
    QV_LOG_DEBUG("hidden debug");
    QV_LOG_INFO("hidden info");
    QV_LOG_ERROR("shown error");
    core::Log::setLevel(spdlog::level::debug);
    QV_LOG_DEBUG("shown debug");
    const std::string text = capture.text();
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("shown error"), std::string::npos);
    EXPECT_NE(text.find("shown debug"), std::string::npos);
}

TEST(Log, RollingFilesArePrivateAndRedacted) {
    core::Log::start({.console = false, .systemLog = false, .files = true});
    QV_LOG_ERROR("login password=hunter22 failed");
    core::Log::logger().flush();
    const std::string file = core::Log::folder() + "/" + QV_EXECUTABLE_NAME + ".log";
    core::Log::start({.console = true, .systemLog = false, .files = false});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(core::Log::folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const auto text = core::AtomicFile::read(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("login password=*** failed"), std::string::npos) << *text;
    EXPECT_EQ(text->find("hunter22"), std::string::npos);
}
