#include "platform/host/window/StopSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <vector>

#include "platform/host/window/GuiApplication.h"

namespace {

// Ctrl+C and SIGTERM do not end the process on the spot: each reaches the main loop, where the program stops
// in order (and flushes its log).
TEST(StopSignals, InterruptAndTerminateReachTheMainLoop) {
    host::ensureGuiApplication();
    std::vector<int> heard;
    host::StopSignals::install([&](int signal) { heard.push_back(signal); });
    for (int signal : {SIGTERM, SIGINT}) {
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(host::StopSignals::received(), signal);
        const std::size_t before = heard.size();
        for (int i = 0; i < 100 && heard.size() == before; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    EXPECT_EQ(heard, (std::vector<int>{SIGTERM, SIGINT}));
    host::StopSignals::install(nullptr);
}

}  // namespace
