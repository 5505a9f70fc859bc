#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPPickerView.h"

// The time picker of orders delivered or served at the door: a wheel of days and a wheel of time ranges of
// `interval_time` minutes inside the shop's daily hours, no earlier than its lead time from now. Everything
// is China Standard Time, like the shop's hours, and now is the server's time. "确定" reports the chosen
// range; a shop without any range shows "该店铺不在服务时间内" and reports nothing.
class ZOPToHomePickerView : public ZOPPickerView {
  public:
    static constexpr const char* kNoServiceText = "该店铺不在服务时间内";
    static constexpr std::int64_t kDefaultInterval = 10;

    // One range of a day: "HH:mm~HH:mm" and its moments.
    struct Slot {
        std::string title;
        double beginDate = 0;
        double endDate = 0;
    };
    // One day ("今天", "明天" or "MM月dd日") with its ranges, never empty.
    struct Day {
        std::string title;
        std::vector<Slot> hours;
    };

    ZOPToHomePickerView();

    std::int64_t interval_time() const { return interval_time_; }
    void setInterval_time(std::int64_t minutes) { interval_time_ = minutes; }

    // The day list, built on the first call (set every input before); it raises delivery_days when the
    // first day has no range.
    std::vector<Day>& pickerData();
    void setPickerData(std::vector<Day> days) { pickerData_ = std::move(days); }

    // The ranges of the day starting at `midnight`: from the opening, or from the given clock time (its
    // minutes rounded up to ten) to the closing.
    std::vector<Slot> hoursFromDate(double midnight) const;
    std::vector<Slot> hoursFromDate(double midnight, std::int64_t iStart, std::int64_t jStart) const;

    void doneClick() override;

    std::int64_t numberOfComponentsInPickerView(ui::PickerView& picker) override;
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView& picker, std::int64_t component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView& picker,
                                                      std::int64_t component) override;
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView& picker, std::int64_t row,
                                                     std::int64_t component) override;
    void pickerViewDidSelectRow(ui::PickerView& picker, std::int64_t row, std::int64_t component) override;

  private:
    void buildPickerData();
    const Day* selectedDay();

    std::int64_t interval_time_ = kDefaultInterval;
    std::optional<std::vector<Day>> pickerData_;
};
