#include "platform/core/TimeZone.h"

#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace core {
namespace {

constexpr int kOneDay = 24 * 3600;

// A zone put in the place of another: of the device's by a test, of the default by the program.
struct Override {
    std::optional<TimeZone> get() {
        std::lock_guard lock(mutex);
        return zone;
    }
    void set(std::optional<TimeZone> other) {
        std::lock_guard lock(mutex);
        zone = std::move(other);
    }

    std::mutex mutex;
    std::optional<TimeZone> zone;
};

Override& deviceOverride() {
    static Override o;
    return o;
}

Override& defaultOverride() {
    static Override o;
    return o;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string fixedName(int seconds) {
    const int magnitude = std::abs(seconds);
    char name[32];
    if (magnitude % 60 == 0) {
        std::snprintf(name, sizeof name, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                      magnitude / 60 % 60);
    } else {
        std::snprintf(name, sizeof name, "GMT%c%02d%02d%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                      magnitude / 60 % 60, magnitude % 60);
    }
    return name;
}

}  // namespace

TimeZone TimeZone::device() {
    if (auto zone = deviceOverride().get()) return *zone;
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host) host->getID(id);
    if (auto zone = named(utf8(id))) return *zone;
    return fixed(host ? host->getRawOffset() / 1000 : 0);
}

void TimeZone::setDeviceForTesting(std::optional<TimeZone> zone) {
    deviceOverride().set(std::move(zone));
}

TimeZone TimeZone::defaultZone() {
    if (auto zone = defaultOverride().get()) return *zone;
    return device();
}

void TimeZone::setDefault(std::optional<TimeZone> zone) {
    defaultOverride().set(std::move(zone));
}

TimeZone TimeZone::gmt8() {
    return fixed(8 * 3600);
}

TimeZone TimeZone::fixed(int secondsFromGMT) {
    const int seconds = std::clamp(secondsFromGMT, -kOneDay, kOneDay);
    return TimeZone(fixedName(seconds), seconds);
}

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    if (identifier.empty()) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    return TimeZone(identifier, std::nullopt);
}

int TimeZone::secondsFromGMT(double secondsSince1970) const {
    if (fixedOffset_) return *fixedOffset_;
    const auto zone = makeIcuZone();
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    const double ms = std::isfinite(secondsSince1970) ? secondsSince1970 * 1000.0 : 0.0;
    zone->getOffset(ms, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

std::unique_ptr<icu::TimeZone> TimeZone::makeIcuZone() const {
    if (fixedOffset_) {
        return std::make_unique<icu::SimpleTimeZone>(*fixedOffset_ * 1000,
                                                     icu::UnicodeString::fromUTF8(identifier_));
    }
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier_)));
}

}  // namespace core
