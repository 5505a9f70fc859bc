#include "tests/support/DesktopZone.h"

#include <cstdlib>
#include <ctime>

#include "platform/core/TimeZone.h"

namespace testsupport {

DesktopZone::DesktopZone(const std::string& name) {
    if (const char* value = std::getenv("TZ")) before_ = value;
    ::setenv("TZ", name.c_str(), 1);
    ::tzset();
    core::TimeZone::setDeviceForTesting(std::nullopt);
}

DesktopZone::~DesktopZone() {
    if (before_) {
        ::setenv("TZ", before_->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace testsupport
