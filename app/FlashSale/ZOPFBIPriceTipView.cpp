/*
 * Draws one item's price and sale state, and turns a tap into a call to the delegate or a reminder
 * toggle. setTeam stores the item and keeps the style as the tag; tipAction reads both back, so a
 * tap acts on what setTeam was last given. Whether a reminder exists is not stored in the view:
 * setTeam asks the calendar which text to show, and a toggle ends by running setTeam again.
 */
#include "app/FlashSale/ZOPFBIPriceTipView.h"

#include <fmt/format.h>

#include "app/FlashSale/ZOPFBIPriceTipViewDelegate.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/AttributedString.h"

namespace {

// One non-zero field of the three is enough. In style 0 a restricted item gets the red colour and
// the buy-now text, and the badge takes no tap for it.
bool isRestricted(const ZOPTeam& team) {
    return team.presale != 0 || team.taggroup != 0 || team.new_user_only != 0;
}

// A price amount as the item carries it, shortened; empty when the item has none.
std::string amount(const std::string& raw, const std::string& shortened) {
    // Tests the raw value, so an item without a price shows just the currency sign.
    return raw.empty() ? std::string() : shortened;
}

}  // namespace

ZOPFBIPriceTipView::ZOPFBIPriceTipView(const ui::Rect& frame) : ui::View(frame) {
    const double w = frame.width();
    const double h = frame.height();
    setBackgroundColor(ui::Color::white());
    layer().setCornerRadius(3);
    layer().setBorderWidth(1);
    // Cuts the chip's square background to the rounded corners.
    setClipsToBounds(true);
    priceL_ = std::make_shared<ui::Label>(ui::Rect(0, 0, w, h / 2));
    priceL_->setTextAlignment(ui::TextAlignment::Center);
    priceL_->setFont(theme::font(17));
    priceL_->setTextColor(theme::greyText());
    addSubview(priceL_);
    actionL_ = std::make_shared<JTImageLabel>(ui::Rect(0, h / 2, w, h / 2));
    actionL_->textLabel().setFont(theme::font(15));
    actionL_->textLabel().setTextColor(ui::Color::white());
    actionL_->textLabel().setTextAlignment(ui::TextAlignment::Center);
    addSubview(actionL_);
    // The recogniser lives in this view: the view outlives every call.
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](auto&&...) { tipAction(); }));
}

std::string ZOPFBIPriceTipView::reminderKey(const ZOPTeam& team) {
    // A begin_time of 1700000000 gives zopfbiteams_1700000000, so removing the reminder through
    // one item removes it for the others that start then.
    return fmt::format(fmt::runtime(kReminderKeyFormat), team.begin_time);
}

ui::Color ZOPFBIPriceTipView::styleColor(std::int64_t style, const ZOPTeam& team) {
    switch (style) {
        case 0:
            return isRestricted(team) ? theme::red() : theme::priceOrange();
        case 1:
            return theme::saleGreen();
        case 2:
        case 3:
            return theme::disabledGrey();
        default:
            return theme::saleGreen();
    }
}

std::shared_ptr<RQActionOnCalendar> ZOPFBIPriceTipView::calendar() const {
    // Without a factory each call builds a new object, so keep no state on it between calls.
    return calendarFactory_ ? calendarFactory_() : std::make_shared<RQActionOnCalendar>();
}

void ZOPFBIPriceTipView::setTeam(const std::shared_ptr<ZOPTeam>& team, std::int64_t style) {
    team_ = team;
    setTag(style);
    // Off first, so a null team and styles 1 to 3 leave the view untappable; unrestricted style 0
    // and the reminder turn it on again.
    setUserInteractionEnabled(false);
    if (!team) return;
    std::string text;
    std::string image;
    double space = 0;
    switch (style) {
        case 0:
            text = isRestricted(*team) ? texts::buyNow : texts::addToCart;
            setUserInteractionEnabled(!isRestricted(*team));
            break;
        case 1:
            text = texts::startingSoon;
            break;
        case 2:
            text = texts::tooLate;
            break;
        case 3:
            text = kSoldOutText;
            break;
        default:
            text = calendar()->hasSaveEvent(reminderKey(*team)) ? texts::cancelReminder : texts::remindMe;
            image = kClockImage;
            space = kClockSpace;
            setUserInteractionEnabled(true);
            break;
    }
    actionL_->textLabel().setText(text);
    // The empty image and the zero space clear the clock that an earlier reminder style left on
    // the chip.
    actionL_->imageView().setImage(image.empty() ? ui::Image() : ui::Image::named(image));
    actionL_->setSpace(space);
    actionL_->setNeedsLayout();
    actionL_->layoutIfNeeded();
    const ui::Color color = styleColor(style, *team);
    layer().setBorderColor(color);
    actionL_->setBackgroundColor(color);
    showPrice(*team, color);
}

void ZOPFBIPriceTipView::showPrice(const ZOPTeam& team, const ui::Color& color) {
    ui::AttributedString price;
    price.append(ui::AttributedString("¥", {.font = theme::priceFont(10), .color = color}));
    price.append(ui::AttributedString(amount(team.rawTeam_price, team.team_price()),
                                      {.font = theme::priceFont(24), .color = color}));
    price.append(ui::AttributedString(" ", {.font = theme::priceFont(12)}));
    ui::TextAttributes struck{.font = theme::priceFont(10), .color = theme::greyText()};
    struck.strikethrough = true;
    price.append(ui::AttributedString("¥" + amount(team.rawMarket_price, team.market_price()), struck));
    priceL_->setAttributedText(price);
}

void ZOPFBIPriceTipView::tipAction() {
    if (!team_) return;
    const ui::Label& text = actionL_->textLabel();
    // Taken from the text's frame, so the point is in the coordinates of the text's parent, not of
    // this view.
    const ui::Point centre(text.frame().midX(), text.frame().midY());
    // Styles 1 to 3 don't arrive here by tap, because setTeam switched interaction off; past this
    // branch a tap means the reminder.
    if (tag() == 0) {
        if (delegate_) delegate_->priceTipViewBuy(*team_, centre, *actionL_);
        return;
    }
    const std::string key = reminderKey(*team_);
    auto action = calendar();
    if (action->hasSaveEvent(key)) {
        action->removeEventWithKey(key);
    } else {
        // Title, notes and start are set before the save, which is given just the key.
        action->setTitle(kReminderTitle);
        action->setNotes(fmt::format(fmt::runtime(kReminderNotesFormat), team_->begin_time, key));
        action->setStartDate(static_cast<double>(team_->begin_time));
        action->saveEventWithKey(key);
    }
    // Runs later on the main queue and is dropped if the view has gone by then; setTeam asks the
    // calendar again, which switches the text between set and cancel.
    core::MainQueue::async(
        core::guard(weak_from_this(), [this, team = team_] { setTeam(team, kReminderStyle); }));
}
