/*
 * Checks calendar arithmetic on times held as seconds since 1970. The fixture fixes the default
 * time zone, turns wall-clock texts into seconds in that zone, and sets the main run loop's clock,
 * which the tests of today, yesterday and this year use as the current moment. Expected values are
 * therefore written as local dates rather than raw seconds.
 */
#include "app/Foundation/Categories/NSDate+Extend.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calendar of the default zone, set apart from a device in another zone: the calendar follows the
// default.
class NSDateExtendTest : public testing::Test {
  protected:
    // Los Angeles and Tokyo are on different calendar days for much of the day, so code that read
    // the device zone by mistake would give visibly different components.
    void SetUp() override {
        zone_ = *core::TimeZone::named("America/Los_Angeles");
        core::TimeZone::setDeviceForTesting(core::TimeZone::named("Asia/Tokyo"));
        core::TimeZone::setDefault(zone_);
    }
    // Both settings are process-wide, so they are cleared here to keep them from reaching later
    // tests.
    void TearDown() override {
        core::TimeZone::setDefault(std::nullopt);
        core::TimeZone::setDeviceForTesting(std::nullopt);
    }

    // A text that doesn't parse is reported as a failure and becomes 0, so the test runs on
    // instead of reading an empty optional.
    double at(const std::string& wall) const {
        const auto seconds = core::DateFormatter::parse(wall, "yyyy-MM-dd HH:mm:ss", zone_);
        EXPECT_TRUE(seconds.has_value()) << wall;
        return seconds.value_or(0);
    }
    void setNow(const std::string& wall) const { core::RunLoop::main().setEpochSeconds(at(wall)); }

    core::TimeZone zone_ = core::TimeZone::gmt8();
};

TEST_F(NSDateExtendTest, TimestampRoundsToTheNearestSecond) {
    EXPECT_EQ(timestamp(1466215200.4), "1466215200");
    EXPECT_EQ(timestamp(1466215200.6), "1466215201");
    EXPECT_EQ(timestamp(0), "0");
}

TEST_F(NSDateExtendTest, ComponentsInTheDefaultZone) {
    EXPECT_EQ(components(at("2016-06-18 09:05:07")), (DateComponents{2016, 6, 18, 9, 5, 7}));
    // Second 0 is midnight UTC; Los Angeles is eight hours behind, which gives 16:00 on the last
    // day of 1969.
    EXPECT_EQ(components(0), (DateComponents{1969, 12, 31, 16, 0, 0}));
    EXPECT_EQ(componentsInTimeZone(0, core::TimeZone::gmt8()), (DateComponents{1970, 1, 1, 8, 0, 0}));
    // Negative times must round down to the earlier day: one second before the epoch is 23:59:59,
    // not a negative component.
    EXPECT_EQ(componentsInTimeZone(-1, core::TimeZone::fixed(0)), (DateComponents{1969, 12, 31, 23, 59, 59}));
}

struct DayCase {
    std::string now;
    std::string date;
    bool today;
    bool yesterday;
};

TEST_F(NSDateExtendTest, TodayAndYesterdayCompareCalendarDays) {
    const std::vector<DayCase> cases = {
        {"2016-06-18 10:00:00", "2016-06-18 00:00:00", true, false},
        {"2016-06-18 10:00:00", "2016-06-17 23:59:59", false, true},
        {"2016-07-01 09:00:00", "2016-06-30 20:00:00", false, true},   // across a month end
        {"2017-01-01 00:10:00", "2016-12-31 23:50:00", false, true},   // across a year end
        {"2016-07-18 10:00:00", "2016-06-17 10:00:00", false, false},  // same day number, other month
        {"2016-06-18 10:00:00", "2016-06-19 10:00:00", false, false},
    };
    for (const auto& c : cases) {
        setNow(c.now);
        EXPECT_EQ(isToday(at(c.date)), c.today) << c.date << " at " << c.now;
        EXPECT_EQ(isYesToday(at(c.date)), c.yesterday) << c.date << " at " << c.now;
    }
    setNow("2016-06-30 10:00:00");
    // The value is the number of days from the date to now: from 1 July back to 30 June is -1, and
    // from 28 June to 30 June is 2.
    EXPECT_TRUE(calWithValue(at("2016-07-01 08:00:00"), -1));
    EXPECT_TRUE(calWithValue(at("2016-06-28 08:00:00"), 2));
}

TEST_F(NSDateExtendTest, ThisYearAndMidnight) {
    setNow("2016-01-01 00:00:00");
    EXPECT_TRUE(isThisYear(at("2016-12-31 23:59:59")));
    EXPECT_FALSE(isThisYear(at("2015-12-31 23:59:59")));
    EXPECT_EQ(ymdDate(at("2016-06-18 09:05:07")), std::optional<double>(at("2016-06-18 00:00:00")));
}

struct DifferenceCase {
    unsigned units;
    std::string from;
    std::string to;
    DateComponents expected;
};

TEST_F(NSDateExtendTest, DifferencesLargestUnitFirst) {
    const unsigned all = CalendarUnitYear | CalendarUnitMonth | CalendarUnitDay | CalendarUnitHour |
                         CalendarUnitMinute | CalendarUnitSecond;
    // Larger units are taken first and month ends are clamped. 31 January plus one month is 29
    // February, one more day is 1 March, and 1:30:05 is left. With days alone the same span is 30.
    // A unit that isn't requested stays 0 and its amount passes to smaller requested ones, so 2 h
    // 30 min becomes 150 minutes; the odd 59 seconds are dropped.
    const std::vector<DifferenceCase> cases = {
        {all, "2016-01-31 10:00:00", "2016-03-01 11:30:05", {0, 1, 1, 1, 30, 5}},
        {CalendarUnitDay, "2016-01-31 10:00:00", "2016-03-01 11:30:05", {0, 0, 30, 0, 0, 0}},
        {CalendarUnitDay | CalendarUnitHour,
         "2016-06-18 10:00:00",
         "2016-06-20 09:00:00",
         {0, 0, 1, 23, 0, 0}},
        {CalendarUnitMinute, "2016-06-18 10:00:00", "2016-06-18 12:30:59", {0, 0, 0, 0, 150, 0}},
        {all, "2012-02-29 00:00:00", "2016-02-28 23:59:59", {3, 11, 30, 23, 59, 59}},
        {CalendarUnitYear | CalendarUnitMonth,
         "2015-06-18 10:00:00",
         "2016-06-18 10:00:00",
         {1, 0, 0, 0, 0, 0}},
        {all, "2016-03-01 11:30:05", "2016-01-31 10:00:00", {0, -1, -1, -1, -30, -5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateComponents(c.units, at(c.from), at(c.to)), c.expected) << c.from << " -> " << c.to;
    }
}

}  // namespace
