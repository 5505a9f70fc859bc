#include <gtest/gtest.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Fault.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Shutdown.h"
#include "tests/support/ProgramExit.h"

// Every test program runs against a private temporary data folder (removed at exit) and empty settings, so no
// test reads or writes the user's real state. A reported fault fails the running test
// (testsupport::FaultCapture keeps them where a test expects one).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    core::DataFolder::useTemporary();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    core::Log::start(core::Log::Outputs{.console = true, .systemLog = false, .files = false});
    core::Fault::setHandler([](const std::string& what) { ADD_FAILURE() << "fault: " << what; });
    const int result = RUN_ALL_TESTS();
    core::Shutdown::run();
    return testsupport::finish(result);
}
