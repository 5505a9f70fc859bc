#include "platform/core/DateFormatter.h"

#include <gtest/gtest.h>

#include "tests/support/DesktopZone.h"

#include <cmath>

using core::DateFormatter;
using core::TimeZone;

namespace {
constexpr double k20240618_0930Utc = 1718703000.0;  // 2024-06-18 09:30:00 UTC
}

TEST(DateFormatter, FormatsUnicodePatternsInTheGivenZone) {
    struct Case {
        const char* pattern;
        TimeZone zone;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm", TimeZone::gmt8(), "2024-06-18 17:30"},
        {"yyyy-MM-dd HH:mm:ss", TimeZone::fixed(0), "2024-06-18 09:30:00"},
        {"MM月dd日 HH:mm", TimeZone::gmt8(), "06月18日 17:30"},
        {"yy年MM月dd日", TimeZone::fixed(-10 * 3600), "24年06月17日"},
        {"HH:mm", *TimeZone::named("America/New_York"), "05:30"},  // summer time: GMT-4
        {"HH:mm", *TimeZone::named("Europe/Berlin"), "11:30"},
        {"EEE", TimeZone::gmt8(), "周二"},
        {"'at' h a", TimeZone::gmt8(), "at 5 下午"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter::format(k20240618_0930Utc, c.pattern, c.zone), c.expected) << c.pattern;
    EXPECT_EQ(DateFormatter::format(k20240618_0930Utc, "EEE", TimeZone::gmt8(), "en_US"), "Tue");
    EXPECT_EQ(DateFormatter::format(0.0, "yyyy-MM-dd HH:mm", TimeZone::gmt8()), "1970-01-01 08:00");
    EXPECT_EQ(DateFormatter::format(-86400.0, "yyyy-MM-dd", TimeZone::fixed(0)), "1969-12-31");
    EXPECT_EQ(DateFormatter::format(std::nan(""), "yyyy", TimeZone::gmt8()), "");
}

TEST(DateFormatter, ParsesTheWholeTextOrNothing) {
    EXPECT_EQ(DateFormatter::parse("2024-06-18 17:30", "yyyy-MM-dd HH:mm", TimeZone::gmt8()),
              k20240618_0930Utc);
    EXPECT_EQ(DateFormatter::parse("2024-06-18", "yyyy-MM-dd", TimeZone::fixed(0)), 1718668800.0);
    EXPECT_EQ(DateFormatter::parse("06月18日 2024", "MM月dd日 yyyy", TimeZone::gmt8()), 1718640000.0);
    const char* bad[] = {"2024-06-18", "2024-13-01 10:00", "2024-06-18 17:30 extra", "", "not a date"};
    for (const char* text : bad)
        EXPECT_FALSE(DateFormatter::parse(text, "yyyy-MM-dd HH:mm", TimeZone::gmt8()).has_value()) << text;
}

TEST(DateFormatter, RoundTripsInEveryKindOfZone) {
    for (const auto& zone : {TimeZone::gmt8(), TimeZone::fixed(-12600), *TimeZone::named("Asia/Shanghai")}) {
        for (double t : {0.0, 1.0e9, 1718703000.0, 4102444800.0}) {
            const auto text = DateFormatter::format(t, "yyyy-MM-dd HH:mm:ss", zone);
            EXPECT_EQ(DateFormatter::parse(text, "yyyy-MM-dd HH:mm:ss", zone), t)
                << zone.identifier() << text;
        }
    }
}

TEST(TimeZone, FixedNamedAndInjectedDeviceZones) {
    EXPECT_EQ(TimeZone::gmt8().secondsFromGMT(0), 28800);
    EXPECT_EQ(TimeZone::gmt8().identifier(), "GMT+0800");
    EXPECT_EQ(TimeZone::fixed(-12600).identifier(), "GMT-0330");
    EXPECT_EQ(TimeZone::fixed(-12600).secondsFromGMT(1e9), -12600);
    EXPECT_EQ(TimeZone::fixed(100000).secondsFromGMT(0), 86400);  // limited to a day
    const auto berlin = TimeZone::named("Europe/Berlin");
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->secondsFromGMT(k20240618_0930Utc), 7200);
    EXPECT_EQ(berlin->secondsFromGMT(1704067200.0), 3600);  // 2024-01-01: winter time
    EXPECT_FALSE(TimeZone::named("Mars/Olympus_Mons").has_value());
    EXPECT_FALSE(TimeZone::named("").has_value());

    TimeZone::setDeviceForTesting(berlin);
    EXPECT_EQ(TimeZone::device(), *berlin);
    EXPECT_EQ(DateFormatter::format(k20240618_0930Utc, "HH:mm", TimeZone::device()), "11:30");
    TimeZone::setDeviceForTesting(std::nullopt);
    EXPECT_FALSE(TimeZone::device().identifier().empty());
}

// The desktop's zone as a desktop sets it (TZ), and the program's default over it: times follow the default
// once the program has set one, the desktop's before and after.
TEST(TimeZone, TheDefaultIsTheDesktopsUntilTheProgramSetsOne) {
    testsupport::DesktopZone desktop("America/New_York");
    const auto newYork = TimeZone::named("America/New_York");
    ASSERT_TRUE(newYork);
    EXPECT_EQ(TimeZone::device(), *newYork);
    EXPECT_EQ(TimeZone::defaultZone(), *newYork);
    EXPECT_EQ(DateFormatter::format(k20240618_0930Utc, "HH:mm", TimeZone::defaultZone()), "05:30");

    TimeZone::setDefault(TimeZone::gmt8());
    EXPECT_EQ(TimeZone::defaultZone(), TimeZone::gmt8());
    EXPECT_EQ(TimeZone::device(), *newYork);
    EXPECT_EQ(DateFormatter::format(k20240618_0930Utc, "HH:mm", TimeZone::defaultZone()), "17:30");

    TimeZone::setDefault(std::nullopt);
    EXPECT_EQ(TimeZone::defaultZone(), *newYork);
}
