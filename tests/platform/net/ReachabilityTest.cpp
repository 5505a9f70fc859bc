/*
 * Drives a status monitor with forced statuses on the main run loop and checks which changes it
 * reports. The fixture collects the reported statuses in order. The tests force a status, start
 * monitoring and move the loop on by hand, so they need no real change of network and no real
 * waiting.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RunLoop.h"

namespace {

using core::RunLoop;
using net::Reachability;
using Status = Reachability::Status;

class ReachabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunLoop::main().reset();
        // The handler also requires status() to equal the reported value already, so the monitor
        // has to update its state before it calls out.
        monitor.setStatusChangeHandler([this](Status s) {
            reports.push_back(s);
            EXPECT_EQ(monitor.status(), s);
        });
    }
    Reachability monitor;
    std::vector<Status> reports;
};

TEST_F(ReachabilityTest, ReportsTheFirstStatusThenOnlyChanges) {
    monitor.forceStatus(Status::WiFi);
    EXPECT_EQ(monitor.status(), Status::Unknown);
    monitor.startMonitoring();
    EXPECT_TRUE(reports.empty()) << "the first report comes on the main loop";
    RunLoop::main().runPending();
    ASSERT_EQ(reports, std::vector<Status>{Status::WiFi});

    RunLoop::main().advance(Reachability::kPollInterval * 3);
    EXPECT_EQ(reports.size(), 1u) << "no report without a change";

    for (Status next : {Status::NotReachable, Status::Cellular, Status::Cellular, Status::WiFi}) {
        monitor.forceStatus(next);
    }
    // Four forced values add only three reports, because the second Cellular equals the current
    // status. They arrive without running the loop.
    EXPECT_EQ(reports,
              (std::vector<Status>{Status::WiFi, Status::NotReachable, Status::Cellular, Status::WiFi}));
    EXPECT_TRUE(monitor.isReachable());
}

TEST_F(ReachabilityTest, NothingIsReportedAfterStopping) {
    monitor.forceStatus(Status::NotReachable);
    monitor.startMonitoring();
    // Stopping before the loop has run must also drop the first report, which would otherwise come
    // with the next pass.
    monitor.stopMonitoring();
    RunLoop::main().runUntilIdle(60);
    monitor.forceStatus(Status::WiFi);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(monitor.isMonitoring());
}

TEST_F(ReachabilityTest, WithoutForcingTheInterfacesDecide) {
    monitor.forceStatus(Status::NotReachable);
    monitor.startMonitoring();
    // Delivering the first report here means reports is not empty, so back() is valid even if the
    // probe also finds NotReachable.
    RunLoop::main().runPending();
    monitor.forceStatus(std::nullopt);
    const Status machine = Reachability::probeInterfaces();
    EXPECT_TRUE(machine == Status::WiFi || machine == Status::NotReachable);
    EXPECT_EQ(monitor.status(), machine);
    EXPECT_EQ(reports.back(), machine);
}

}  // namespace
