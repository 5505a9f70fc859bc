#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class RQActionOnCalendar;
class ZOPFBIPriceTipViewDelegate;
class ZOPTeam;

// A two-row badge for one flash-sale item: the price over the struck-through market price, and below it a
// chip whose text and colour follow the item's sale state. By its style the chip is inert, asks the delegate
// to add the item, or sets and clears a calendar reminder for the sale's start.
//
// Styles: 0 on sale (restricted items "立即抢购", others "加入购物车"), 1 "即将开始", 2 "来晚了", 3 "已售完",
// any other value the reminder ("提醒我" / "取消提醒"). The style is kept as the view's tag.
class ZOPFBIPriceTipView : public ui::View {
  public:
    static constexpr const char* kSoldOutText = "已售完";
    static constexpr const char* kClockImage = "vuz_clock_white";
    static constexpr double kClockSpace = 4.0;
    // The style the chip is refreshed with after a reminder changed.
    static constexpr std::int64_t kReminderStyle = 4;
    // The reminder: its key (by the sale's start), its title and its notes, which link back to the shop.
    static constexpr const char* kReminderKeyFormat = "zopfbiteams_{}";
    static constexpr const char* kReminderTitle = "Quilvane特卖抢购";
    static constexpr const char* kReminderNotesFormat =
        "点击去Quilvane购买 quilvane://vuz?time={}&fromCalendar=1&token={}";

    using CalendarFactory = std::function<std::shared_ptr<RQActionOnCalendar>()>;

    explicit ZOPFBIPriceTipView(const ui::Rect& frame);

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    ZOPFBIPriceTipViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPFBIPriceTipViewDelegate* delegate) { delegate_ = delegate; }
    ui::Label& priceL() const { return *priceL_; }
    JTImageLabel& actionL() const { return *actionL_; }

    // Shows the item in a style; the style becomes the view's tag.
    void setTeam(const std::shared_ptr<ZOPTeam>& team, std::int64_t style);
    // The tap on the view.
    void tipAction();

    // The reminder key of an item: items that start at the same moment share it.
    static std::string reminderKey(const ZOPTeam& team);
    // The colour of a style (for an item whose style 0 depends on its restrictions).
    static ui::Color styleColor(std::int64_t style, const ZOPTeam& team);

    // Tests: where reminders are kept (a new RQActionOnCalendar on the application's calendar by default).
    void setCalendarFactory(CalendarFactory factory) { calendarFactory_ = std::move(factory); }

  private:
    std::shared_ptr<RQActionOnCalendar> calendar() const;
    void showPrice(const ZOPTeam& team, const ui::Color& color);

    std::shared_ptr<ZOPTeam> team_;
    ZOPFBIPriceTipViewDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::Label> priceL_;
    std::shared_ptr<JTImageLabel> actionL_;
    CalendarFactory calendarFactory_;
};
