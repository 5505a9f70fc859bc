#include <gtest/gtest.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Shutdown.h"

// Every test program runs against a private temporary data folder (removed at exit) and empty settings, so no
// test reads or writes the user's real state.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    core::DataFolder::useTemporary();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    core::Log::start(core::Log::Outputs{.console = true, .systemLog = false, .files = false});
    const int result = RUN_ALL_TESTS();
    core::Shutdown::run();
    return result;
}
