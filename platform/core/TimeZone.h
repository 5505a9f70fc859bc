#pragma once

#include <memory>
#include <optional>
#include <string>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace core {

// A time zone: a fixed offset from GMT or a named zone of the tz database (with its daylight-saving rules).
class TimeZone {
  public:
    // The device's zone (from TZ or the system setting), unless a test has put another in its place.
    static TimeZone device();
    // Tests: the zone device() returns from now on; nothing restores the real one.
    static void setDeviceForTesting(std::optional<TimeZone> zone);
    // The zone every time the program shows is in, wherever it names none (formatters, calendars, the
    // views' own dates): the device's until the program sets another, once at start.
    static TimeZone defaultZone();
    // The zone defaultZone() gives from now on; nothing: the device's again.
    static void setDefault(std::optional<TimeZone> zone);
    // China Standard Time as a fixed offset: 28800 seconds east of GMT.
    static TimeZone gmt8();
    // A fixed offset in seconds east of GMT (limited to one day either way).
    static TimeZone fixed(int secondsFromGMT);
    // A zone by its tz database name ("Asia/Shanghai", "Europe/Berlin"); nothing for an unknown name.
    static std::optional<TimeZone> named(const std::string& identifier);

    // The tz name, or "GMT+0800" style for a fixed offset.
    const std::string& identifier() const { return identifier_; }
    // The offset from GMT in seconds at the given moment (seconds since 1970), daylight saving included.
    int secondsFromGMT(double secondsSince1970) const;

    // The ICU zone behind this one (for date formatting).
    std::unique_ptr<icu::TimeZone> makeIcuZone() const;

    bool operator==(const TimeZone& other) const = default;

  private:
    TimeZone(std::string identifier, std::optional<int> fixedOffset)
        : identifier_(std::move(identifier)), fixedOffset_(fixedOffset) {}

    std::string identifier_;
    std::optional<int> fixedOffset_;
};

}  // namespace core
