/*
 * Lays out the sheet and feeds its wheels from a day list that is built on first use and then
 * kept. The selected rows are the shared state: the hours on offer depend on the chosen day and
 * the minutes on the chosen hour, so turning one wheel resets those after it and reloads the
 * picker. The done action closes the sheet first, then looks up the slot under the selected rows
 * and hands its time to the delegate. Inputs changed once the list is built no longer alter its
 * slots.
 */
#include "app/Foundation/Widgets/ZOPPickerView.h"

#include <charconv>
#include <tuple>
#include <utility>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Widgets/ZOPPickerDays.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kHalfHourLeadHint = "至少提前30分钟预约";
constexpr const char* kHoursLeadHint = "至少提前{}小时预约";
constexpr const char* kHourTitle = "{}点";
constexpr const char* kMinuteTitle = "{}分";

constexpr double kFontSize = 15.0;
const ui::Rect kCancelFrame{10, 10, 60, 25};
constexpr double kButtonInset = 10.0;
constexpr double kDayWheelShare = 0.4;
constexpr double kTimeWheelShare = 0.3;

constexpr double kHalfHour = 1800.0;
constexpr std::int64_t kStep = 10;

std::string withNumber(const char* pattern, std::int64_t number) {
    std::string text = pattern;
    // The pattern must contain "{}": without it find gives npos and replace throws
    // std::out_of_range.
    text.replace(text.find("{}"), 2, std::to_string(number));
    return text;
}

double screenWidth() {
    return ui::Screen::bounds().width();
}
double screenHeight() {
    return ui::Screen::bounds().height();
}

// "HH:mm" as hour and minute.
std::pair<std::int64_t, std::int64_t> hourAndMinute(const std::string& clock) {
    // The zeros stay wherever no number can be read, since from_chars reports a failure without
    // throwing or changing the value. "08:30" gives 8 and 30; without a colon the whole text is
    // tried as the hour and the minute stays 0.
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    const auto colon = clock.find(':');
    const char* begin = clock.data();
    const char* end = begin + clock.size();
    std::from_chars(begin, colon == std::string::npos ? end : begin + colon, hour);
    if (colon != std::string::npos) std::from_chars(begin + colon + 1, end, minute);
    return {hour, minute};
}

std::shared_ptr<ui::Button> barButton(const std::string& title, ui::ContentHorizontalAlignment alignment) {
    auto button = std::make_shared<ui::Button>(kCancelFrame);
    button->setTitle(title);
    button->setContentHorizontalAlignment(alignment);
    button->titleLabel().setFont(theme::font(kFontSize));
    button->setTitleColor(theme::darkText());
    return button;
}

}  // namespace

ZOPPickerView::ZOPPickerView() {
    const ui::Window* window = ui::Window::keyWindow();
    // Without a key window the screen's bounds stand in, so the layout below still has a size to
    // work from.
    setFrame(window != nullptr ? window->bounds() : ui::Screen::bounds());
    setBackgroundColor(ui::Color::clear());
    // Read as a dialog by what it asks for, as the focus comes to its wheels.
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
    ui::setAccessibilityLabel(*this, texts::chooseVisitTime);
    const double w = screenWidth();

    // The sheet is laid out from the bottom up: the wheels sit on the lower edge, the bar takes
    // its place from their top and the cover from the bar's top, so this order matters.
    pickerView_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, height(*this) - kPickerHeight, w, kPickerHeight));
    pickerView_->setBackgroundColor(theme::pickerGrey());
    pickerView_->setDelegate(this);
    pickerView_->setDataSource(this);
    addSubview(pickerView_);

    barView_ = std::make_shared<ui::View>(ui::Rect(0, top(*pickerView_) - kBarHeight, w, kBarHeight));
    barView_->setBackgroundColor(ui::Color::white());
    barView_->addSubview(lineWithWidth(w, theme::barYellow()));
    addSubview(barView_);

    cancelButton_ = barButton(texts::cancel, ui::ContentHorizontalAlignment::Left);
    cancelButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { remove(); });
    barView_->addSubview(cancelButton_);

    doneButton_ = barButton(texts::ok, ui::ContentHorizontalAlignment::Right);
    // The button starts out with the cancel button's frame and is moved to the right edge here,
    // which has to happen before the hint is measured.
    setRight(*doneButton_, width(*this) - kButtonInset);
    doneButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { doneClick(); });
    barView_->addSubview(doneButton_);

    // The hint fills the gap between the two buttons, so both must already be in place.
    const double hintLeft = right(*cancelButton_);
    centerSpaceLabel_ = rq_labelWithFrame(
        ui::Rect(hintLeft, top(*cancelButton_), left(*doneButton_) - hintLeft, height(*cancelButton_)),
        theme::font(kFontSize), theme::darkText(), 1);
    // Matches the initial lead of 0 hours; setDelivery_hours replaces it.
    centerSpaceLabel_->setText(kHalfHourLeadHint);
    barView_->addSubview(centerSpaceLabel_);

    // A clear view over everything above the bar, there to catch the taps that dismiss the sheet.
    coverView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, top(*barView_)));
    coverView_->setBackgroundColor(ui::Color::clear());
    coverView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) remove();
        }));
    addSubview(coverView_);
}

