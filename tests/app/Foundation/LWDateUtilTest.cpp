/*
 * Checks that times are formatted, parsed and compared by China's clock and calendar, whichever
 * zone the device is in. Each test pins the device zone, the current time or both, then compares
 * the texts LWDateUtil returns. Expected moments are written as wall-clock times and turned into
 * seconds by at(), so a table row reads like the clock it describes. Running the same rows under
 * several device zones exposes a use of the local zone.
 */
#include "app/Foundation/LWDateUtil.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Zones on both sides of China's as well as its own, so a slip into the device's zone can move a
// date either back or forward.
const char* const kZones[] = {"Asia/Shanghai", "UTC", "America/Los_Angeles", "Europe/Berlin",
                              "Pacific/Auckland"};

// Seconds since 1970 of a wall-clock time "yyyy-MM-dd HH:mm:ss" in the zone.
double at(const std::string& wall, const core::TimeZone& zone) {
    const auto seconds = core::DateFormatter::parse(wall, "yyyy-MM-dd HH:mm:ss", zone);
    EXPECT_TRUE(seconds.has_value()) << wall;
    // A time that doesn't parse has already failed the test above; the zero just lets it run on.
    return seconds.value_or(0);
}

// Cuts the fraction off, towards zero.
std::int64_t whole(double seconds) {
    return static_cast<std::int64_t>(seconds);
}

// Clears the device zone after each test, even a failed one. The clock is not put back, so a test
// that depends on the current time has to call setNow() itself.
class LWDateUtilTest : public testing::Test {
  protected:
    void TearDown() override { core::TimeZone::setDeviceForTesting(std::nullopt); }

    core::TimeZone useDeviceZone(const std::string& name) {
        const auto zone = core::TimeZone::named(name);
        EXPECT_TRUE(zone.has_value()) << name;
        core::TimeZone::setDeviceForTesting(zone);
        return *zone;
    }
    static void setNow(double seconds) { core::RunLoop::main().setEpochSeconds(seconds); }
};

TEST_F(LWDateUtilTest, ServerTimesShowInChinaWhateverTheDeviceZone) {
    // 09:05 in China is 18:05 on 17 June in Los Angeles, so using the device's zone would change
    // the day and not just the hour.
    const double june18 = at("2016-06-18 09:05:07", core::TimeZone::gmt8());
    for (const char* name : kZones) {
        useDeviceZone(name);
        EXPECT_EQ(LWDateUtil::dateStringYMDHMSWithSeconds(0), "1970-01-01 08:00:00") << name;
        EXPECT_EQ(LWDateUtil::dateStringYMDWithSeconds(whole(june18)), "16年06月18日") << name;
        EXPECT_EQ(LWDateUtil::dateStringYMDLineWithSeconds(whole(june18)), "2016-06-18") << name;
        EXPECT_EQ(LWDateUtil::dateStringMDWithSeconds(whole(june18)), "06月18日") << name;
        EXPECT_EQ(LWDateUtil::dateStringMDHMWithSeconds(whole(june18)), "06月18日 09:05") << name;
        EXPECT_EQ(LWDateUtil::dateStringHMWithSeconds(whole(june18)), "09:05") << name;
        EXPECT_EQ(LWDateUtil::dateStringHMSWithSeconds(whole(june18)), "09:05:07") << name;
        EXPECT_EQ(LWDateUtil::dateStringWithSeconds(whole(june18), "yyyy/M/d"), "2016/6/18") << name;
        EXPECT_EQ(LWDateUtil::formattedDateWithFormat("HH:mm", 0.0), "08:00") << name;
    }
}

TEST_F(LWDateUtilTest, ParsesInChina) {
    useDeviceZone("America/Los_Angeles");
    // 08:00 in China is midnight UTC, second 0. Read in the device's Los Angeles zone it would be
    // 57600.
    EXPECT_EQ(LWDateUtil::dateWithString("1970-01-01 08:00", "yyyy-MM-dd HH:mm"), std::optional<double>(0.0));
    EXPECT_FALSE(LWDateUtil::dateWithString("not a date", "yyyy-MM-dd HH:mm").has_value());
}

struct RelativeCase {
    std::string now;
    std::string time;
    std::string expected;
};

