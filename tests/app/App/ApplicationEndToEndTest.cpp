// The whole program against the stand-in gateway: the application binary starts with a settings file and the
// resident's stored state (a community point and a signed-in resident), enters the tabs, fetches the server's
// tab look and signs the resident in again with the token login.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "tests/app/App/support/ShellFixture.h"

extern char** environ;

namespace {

class ApplicationEndToEnd : public shelltest::ShellFixture {
  protected:
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ShellFixture::TearDown();
    }

    // Starts the program with the fixture's settings; its data folder is this test's own.
    void startProgram() {
        namespace fs = std::filesystem;
        const fs::path home =
            fs::path(core::DataFolder::path()).parent_path() / ("xdg-" + std::to_string(::getpid()));
        fs::create_directories(home);
        fs::create_symlink(core::DataFolder::path(), home / "Quilvane");
        const fs::path settings = home / "settings.json";
        std::ofstream(settings) << settingsJson().dump();
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);

        // The program's data and settings folders are the test's (it registers itself as the handler of its
        // links in the settings folder).
        const std::vector<std::string> own{"XDG_DATA_HOME=" + home.string(),
                                           "XDG_CONFIG_HOME=" + (home / "config").string(),
                                           "QT_QPA_PLATFORM=offscreen"};
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const auto setsOwn = [&](const std::string& setting) {
                return entry.rfind(setting.substr(0, setting.find('=') + 1), 0) == 0;
            };
            if (std::none_of(own.begin(), own.end(), setsOwn)) env.push_back(entry);
        }
        env.insert(env.end(), own.begin(), own.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = QV_APP_BINARY;
        std::string flag = "--settings";
        std::string file = settings.string();
        char* argv[] = {program.data(), flag.data(), file.data(), nullptr};
        ASSERT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    }

    nlohmann::json settingsJson() {
        nlohmann::json values = nlohmann::json::object();
        for (const char* key : {"gatewayURL", "gatewayCA", "appKey", "appSecret", "smsSalt",
                                AppDelegate::kMapApiKeySetting, AppDelegate::kAnalyticsKeySetting,
                                AppDelegate::kWeChatAppIdSetting, AppDelegate::kDeviceRiskPartnerSetting}) {
            values[key] = core::Settings::shared().string(key);
        }
        return values;
    }

    bool running() {
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0;
    }

    pid_t pid_ = -1;
};

TEST_F(ApplicationEndToEnd, TheProgramEntersTheTabsWithTheServersLookAndSignsTheResidentInAgain) {
    storePoint(1);
    signInResident();
    startProgram();
    // Entering the tabs fetches the advertisement record with the tab look; the token login runs at launch.
    waitForCall("zop.c.ad");
    waitForCall("zop.u.tokenLogin");
    waitForCall("zop.o.popUpNeedSignOrder");
    EXPECT_TRUE(running());
    const auto ad = calls("zop.c.ad");
    EXPECT_EQ(ad.front().code, 200);
    EXPECT_EQ(calls("zop.u.tokenLogin").front().code, 200);
}

}  // namespace