ZOPPickerView::~ZOPPickerView() = default;

void ZOPPickerView::show() {
    // Placed below the screen before it joins the window, so that the slide starts out of sight.
    setTop(*this, screenHeight());
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    ui::ViewAnimation::animate(kSlideDuration, [this] { setBottom(*this, screenHeight()); });
}

void ZOPPickerView::remove() {
    // The completion holds this reference, which keeps the sheet alive until the slide has ended
    // and it has left its superview.
    auto self = sharedFromThis();
    ui::ViewAnimation::animate(
        kSlideDuration, [this] { setTop(*this, screenHeight()); },
        [self](bool) { self->removeFromSuperview(); });
}

void ZOPPickerView::doneClick() {
    // Comes before the checks, so the sheet closes even when there is no delegate or no slot to
    // report.
    remove();
    const auto delegate = delegete_.lock();
    if (!delegate || commonetSelectRows_.empty() || datasource().empty()) return;
    const Hour* hour = selectedHour();
    // With fewer than three wheels the hour's first slot is taken.
    const auto minute = commonetSelectRows_.size() > 2 ? commonetSelectRows_[2] : 0;
    // A row can lie outside the list, as callers may set the rows freely; then nothing is
    // reported.
    if (hour == nullptr || minute < 0 || minute >= static_cast<std::int64_t>(hour->minutes.size())) return;
    delegate->pickerViewDone(hour->minutes[static_cast<std::size_t>(minute)].time);
}

void ZOPPickerView::setDelivery_hours(std::int64_t hours) {
    delivery_hours_ = hours;
    // Any value below 1 shows the 30-minute hint; 2 puts "2" into the hours pattern.
    centerSpaceLabel_->setText(hours < 1 ? std::string(kHalfHourLeadHint)
                                         : withNumber(kHoursLeadHint, hours));
}

std::vector<ZOPPickerView::Day>& ZOPPickerView::datasource() {
    // A list given through setDatasource counts as built, even an empty one, and keeps this from
    // running.
    if (!datasource_) buildDatasource();
    return *datasource_;
}

void ZOPPickerView::takeWindowFromSaleTimes() {
    std::tie(beginHour_, beginMinute_) = hourAndMinute(LWDateUtil::dateStringHMWithSeconds(sale_time_begin_));
    std::tie(endHour_, endMinute_) = hourAndMinute(LWDateUtil::dateStringHMWithSeconds(sale_time_end_));
}

void ZOPPickerView::buildDatasource() {
    // A beginning of 0 means unset: the hour and minute fields then stand, and the end moment is
    // ignored as well.
    if (sale_time_begin_ != 0) takeWindowFromSaleTimes();
    // The count of days goes in by reference, so delivery_days_ itself grows by one when the first
    // day is skipped.
    datasource_ = ZOPPickerDays::build<Day>(
        core::RunLoop::main().epochSeconds(), leadSeconds(), beginHour_ * 60 + beginMinute_,
        endHour_ * 60 + endMinute_, delivery_days_,
        [this](double midnight, auto... start) { return hoursFromDate(midnight, start...); });
}

double ZOPPickerView::leadSeconds() const {
    return delivery_hours_ != 0 ? static_cast<double>(delivery_hours_) * 3600.0 : kHalfHour;
}

std::vector<ZOPPickerView::Hour> ZOPPickerView::hoursFromDate(double midnight) const {
    return hoursFromDate(midnight, beginHour_, beginMinute_);
}

