#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace services {

// The device-risk service client: a fingerprint text of this machine that sign-up, login and ordering send
// along. The fingerprint is a digest of the machine's identity and the application's identifier, so the raw
// machine identity never leaves the device. Asked for synchronously.
class DeviceRisk {
  public:
    static DeviceRisk& shared();

    // Starts the client with its options (such as the partner code under "partner").
    void start(const nlohmann::json& options) {
        options_ = options;
        started_ = true;
    }
    bool isStarted() const { return started_; }
    const nlohmann::json& options() const { return options_; }

    std::string fingerprint() const;

  private:
    nlohmann::json options_;
    bool started_ = false;
};

}  // namespace services
