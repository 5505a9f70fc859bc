#pragma once

#include <string>
#include <vector>

#include "platform/core/Fault.h"

namespace testsupport {

// Every test fails on a reported fault (see main.cpp), except while a FaultCapture lives: it keeps the faults
// for the test to check instead.
class FaultCapture {
  public:
    FaultCapture()
        : previous_(core::Fault::setHandler([this](const std::string& what) { faults.push_back(what); })) {}
    ~FaultCapture() { core::Fault::setHandler(std::move(previous_)); }
    FaultCapture(const FaultCapture&) = delete;
    FaultCapture& operator=(const FaultCapture&) = delete;

    std::vector<std::string> faults;

  private:
    core::Fault::Handler previous_;
};

}  // namespace testsupport