std::vector<ZOPPickerView::Hour> ZOPPickerView::hoursFromDate(double midnight, std::int64_t iStart,
                                                              std::int64_t jStart) const {
    std::vector<Hour> hours;
    // A start after the closing hour leaves no slots, and the empty list makes the caller drop the
    // day.
    if (endHour_ < iStart) return hours;
    // Rounds up to the next step: 34 becomes 40 and 30 stays. 55 becomes 60, which gives the start
    // hour no slots, so the list goes on from the next hour at minute 0.
    if (jStart % kStep != 0) jStart += kStep - jStart % kStep;
    for (std::int64_t h = iStart; h <= endHour_; ++h) {
        Hour hour;
        hour.title = withNumber(kHourTitle, h);
        // The closing time itself is not offered: with 20:00 the bound for hour 20 is 0 and the
        // last slot is 19:50, with 20:30 it is 20:20.
        const std::int64_t bound = h == endHour_ ? endMinute_ : 60;
        for (std::int64_t m = h == iStart ? jStart : 0; m < bound; m += kStep) {
            // Counted in seconds from the day's midnight: 10:40 is 640 minutes, so 38400 seconds
            // are added.
            hour.minutes.push_back(
                {withNumber(kMinuteTitle, m), midnight + static_cast<double>((h * 60 + m) * 60)});
        }
        // An hour without slots is left out, so the minute wheel is not left empty beside it.
        if (!hour.minutes.empty()) hours.push_back(std::move(hour));
    }
    return hours;
}

const ZOPPickerView::Day* ZOPPickerView::selectedDay() {
    // Without any selected rows the first day counts as chosen; an empty day list gives null.
    return ZOPPickerDays::at(datasource(), commonetSelectRows_.empty() ? 0 : commonetSelectRows_[0]);
}

const ZOPPickerView::Hour* ZOPPickerView::selectedHour() {
    const Day* day = selectedDay();
    if (day == nullptr) return nullptr;
    return ZOPPickerDays::at(day->hours, commonetSelectRows_.size() > 1 ? commonetSelectRows_[1] : 0);
}

std::int64_t ZOPPickerView::numberOfComponentsInPickerView(ui::PickerView&) {
    // The size of the row list decides how many wheels there are, so replacing that list changes
    // the picker's shape.
    return static_cast<std::int64_t>(commonetSelectRows_.size());
}

std::int64_t ZOPPickerView::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t component) {
    if (component == 0) return static_cast<std::int64_t>(datasource().size());
    if (component == 1) {
        // The count follows the day now selected, so the picker has to be reloaded whenever that
        // changes.
        const Day* day = selectedDay();
        return day != nullptr ? static_cast<std::int64_t>(day->hours.size()) : 0;
    }
    if (component == 2) {
        const Hour* hour = selectedHour();
        return hour != nullptr ? static_cast<std::int64_t>(hour->minutes.size()) : 0;
    }
    return 0;
}

std::optional<double> ZOPPickerView::pickerViewWidthForComponent(ui::PickerView&, std::int64_t component) {
    // The shares 0.4, 0.3 and 0.3 fill the screen's width with three wheels.
    return screenWidth() * (component == 0 ? kDayWheelShare : kTimeWheelShare);
}

std::optional<std::string> ZOPPickerView::pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                                std::int64_t component) {
    // Checked before the cast, which would turn a negative row into a huge index.
    if (row < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    if (component == 0) {
        const auto& days = datasource();
        if (index < days.size()) return days[index].title;
    } else if (component == 1) {
        const Day* day = selectedDay();
        if (day != nullptr && index < day->hours.size()) return day->hours[index].title;
    } else if (component == 2) {
        const Hour* hour = selectedHour();
        if (hour != nullptr && index < hour->minutes.size()) return hour->minutes[index].title;
    }
    return std::nullopt;
}

void ZOPPickerView::pickerViewDidSelectRow(ui::PickerView& picker, std::int64_t row, std::int64_t component) {
    if (component < 0 || component >= static_cast<std::int64_t>(commonetSelectRows_.size())) return;
    commonetSelectRows_[static_cast<std::size_t>(component)] = row;
    // The wheels to the right go back to their first row, as their old rows may not exist in the
    // new lists: rows 0, 3, 2 become 1, 0, 0 when the day wheel moves to row 1.
    for (auto c = static_cast<std::size_t>(component) + 1; c < commonetSelectRows_.size(); ++c) {
        commonetSelectRows_[c] = 0;
    }
    // Reloaded only after the rows are stored, because the row counts and titles are read from
    // them; the wheels are then turned to match.
    picker.reloadAllComponents();
    for (std::size_t c = 0; c < commonetSelectRows_.size(); ++c) {
        picker.selectRow(commonetSelectRows_[c], static_cast<std::int64_t>(c), true);
    }
}

bool ZOPPickerView::accessibilityPerformEscape() {
    remove();
    return true;
}

bool ZOPPickerView::pickerViewShouldReturn(ui::PickerView&) {
    doneClick();
    return true;
}
