/*
 * Starts the device risk service and checks that its fingerprint repeats and does not contain the
 * machine id.
 */
#include "platform/services/DeviceRisk.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(DeviceRisk, FingerprintIsStableAndHidesTheMachineIdentity) {
    auto& risk = services::DeviceRisk::shared();
    risk.start({{"partner", "quilvane"}});
    EXPECT_TRUE(risk.isStarted());
    EXPECT_EQ(risk.options()["partner"], "quilvane");
    const std::string first = risk.fingerprint();
    // 32 bytes make 11 groups of three, the last one padded, and 11 * 4 = 44 characters.
    EXPECT_EQ(first.size(), 44u);  // Base64 of a SHA-256 digest
    EXPECT_EQ(first, risk.fingerprint());
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    // An unreadable file leaves the id empty, and an empty string would be found at position 0.
    if (!machineId.empty()) EXPECT_EQ(first.find(machineId), std::string::npos);
}

}  // namespace