// The wall times are China's: a notice's relative time counts China's days and hours whatever the device's
// zone, as its page and every other time the program shows do.
TEST_F(LWDateUtilTest, RelativeTimesCountChinasDaysWhateverTheDeviceZone) {
    const core::TimeZone china = core::TimeZone::gmt8();
    // Under a minute or in the future is "刚刚", and under an hour counts whole minutes: 3599 s
    // gives 59. After that the calendar day decides, so 90 minutes back across midnight is "昨天".
    // Older times show the date, with the year if it differs. Yesterday is tested before the year,
    // as the New Year row shows.
    const std::vector<RelativeCase> cases = {
        {"2016-06-18 10:00:00", "2016-06-18 09:59:01", "刚刚"},
        {"2016-06-18 10:00:00", "2016-06-18 10:05:00", "刚刚"},  // a time in the future
        {"2016-06-18 10:00:00", "2016-06-18 09:58:59", "1分钟前"},
        {"2016-06-18 10:00:00", "2016-06-18 09:00:01", "59分钟前"},
        {"2016-06-18 01:00:00", "2016-06-17 23:30:00", "昨天 23:30"},
        {"2016-06-18 03:00:00", "2016-06-18 00:05:00", "今天 0:05"},
        {"2016-06-18 10:00:00", "2016-06-17 09:00:00", "昨天 9:00"},
        {"2016-06-18 10:00:00", "2016-06-16 11:00:00", "6月16日 11:00"},
        {"2016-06-18 10:00:00", "2016-03-05 09:05:00", "3月5日 9:05"},
        {"2016-01-01 10:00:00", "2015-12-25 09:05:00", "2015-12-25 9:05"},
        {"2016-07-01 00:30:00", "2016-06-30 22:10:00", "昨天 22:10"},
        {"2016-12-16 17:09:00", "2016-12-16 15:09:00", "今天 15:09"},
        {"2016-12-17 01:00:00", "2016-12-16 15:09:00", "昨天 15:09"},
        {"2017-01-01 07:00:00", "2016-12-31 23:00:00", "昨天 23:00"},  // still last year in Los Angeles
    };
    for (const char* name : kZones) {
        useDeviceZone(name);
        for (const auto& c : cases) {
            setNow(at(c.now, china) + 0.75);  // the clock's fraction is cut off
            EXPECT_EQ(LWDateUtil::cAPIDateToStringWithSeconds(whole(at(c.time, china))), c.expected)
                << name << ": " << c.time << " at " << c.now;
        }
    }
}

// A China wall time, the bare marker from compareSeconds(), and the month and day with that same
// marker attached.
struct MarkerCase {
    std::string time;
    std::string marker;
    std::string week;
};

TEST_F(LWDateUtilTest, DayMarkersCountChinaDays) {
    const core::TimeZone china = core::TimeZone::gmt8();
    // Calendar days count, not hours: 00:00 today is ten hours past and still today, while
    // 23:59:59 yesterday has no marker. The row a week later falls on the same weekday as today
    // and must not be taken for it.
    const std::vector<MarkerCase> cases = {
        {"2016-06-18 23:59:59", "(今天)", "06-18(今天)"},
        {"2016-06-18 00:00:00", "(今天)", "06-18(今天)"},
        {"2016-06-19 00:00:00", "(明天)", "06-19(明天)"},
        {"2016-06-20 18:00:00", "(后天)", "06-20(后天)"},
        {"2016-06-21 10:00:00", "", "06-21"},
        {"2016-06-17 23:59:59", "", "06-17"},
        {"2016-06-25 10:00:00", "", "06-25"},
    };
    for (const char* name : kZones) {
        useDeviceZone(name);
        setNow(at("2016-06-18 10:00:00", china));
        for (const auto& c : cases) {
            const std::int64_t time = whole(at(c.time, china));
            EXPECT_EQ(LWDateUtil::compareSeconds(time), c.marker) << name << ": " << c.time;
            EXPECT_EQ(LWDateUtil::dateStringMDWeekWithSeconds(time), c.week) << name << ": " << c.time;
        }
    }
}

TEST_F(LWDateUtilTest, TodayIsChinasDayOnADeviceElsewhere) {
    struct Case {
        const char* newYork;  // the time on the device's clock
        bool today;
        const char* shown;
    };
    // New York is 12 hours behind China in June, so China's 18 June runs there from noon on the
    // 17th to just before noon on the 18th. A time within that day shows as hours and minutes,
    // another as its date.
    const Case cases[] = {
        {"2016-06-18 00:30:00", true, "12:30"},      // 06-18 12:30 in China
        {"2016-06-17 23:59:00", true, "11:59"},      // 06-18 11:59 in China, yesterday in New York
        {"2016-06-18 12:00:00", false, "06月19日"},  // 06-19 00:00 in China, still today in New York
        {"2016-06-17 10:59:00", false, "06月17日"},
    };
    const core::TimeZone newYork = useDeviceZone("America/New_York");
    setNow(at("2016-06-18 10:00:00", newYork));  // 06-18 22:00 in China
    for (const auto& c : cases) {
        const std::int64_t time = whole(at(c.newYork, newYork));
        EXPECT_EQ(LWDateUtil::secondsIsToday(time), c.today) << c.newYork;
        EXPECT_EQ(LWDateUtil::dateStringKaiQiangWithSeconds(time), c.shown) << c.newYork;
    }
}

TEST_F(LWDateUtilTest, TimestampIsWholeSecondsInMilliseconds) {
    // The fraction is dropped before scaling: 1700000000.999 gives 1700000000000, neither rounded
    // up nor ending in 999. Half a second gives "0", not "0000", so the zeros come from
    // multiplying and not from appended text.
    const std::vector<std::pair<double, std::string>> cases = {
        {1466215200.789, "1466215200000"},
        {1700000000.999, "1700000000000"},
        {1466215200.0, "1466215200000"},
        {0.5, "0"},
    };
    for (const auto& [now, expected] : cases) {
        setNow(now);
        EXPECT_EQ(LWDateUtil::getCurrentTimestampString(), expected) << now;
    }
}

}  // namespace
