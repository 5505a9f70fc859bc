#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Fault.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Shutdown.h"
#include "tests/support/ProgramExit.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A folder of the program's own under the temporary folder, removed when the program ends (by its exit
// handlers, or by testsupport::finish when it ends without them), holds its data folder and its temporary
// folder, which the program, the libraries it uses (Qt, the web engine, Google Test) and the programs it
// starts all follow. No test writes into the shared temporary folder, where two test programs at once would
// meet.
void useOwnFolders() {
    const std::string own = core::DataFolder::useTemporary();
    const std::string temporary = own + "/tmp";
    std::error_code ec;
    std::filesystem::create_directory(temporary, ec);
    testsupport::setTemporaryFolder(temporary);
    core::DataFolder::setPath(own + "/data");
}

}  // namespace

// Every test program runs against private temporary folders (removed at exit) and empty settings, so no test
// reads or writes the user's real state. A reported fault fails the running test (testsupport::FaultCapture
// keeps them where a test expects one).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    useOwnFolders();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    core::Log::start(core::Log::Outputs{.console = true, .systemLog = false, .files = false});
    core::Fault::setHandler([](const std::string& what) { ADD_FAILURE() << "fault: " << what; });
    const int result = RUN_ALL_TESTS();
    core::Shutdown::run();
    return testsupport::finish(result);
}
