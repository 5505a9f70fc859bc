// The to-home time picker: ranges from the shop's hours, lead time and days on the server's clock, the same
// in every device zone.
#include "app/Checkout/ZOPToHomePickerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/LWDateUtil.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// A moment given as China Standard Time, "yyyy-MM-dd HH:mm".
std::int64_t china(const std::string& text) {
    return static_cast<std::int64_t>(LWDateUtil::dateWithString(text, "yyyy-MM-dd HH:mm").value());
}

struct Recorder : ZOPPickerViewDelegate {
    void pickerViewDoneWithBeginDate(double begin, double end) override { ranges.emplace_back(begin, end); }
    std::vector<std::pair<double, double>> ranges;
};

struct Shop {
    std::int64_t days = 2;
    std::string opens = "09:00";  // "" leaves sale_time_begin at 0
    std::string closes = "21:00";
    std::int64_t leadHours = 0;
    std::int64_t interval = 30;
};

// Each day as "<title> <first range> .. <last range> (<number of ranges>)".
std::vector<std::string> summary(const std::vector<ZOPToHomePickerView::Day>& days) {
    std::vector<std::string> out;
    for (const auto& day : days) {
        out.push_back(day.title + " " + day.hours.front().title + " .. " + day.hours.back().title + " (" +
                      std::to_string(day.hours.size()) + ")");
    }
    return out;
}

class ToHomePicker : public ::testing::Test {
  protected:
    ~ToHomePicker() override {
        core::TimeZone::setDeviceForTesting(std::nullopt);
        ZOPSettings::sharedInstance().setServerTime(0);
    }
    std::shared_ptr<ZOPToHomePickerView> picker(const std::string& now, const Shop& shop) {
        core::RunLoop::main().setEpochSeconds(static_cast<double>(china(now)));
        auto sheet = std::make_shared<ZOPToHomePickerView>();
        sheet->setDelivery_days(shop.days);
        if (!shop.opens.empty()) {
            sheet->setSale_time_begin(china("2015-01-01 " + shop.opens));
            sheet->setSale_time_end(china("2015-01-01 " + shop.closes));
        } else {
            sheet->setSale_time_end(china("2015-01-01 " + shop.closes));
        }
        sheet->setDelivery_hours(shop.leadHours);
        sheet->setInterval_time(shop.interval);
        sheet->setDelegete(recorder);
        return sheet;
    }
    qvtest::ScreenStage stage;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ToHomePicker, RangesFollowHoursLeadAndDaysInEveryDeviceZone) {
    struct Case {
        const char* name;
        const char* now;
        Shop shop;
        std::vector<std::string> days;
    };
    const std::vector<Case> cases = {
        {"lead 0, earliest 09:41",
         "2026-03-05 09:11",
         {},
         {"今天 09:50~10:20 .. 20:20~20:50 (22)", "明天 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"earliest before opening",
         "2026-03-05 06:40",
         {},
         {"今天 09:00~09:30 .. 20:30~21:00 (24)", "明天 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"at closing: today left out, one day more",
         "2026-03-05 20:30",
         {},
         {"03月06日 09:00~09:30 .. 20:30~21:00 (24)", "03月07日 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"too close to closing for one range",
         "2026-03-05 20:05",
         {},
         {"03月06日 09:00~09:30 .. 20:30~21:00 (24)", "03月07日 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"a lead into tomorrow",
         "2026-03-05 20:00",
         {2, "09:00", "21:00", 2, 30},
         {"03月06日 09:00~09:30 .. 20:30~21:00 (24)", "03月07日 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"three days are dated",
         "2026-03-05 09:11",
         {3, "09:00", "21:00", 0, 30},
         {"03月05日 09:50~10:20 .. 20:20~20:50 (22)", "03月06日 09:00~09:30 .. 20:30~21:00 (24)",
          "03月07日 09:00~09:30 .. 20:30~21:00 (24)"}},
        {"hour-long ranges",
         "2026-03-05 21:30",
         {2, "08:00", "20:00", 0, 60},
         {"03月06日 08:00~09:00 .. 19:00~20:00 (12)", "03月07日 08:00~09:00 .. 19:00~20:00 (12)"}},
        {"no opening time keeps 08:00 to 20:00",
         "2026-03-05 21:30",
         {2, "", "23:00", 0, 60},
         {"03月06日 08:00~09:00 .. 19:00~20:00 (12)", "03月07日 08:00~09:00 .. 19:00~20:00 (12)"}},
    };
    for (const auto& zone :
         {core::TimeZone::gmt8(), core::TimeZone::fixed(0), core::TimeZone::fixed(-5 * 3600)}) {
        core::TimeZone::setDeviceForTesting(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in zone " + std::to_string(zone.secondsFromGMT(0)));
            auto sheet = picker(c.now, c.shop);
            EXPECT_EQ(summary(sheet->pickerData()), c.days);
        }
    }
}

TEST_F(ToHomePicker, TheServerOffsetMovesTheFirstRange) {
    for (const auto& [offset, first] : std::vector<std::pair<std::int64_t, std::string>>{
             {600, "10:00~10:30"}, {0, "09:50~10:20"}, {-600, "09:40~10:10"}}) {
        ZOPSettings::sharedInstance().setServerTime(offset);
        auto sheet = picker("2026-03-05 09:11", {});
        EXPECT_EQ(sheet->pickerData().front().hours.front().title, first) << offset;
    }
}

TEST_F(ToHomePicker, LeadHintAndDoneReportTheChosenRange) {
    auto sheet = picker("2026-03-05 09:11", {2, "09:00", "21:00", 2, 30});
    EXPECT_EQ(sheet->centerSpaceLabel().text(), "至少提前2小时预约");
    sheet->setDelivery_hours(0);
    EXPECT_EQ(sheet->centerSpaceLabel().text(), "至少提前30分钟预约");
    sheet->show();
    stage.settle(1.0);
    sheet->pickerViewDidSelectRow(sheet->pickerView(), 1, 0);
    sheet->pickerViewDidSelectRow(sheet->pickerView(), 2, 1);
    sheet->doneClick();
    stage.settle(1.0);
    ASSERT_EQ(recorder->ranges.size(), 1u);
    EXPECT_EQ(recorder->ranges[0].first, china("2026-03-06 10:00"));
    EXPECT_EQ(recorder->ranges[0].second, china("2026-03-06 10:30"));
}

TEST_F(ToHomePicker, AShopOutOfServiceOffersNothingAndReportsNothing) {
    auto sheet = picker("2026-03-05 09:11", {2, "09:00", "09:20", 0, 30});
    sheet->show();
    stage.settle(1.0);
    EXPECT_TRUE(sheet->pickerData().empty());
    EXPECT_EQ(sheet->centerSpaceLabel().text(), "该店铺不在服务时间内");
    EXPECT_EQ(sheet->pickerViewNumberOfRowsInComponent(sheet->pickerView(), 1), 0);
    sheet->doneClick();
    stage.settle(1.0);
    EXPECT_TRUE(recorder->ranges.empty());
}

}  // namespace
