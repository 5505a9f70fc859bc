#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

// The bottom sheet for booking a delivery or visit time: three wheels (day, hour, minute in 10-minute steps)
// that offer only the times inside a daily opening window, no earlier than a lead time from now, over a few
// days. "确定" closes the sheet and tells the delegate the chosen slot. Days, opening times and slots are
// China Standard Time (GMT+8), like every time the server gives, whatever the device's zone.
//
// Set the inputs before show(): the day list is built once, when the wheels first ask for their rows.
// Subclasses keep the sheet, its inputs, show/remove and the hint, and may replace the wheels' data and the
// done action.
class ZOPPickerView : public ui::View, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
  public:
    // One offered slot: its title ("40分") and its time (seconds since 1970).
    struct Minute {
        std::string title;
        double time = 0;
    };
    // One hour of a day ("10点") with its slots, never empty.
    struct Hour {
        std::string title;
        std::vector<Minute> minutes;
    };
    // One offered day ("今天", "明天" or "MM月dd日") with its hours, never empty.
    struct Day {
        std::string title;
        std::vector<Hour> hours;
    };

    static constexpr double kPickerHeight = 216.0;
    static constexpr double kBarHeight = 45.0;
    static constexpr double kSlideDuration = 0.5;

    // Covers the key window, with the defaults: 8:00 to 20:00, two days, 30 minutes' lead.
    ZOPPickerView();
    ~ZOPPickerView() override;

    // Puts the sheet on the key window and slides it up from below the screen.
    void show();
    // Slides the sheet down and takes it off the window ("取消", or a tap above the bar).
    void remove();
    // The escape gesture (Escape on the desktop) closes it as "取消" does.
    bool accessibilityPerformEscape() override;
    // "确定": closes the sheet and tells the delegate the selected slot, when there is one.
    virtual void doneClick();

    std::weak_ptr<ZOPPickerViewDelegate> delegete() const { return delegete_; }
    void setDelegete(std::weak_ptr<ZOPPickerViewDelegate> delegate) { delegete_ = std::move(delegate); }
    // Lead time in whole hours; 0 means 30 minutes. Also sets the hint.
    std::int64_t delivery_hours() const { return delivery_hours_; }
    void setDelivery_hours(std::int64_t hours);
    // Days considered, counting the first; the day list raises it by one when it skips the first day.
    std::int64_t delivery_days() const { return delivery_days_; }
    void setDelivery_days(std::int64_t days) { delivery_days_ = days; }
    // Opening and closing moments (seconds since 1970); when the beginning is set, the daily window is their
    // clock times.
    std::int64_t sale_time_begin() const { return sale_time_begin_; }
    void setSale_time_begin(std::int64_t seconds) { sale_time_begin_ = seconds; }
    std::int64_t sale_time_end() const { return sale_time_end_; }
    void setSale_time_end(std::int64_t seconds) { sale_time_end_ = seconds; }
    std::int64_t beginHour() const { return beginHour_; }
    void setBeginHour(std::int64_t hour) { beginHour_ = hour; }
    std::int64_t beginMinute() const { return beginMinute_; }
    void setBeginMinute(std::int64_t minute) { beginMinute_ = minute; }
    std::int64_t endHour() const { return endHour_; }
    void setEndHour(std::int64_t hour) { endHour_ = hour; }
    std::int64_t endMinute() const { return endMinute_; }
    void setEndMinute(std::int64_t minute) { endMinute_ = minute; }

    ui::PickerView& pickerView() const { return *pickerView_; }
    ui::Label& centerSpaceLabel() const { return *centerSpaceLabel_; }
    ui::Button& cancelButton() const { return *cancelButton_; }
    ui::Button& doneButton() const { return *doneButton_; }
    ui::View& barView() const { return *barView_; }
    ui::View& coverView() const { return *coverView_; }

    // The day list, built on the first call from the inputs and the clock of that moment.
    std::vector<Day>& datasource();
    void setDatasource(std::vector<Day> days) { datasource_ = std::move(days); }
    // The selected row of each wheel; its size is the number of wheels.
    std::vector<std::int64_t>& commonetSelectRows() { return commonetSelectRows_; }
    void setCommonetSelectRows(std::vector<std::int64_t> rows) { commonetSelectRows_ = std::move(rows); }

    // The slots of the day that starts at `midnight`, over the whole window.
    std::vector<Hour> hoursFromDate(double midnight) const;
    // The slots of that day from the start hour and minute (rounded up to ten minutes) to the closing time.
    std::vector<Hour> hoursFromDate(double midnight, std::int64_t iStart, std::int64_t jStart) const;

    // The wheels.
    std::int64_t numberOfComponentsInPickerView(ui::PickerView& picker) override;
    std::int64_t pickerViewNumberOfRowsInComponent(ui::PickerView& picker, std::int64_t component) override;
    std::optional<double> pickerViewWidthForComponent(ui::PickerView& picker,
                                                      std::int64_t component) override;
    std::optional<std::string> pickerViewTitleForRow(ui::PickerView& picker, std::int64_t row,
                                                     std::int64_t component) override;
    void pickerViewDidSelectRow(ui::PickerView& picker, std::int64_t row, std::int64_t component) override;
    // Return on a wheel takes the slot the wheels rest on, as "确定" does.
    bool pickerViewShouldReturn(ui::PickerView& picker) override;

  protected:
    // The daily window from the clock times of sale_time_begin and sale_time_end.
    void takeWindowFromSaleTimes();
    // The lead before the earliest time: delivery_hours, or 30 minutes.
    double leadSeconds() const;

  private:
    void buildDatasource();
    // The entries under the current selection; null past the end of the list.
    const Day* selectedDay();
    const Hour* selectedHour();

    std::weak_ptr<ZOPPickerViewDelegate> delegete_;
    std::int64_t delivery_hours_ = 0;
    std::int64_t delivery_days_ = 2;
    std::int64_t sale_time_begin_ = 0;
    std::int64_t sale_time_end_ = 0;
    std::int64_t beginHour_ = 8;
    std::int64_t beginMinute_ = 0;
    std::int64_t endHour_ = 20;
    std::int64_t endMinute_ = 0;
    std::optional<std::vector<Day>> datasource_;
    std::vector<std::int64_t> commonetSelectRows_{0, 0, 0};
    std::shared_ptr<ui::PickerView> pickerView_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::Button> doneButton_;
    std::shared_ptr<ui::Label> centerSpaceLabel_;
    std::shared_ptr<ui::View> coverView_;
};
