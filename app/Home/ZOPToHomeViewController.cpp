/*
 * Shows a column: its sale item as the table's header, a reminder bar while that sale has not
 * begun, and the paged shops as rows. loadData lets one request run at a time and answered spreads
 * the result: page 0 replaces the item, header and bar are rebuilt, and pages_ takes the shops or
 * the error. Whether the sale has begun is worked out only during such a rebuild, so the header
 * and bar stay as they are between answers. Taps on the header and on goods tiles meet in
 * showTeam, while the bar's button adds or removes a calendar event.
 */
#include "app/Home/ZOPToHomeViewController.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPPartnerCell.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Shared/ZOPTeamTile.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/PercentEncoding.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kStateWidth = 70;
constexpr double kStateHeight = 26;
constexpr double kTipWidth = 76;
constexpr double kTipHeight = 28;
constexpr double kTipGap = 6;

ui::Color stateColor(bool begun) {
    return begun ? theme::yellow() : theme::saleGreen();
}

// A price as the item carries it; empty when the item has none.
std::string shownPrice(const std::string& raw, const std::string& shortened) {
    // The raw text decides, because the shortened form of a missing price need not be empty
    // itself.
    return raw.empty() ? std::string() : shortened;
}

ui::AttributedString salePrice(const ZOPTeam& team) {
    const ui::Color orange = theme::priceOrange();
    ui::AttributedString text(ZOPToHomeViewController::kSalePriceText,
                              {.font = theme::font(12), .color = theme::darkText()});
    text.append(ui::AttributedString(texts::yuan, {.font = theme::priceFont(12), .color = orange}));
    // The trailing space keeps the sale price apart from the struck market price that follows.
    text.append(ui::AttributedString(shownPrice(team.rawTeam_price, team.team_price()) + " ",
                                     {.font = theme::priceFont(24), .color = orange}));
    ui::TextAttributes struck{.font = theme::priceFont(12), .color = theme::greyText()};
    struck.strikethrough = true;
    text.append(ui::AttributedString("¥" + shownPrice(team.rawMarket_price, team.market_price()), struck));
    return text;
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color,
                                 const std::string& text) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(theme::font(size));
    made->setTextColor(color);
    made->setText(text);
    return made;
}

}  // namespace

ZOPToHomeViewController::ZOPToHomeViewController() = default;

ZOPToHomeViewController::~ZOPToHomeViewController() = default;

std::shared_ptr<RQActionOnCalendar> ZOPToHomeViewController::calendar() const {
    // Without a factory each call makes a new object, so callers must not expect one call's object
    // to be that of the next. tipBtnTap therefore keeps a single one for its whole run.
    return calendarFactory_ ? calendarFactory_() : std::make_shared<RQActionOnCalendar>();
}

std::string ZOPToHomeViewController::reminderKey(const ZOPTeam& team) {
    // The start time is the only input, so items that begin at the same second share one reminder.
    return fmt::format(fmt::runtime(kReminderKeyFormat), team.begin_time);
}

// The arguments must stay in the order the format expects: start time, key, column, title. A title
// "A&B" goes in as "A%26B".
std::string ZOPToHomeViewController::reminderNotes(const ZOPTeam& team) const {
    // The title is one query value: its "&", "=", "#" and "+" must not start another argument.
    return fmt::format(fmt::runtime(kReminderNotesFormat), team.begin_time, reminderKey(team), column_id_,
                       core::percentEncode(title(), core::UrlCharset::Unreserved));
}

bool ZOPToHomeViewController::hasBegun(const ZOPTeam& team) {
    // Measured against the server's time, and the start second itself counts: with begin_time 1000
    // the sale has begun at 1000 but not at 999.
    return team.begin_time <= ZOPResidentState::serverNow();
}

void ZOPToHomeViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Plain);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    pages_.addRefreshControls(*tableView_, *this);
    view()->addSubview(tableView_);
    // Comes last, because the answer is handed to tableView_ and the loading notice needs the
    // view.
    loadData(0);
}

void ZOPToHomeViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const double height = view()->bounds().height();
    setHeight(*tableView_, height);
    // The bar exists only before the sale begins; it is moved with the view so that it stays on
    // the lower edge.
    if (footView_) setBottom(*footView_, height);
}

// --- Loading ---

void ZOPToHomeViewController::loadData(std::int64_t page) {
    // A call during a running request is dropped, not queued. Only answered clears the flag, so
    // each finished request has to pass through it.
    if (isLoading_) return;
    isLoading_ = true;
    hudPostLoading(*view(), texts::loading);
    request_ = bag().add(ZOPNetAPIManager::sharedManager().v130ColumnWithColumn_id(
        column_id_, page,
        core::guard(weak_from_this(), [this, page](const std::optional<ZOPTohomeCategory>& answer,
                                                   const ZOPNetAPIManager::Error& error) {
            // Cleared before the answer is handled; done afterwards, it would wipe the handle of
            // any request started during that handling.
            request_ = nullptr;
            answered(page, answer, error);
        })));
}

void ZOPToHomeViewController::answered(std::int64_t page, const std::optional<ZOPTohomeCategory>& answer,
                                       const ZOPNetAPIManager::Error& error) {
    isLoading_ = false;
    hudCleanUp(*view());
    // A first page brings the column's item (or none, which keeps what an earlier load showed).
    if (page == 0) miaoshaTeam_ = answer && !answer->entries.empty() ? answer->entries.front() : nullptr;
    // A failed first page gets here with no item, and the method then returns without touching the
    // old header. A later page that succeeds rebuilds both parts, which removes the bar if the
    // sale has begun meanwhile. A failed later page skips this.
    if (page == 0 || answer) setupTableHeaderAndFooter();
    if (!answer) {
        // Without a readable answer the column failed, with the error's text or the placeholder's own.
        pages_.answered(page, std::nullopt, error ? error->message() : std::string(), *tableView_);
        return;
    }
    // Folded before the shops are handed on, because a row's height and tiles depend on `fold`.
    // Shops of earlier pages are not touched and stay as the user left them.
    for (const auto& shop : answer->partners) {
        if (shop) shop->fold = true;
    }
    pages_.answered(page, answer->partners, std::nullopt, *tableView_);
}

// --- Header and reminder bar ---

void ZOPToHomeViewController::setupTableHeaderAndFooter() {
    // Without an item the header and bar of an earlier load stay.
    if (!miaoshaTeam_) return;
    // Read once for both parts, so the header cannot show a running sale while the bar still
    // announces its start.
    const bool begun = hasBegun(*miaoshaTeam_);
    tableView_->setTableHeaderView(makeHeader(*miaoshaTeam_, begun));
    // The old bar goes first; otherwise each rebuild before the sale would lay another bar over
    // the last. The button is dropped with it.
    if (footView_) footView_->removeFromSuperview();
    footView_ = nullptr;
    tipButton_ = nullptr;
    if (!begun) addBar(*miaoshaTeam_);
}

