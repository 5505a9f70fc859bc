#pragma once

#include <optional>
#include <string>

namespace testsupport {

// The desktop's own time zone for as long as this lives, set as a desktop sets it (the TZ variable), so the
// program finds the zone through the same path it takes on such a desktop; the variable as it was comes
// back at the end. Make it before the test starts threads of its own.
class DesktopZone {
  public:
    explicit DesktopZone(const std::string& name);
    ~DesktopZone();
    DesktopZone(const DesktopZone&) = delete;
    DesktopZone& operator=(const DesktopZone&) = delete;

  private:
    std::optional<std::string> before_;
};

}  // namespace testsupport
