/*
 * Keeps two labels in step with the refresh state: one with the title registered for that state,
 * one with the time of the last refresh. prepare() creates the labels and the default titles, and
 * each real state change rewrites both texts. The time text is built relative to the current day
 * and year, so it is computed afresh on each change rather than kept.
 */
#include "platform/ui/refresh/RefreshStateHeader.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/text/Label.h"

namespace ui {
namespace {

std::shared_ptr<Label> makeLabel() {
    auto label = std::make_shared<Label>();
    label->setFont(Font::boldSystem(RefreshStateHeader::kLabelFontSize));
    label->setTextColor(Color::rgb255(90, 90, 90));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    label->setOpaque(false);
    label->setAutoresizingMask(View::FlexibleWidth);
    return label;
}

}  // namespace

void RefreshStateHeader::prepare() {
    RefreshHeader::prepare();
    stateLabel_ = makeLabel();
    addSubview(stateLabel_);
    lastUpdatedTimeLabel_ = makeLabel();
    addSubview(lastUpdatedTimeLabel_);
    // The other two states get no title here, so titleFor() returns an empty string for them
    // unless one is set.
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
    lastUpdatedTimeLabel_->setText(lastUpdatedText(lastUpdatedTime()));
}

void RefreshStateHeader::setTitle(const std::string& title, RefreshState forState) {
    titles_[forState] = title;
    // Updates the label at once when the title belongs to the current state; other titles wait for
    // their state. The label check lets titles be set before prepare() has made the labels.
    if (stateLabel_ && state() == forState) stateLabel_->setText(title);
}

std::string RefreshStateHeader::titleFor(RefreshState forState) const {
    const auto it = titles_.find(forState);
    return it == titles_.end() ? std::string() : it->second;
}

std::string RefreshStateHeader::lastUpdatedText(std::optional<double> epochSeconds) {
    if (!epochSeconds) return "最后更新：无记录";
    const auto zone = core::TimeZone::defaultZone();
    const double now = core::RunLoop::main().epochSeconds();
    const bool today = core::DateFormatter::format(*epochSeconds, "yyyyMMdd", zone) ==
                       core::DateFormatter::format(now, "yyyyMMdd", zone);
    const bool thisYear = core::DateFormatter::format(*epochSeconds, "yyyy", zone) ==
                          core::DateFormatter::format(now, "yyyy", zone);
    // The day comparison includes the year, so the same day a year ago is not today. Calendar
    // fields decide, not elapsed time: a refresh at 23:59 on New Year's Eve, shown two minutes
    // later, gets the full form with the year. The leading space in the first pattern parts the
    // time from the word for today.
    const char* pattern = today ? " HH:mm" : thisYear ? "MM-dd HH:mm" : "yyyy-MM-dd HH:mm";
    return std::string("最后更新：") + (today ? "今天" : "") +
           core::DateFormatter::format(*epochSeconds, pattern, zone);
}

void RefreshStateHeader::placeSubviews() {
    RefreshHeader::placeSubviews();
    const Rect b = bounds();
    // A hidden state label leaves both frames as they were.
    if (stateLabel_->isHidden()) return;
    if (lastUpdatedTimeLabel_->isHidden()) {
        stateLabel_->setFrame(Rect(0, 0, b.width(), b.height()));
    } else {
        const double half = b.height() * 0.5;
        stateLabel_->setFrame(Rect(0, 0, b.width(), half));
        lastUpdatedTimeLabel_->setFrame(Rect(0, half, b.width(), b.height() - half));
    }
}

void RefreshStateHeader::setState(RefreshState newState) {
    if (newState == state()) return;
    // The parent stores the finish time when a refresh ends, so it has to run before the time text
    // below is read.
    RefreshHeader::setState(newState);
    stateLabel_->setText(titleFor(newState));
    lastUpdatedTimeLabel_->setText(lastUpdatedText(lastUpdatedTime()));
}

}  // namespace ui