std::shared_ptr<ui::View> ZOPToHomeViewController::makeHeader(const ZOPTeam& team, bool begun) {
    const double w = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(ui::Color::white());
    auto picture = std::make_shared<ui::ImageView>(ui::Rect(12, 12, 114, 114));
    rq_setImageWithURL(*picture, team.image0);
    header->addSubview(picture);
    const double left = right(*picture) + 12;
    // Keeps 12 free on either side of the text: on a width of 375 the picture ends at 126, the
    // text starts at 138 and is 375 - 126 - 24 = 225 wide, ending at 363.
    const double textWidth = w - right(*picture) - 24;
    auto name = label(ui::Rect(left, 15, textWidth, 20), 14, theme::darkText(), team.title);
    header->addSubview(name);
    auto shop = label(ui::Rect(left, bottom(*name) + 4, textWidth, 17), 13, theme::greyText(),
                      team.partner ? team.partner->title : std::string());
    header->addSubview(shop);
    auto price = std::make_shared<ui::Label>(ui::Rect(left, bottom(*shop) + 4, textWidth, 20));
    price->setAttributedText(salePrice(team));
    header->addSubview(price);

    const ui::Color color = stateColor(begun);
    // Two halves of 70 side by side, the state on the left and the button on the right. The box
    // ends level with the picture: 126 - 26 gives a top of 100.
    auto box = std::make_shared<ui::View>(
        ui::Rect(left, bottom(*picture) - kStateHeight, 2 * kStateWidth, kStateHeight));
    box->layer().setBorderWidth(0.5);
    box->layer().setBorderColor(color);
    box->layer().setCornerRadius(2);
    box->setClipsToBounds(true);
    header->addSubview(box);
    auto state = label(ui::Rect(0, 0, kStateWidth, kStateHeight), 12, color,
                       begun ? stringWithCount(kLeftFormat, team.last_number())
                             : LWDateUtil::dateStringKaiQiangWithSeconds(team.begin_time));
    state->setTextAlignment(ui::TextAlignment::Center);
    box->addSubview(state);
    auto buy = std::make_shared<ui::Button>(ui::Rect(kStateWidth, 0, kStateWidth, kStateHeight));
    buy->setBackgroundColor(color);
    buy->titleLabel().setFont(theme::font(13));
    buy->setTitleColor(ui::Color::white());
    buy->setTitle(std::string(begun ? texts::buyNow : texts::startingSoon));
    // The button is only a label in shape; with its own interaction off, a tap on it counts as a
    // tap on the header.
    buy->setUserInteractionEnabled(false);
    box->addSubview(buy);

    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
            // Takes the item current at the time of the tap, not the one the header was built
            // from. After a first page without an item that is null, and showTeam ignores it.
            if (tap.state() == ui::GestureState::Ended) showTeam(miaoshaTeam_, nullptr);
        })));
    return header;
}

void ZOPToHomeViewController::addBar(const ZOPTeam& team) {
    const double w = ui::Screen::bounds().width();
    // Placed by the view's present height; viewDidLayoutSubviews corrects it when that changes.
    footView_ =
        std::make_shared<ui::View>(ui::Rect(0, view()->bounds().height() - kBarHeight, w, kBarHeight));
    footView_->setBackgroundColor(ui::Color::black().withAlpha(0.72));
    view()->addSubview(footView_);
    auto starts =
        label(ui::Rect(), 12, ui::Color::white(),
              stringWithValues(kStartsFormat, {LWDateUtil::dateStringKaiQiangWithSeconds(team.begin_time)}));
    starts->sizeToFit();
    // Centres text, gap and button as one group, which is why the text must be sized first. With a
    // text 118 wide on a width of 375 the group takes 118 + 6 + 76 = 200, so the text starts at
    // 87.5 and the button at 211.5.
    setLeft(*starts, (w - (width(*starts) + kTipGap + kTipWidth)) / 2);
    setTop(*starts, (kBarHeight - height(*starts)) / 2);
    footView_->addSubview(starts);

    tipButton_ = std::make_shared<ui::Button>(
        ui::Rect(right(*starts) + kTipGap, kBarHeight / 2 - kTipHeight / 2, kTipWidth, kTipHeight));
    auto& tip = *tipButton_;
    tip.setBackgroundImage(ui::Image::solid(ui::Color::white()));
    tip.titleLabel().setFont(theme::font(12));
    tip.setTitleColor(theme::darkText());
    tip.setImage(ui::Image::named(kClockImage));
    // Equal and opposite insets shift the title without changing its width. The picture's insets
    // mirror them, which parts the two by 6 in all.
    tip.setTitleEdgeInsets(ui::EdgeInsets(0, 3, 0, -3));
    tip.setImageEdgeInsets(ui::EdgeInsets(0, -3, 0, 3));
    tip.layer().setCornerRadius(2);
    tip.setClipsToBounds(true);
    tip.setTitle(
        std::string(calendar()->hasSaveEvent(reminderKey(team)) ? texts::cancelReminder : texts::remindMe));
    // The cast in the block holds because the target is attached to this button alone.
    tip.addTarget(this, ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control& sender) {
                      tipBtnTap(static_cast<ui::Button&>(sender));
                  }));
    footView_->addSubview(tipButton_);
}

void ZOPToHomeViewController::tipBtnTap(ui::Button& button) {
    // The bar of an earlier load stays when a first page brings no item, so its button can be
    // tapped while there is none.
    if (!miaoshaTeam_) return;
    const ZOPTeam& team = *miaoshaTeam_;
    const std::string key = reminderKey(team);
    auto action = calendar();
    // Each tap toggles: a stored event under the key is removed, otherwise one is filled in and
    // saved. Title, notes and start must be set before the save.
    if (action->hasSaveEvent(key)) {
        action->removeEventWithKey(key);
    } else {
        action->setTitle(kReminderTitle);
        action->setNotes(reminderNotes(team));
        action->setStartDate(static_cast<double>(team.begin_time));
        action->saveEventWithKey(key);
    }
    // Read again on the next turn: while calendar access is being asked for, the event does not exist yet.
    std::weak_ptr<ui::View> weakButton = button.weak_from_this();
    // Captures no screen, only a weak button, so a bar that was rebuilt or closed meanwhile is
    // skipped. The shared action keeps the calendar object alive until the block has run.
    core::MainQueue::async([weakButton, action, key] {
        auto shown = std::dynamic_pointer_cast<ui::Button>(weakButton.lock());
        if (shown)
            shown->setTitle(std::string(action->hasSaveEvent(key) ? texts::cancelReminder : texts::remindMe));
    });
}

// --- Table ---

std::int64_t ZOPToHomeViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return pages_.count();
}

std::shared_ptr<ui::TableViewCell> ZOPToHomeViewController::cellForRow(ui::TableView& table,
                                                                       const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<ZOPPartnerCell>(table.dequeueReusableCell(RQIdentifier<ZOPPartnerCell>()));
    if (!cell) {
        cell = std::make_shared<ZOPPartnerCell>(ui::TableViewCell::Style::Default,
                                                RQIdentifier<ZOPPartnerCell>());
    }
    // Set on reused rows as well as new ones, so a row from the pool always reports to this
    // screen.
    cell->setDelegate(this);
    cell->setPartner(pages_.partners().at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> ZOPToHomeViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    // Worked out from the same shop that cellForRow shows, so a change of `fold` needs a reload of
    // the row to bring height and tiles back in step.
    return ZOPPartnerCell::RQCellHeightWithModel(*pages_.partners().at(static_cast<std::size_t>(path.row)));
}

void ZOPToHomeViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
}

// --- Taps ---

void ZOPToHomeViewController::partnerCellMoreTeamButtonTap(ZOPPartnerCell& cell) {
    // A copy of the pointer, not a reference: reloading may give the cell another shop while this
    // one is still in use.
    const auto shop = cell.partner();
    if (!shop) return;
    shop->fold = !shop->fold;
    const auto& shops = pages_.partners();
    // Looks for the very same object, not an equal one. A shop that a refresh has replaced is not
    // found, and no row is reloaded; the third shop gives row 2 of section 0.
    const auto found = std::find(shops.begin(), shops.end(), shop);
    if (found == shops.end()) return;
    tableView_->reloadRows({ui::IndexPath(0, found - shops.begin())}, ui::TableView::RowAnimation::None);
}

void ZOPToHomeViewController::partnerCellTeamViewTap(const std::shared_ptr<ZOPTeam>& team) {
    // Goods taps are ignored while a pull-down is running, as its answer may replace the rows.
    if (pages_.refreshHeader().isRefreshing()) return;
    showTeam(team, kFromPage);
}

void ZOPToHomeViewController::showTeam(const std::shared_ptr<ZOPTeam>& team, const char* fromPage) {
    if (!team) return;
    nlohmann::json properties = {{"teamId", team->id}, {"team", team->toJSON()}};
    // Set only for taps on a shop's goods; the header passes null and the key is then absent, not
    // empty.
    if (fromPage != nullptr) properties["fromPage"] = fromPage;
    // Outside a navigation controller the tap has no effect, and the screen is not even built.
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen("ZOPTeamViewController", properties), true);
    }
}
