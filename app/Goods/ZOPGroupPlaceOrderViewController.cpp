/*
 * Builds the order form as a table over a bottom bar, with its content drawn from shared state:
 * the team, the current address, the chosen time and the collecting flag. viewDidLoad creates the
 * views first and then starts the requests, because the address and group answers write that state
 * and redraw the views. Taps go through willSelectRow and didSelectRow, which lock, retry or open
 * a chooser depending on the mode. The switch handler swaps address and time between the group's
 * values and the resident's own. Cells are built from the state, so a change must be followed by a
 * reload to show.
 */
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"

#include <algorithm>

#include "app/Account/Public/ZOPOrderFormAddress.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Widgets/ZOPTapAwayView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Goods/ZOPGroupTeamCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPOrderFormRows.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kHeaderHeight = 30.0;
constexpr double kGapHeight = 12.0;
constexpr double kPanelHeight = 54.0;
// The switch panel starts 12 below the 54-high delivery panel, so the cell's background shows as a
// gap between them. With the 40-high switch panel the full row is 66 + 40 = 106.
constexpr double kSwitchPanelTop = 66.0;
constexpr double kSwitchPanelHeight = 40.0;
// Indexed by Section, so both must keep the same order. The address and time entries are not
// drawn, because viewForHeader returns null for those two sections.
constexpr const char* kSectionTitles[] = {
    texts::useSection, "", "", texts::goodsSection, texts::paySection, texts::otherCostsSection};
constexpr const char* kSubtotalTitle = "小计:";
constexpr const char* kNoCoupon = "邻里团暂不支持红包";

// The values are the table's section numbers from top to bottom. A new one also needs a title
// above, a higher count in numberOfSections, and a look at the default branches, which treat
// whatever is left over as kFees.
enum Section : std::int64_t { kReceiving, kAddress, kTime, kGoods, kPayMethod, kFees };

double screenWidth() {
    return ui::Screen::bounds().width();
}

ui::Color orange() {
    return theme::priceOrange();
}

ui::Color yellow() {
    return theme::yellow();
}

// Keeps the string entries in their order and drops the rest: ["A", 3, "B"] gives A and B. A value
// that is not an array, null included, gives an empty list.
std::vector<std::string> cityNames(const nlohmann::json& list) {
    std::vector<std::string> names;
    if (!list.is_array()) return names;
    for (const auto& name : list) {
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    return names;
}

// Only a decimal id goes to the server.
bool isDecimalId(const std::string& text) {
    // all_of is true for an empty range, so the empty text has to be ruled out separately. "120"
    // passes, while "12a", "-5" and " 7" do not.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::shared_ptr<ui::View> hairline(double w, double y) {
    auto line = lineWithWidth(w, theme::hairline());
    setTop(*line, y);
    return line;
}

}  // namespace

ZOPGroupPlaceOrderViewController::ZOPGroupPlaceOrderViewController() = default;

// An open tip hangs in the window and not in this screen's view, so it would outlive the screen
// and keep a tap callback to a destroyed object unless it is taken down here.
ZOPGroupPlaceOrderViewController::~ZOPGroupPlaceOrderViewController() {
    remove();
}

// A null setting clears the item and the cities along with it, so the form never shows the item of
// an earlier setting.
void ZOPGroupPlaceOrderViewController::setGroupSetting(std::shared_ptr<ZOPGroupSetting> setting) {
    groupSetting_ = std::move(setting);
    team_ = groupSetting_ ? groupSetting_->teamInfo : nullptr;
    cities_ = groupSetting_ ? cityNames(groupSetting_->cityList) : std::vector<std::string>{};
    // The setting normally comes before the views exist, and then viewDidLoad draws it. These two
    // checks let it also be replaced while the form is on screen.
    if (tableView_) tableView_->reloadData();
    if (bottomButton_) refreshBottom();
}

// Also the null guard for groupDetail_: callers dereference it only after this returned true. A
// loaded group whose create_time is 0 counts as not joined.
bool ZOPGroupPlaceOrderViewController::isJoinedGroup() const {
    return groupDetail_ && groupDetail_->create_time >= 1;
}

// False while there is no address, so the time row then behaves as for an address without a
// courier and lets a slot be chosen.
bool ZOPGroupPlaceOrderViewController::isCourierAddress() const {
    return express_ && express_->poiInfo.is_express == 1;
}

void ZOPGroupPlaceOrderViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(kTitle);
    rq_addNavBarBackButton(*this);
    view()->setBackgroundColor(theme::background());
    // Must come before the loads and showFailure below, which use the table and the bottom bar
    // without a null check.
    createView();
    hudPostLoading(*view(), texts::loading);

    // shared_from_this works only once a shared_ptr owns the screen, so the delegate is set here
    // and not in the constructor.
    payment_->setDelegate(std::dynamic_pointer_cast<ZOPOrderFormPaymentDelegate>(shared_from_this()));
    payment_->restoreService();
    index_ = -1;
    loadDefaultExpress();
    loadSlots();
    // A group id wins over a setting: the group's answer replaces the item and cities. Without an
    // id the item must already have come from setGroupSetting, otherwise there is nothing to
    // confirm.
    if (!groupId_.empty()) {
        loadGroup();
    } else if (!team_) {
        showFailure(kNoGroupText);
    }
}

void ZOPGroupPlaceOrderViewController::showFailure(const std::string& text) {
    // Set before the reload, because numberOfSections returns 0 as soon as a failure is stored.
    // The reload then empties the table, and the text takes the place of the rows.
    failure_ = text;
    bottomView_->setHidden(true);
    tableView_->reloadData();
    rq_checkEmptyWithType(*tableView_, kRQEmptyError, text);
}

void ZOPGroupPlaceOrderViewController::reloadDefaultExpress() {
    hudPostLoading(*view(), texts::loading);
    loadDefaultExpress();
}

// Asks with the id of the address held in the settings, or 0 when there is none. The callback is
// tied to a weak reference, so a pending request does not keep the screen alive.
void ZOPGroupPlaceOrderViewController::loadDefaultExpress() {
    const auto chosen = ZOPSettings::sharedInstance().express();
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().getDefaultExpress(
        chosen ? chosen->id : 0, 0,
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPExpress>& answer, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        // A failure is not "no address": the row says so and a tap asks again.
                        addressFailed_ = static_cast<bool>(error);
                        // The previous address is left as it was on an error or an empty answer.
                        // An empty answer without an error leaves addressFailed_ false, so the row
                        // shows a missing address and not a failed request.
                        if (error || !answer) {
                            tableView_->reloadData();
                            return;
                        }
                        // Kept twice: express_ is what the form shows and may change, while
                        // defaultExpress_ stays as the address to return to when the switch is
                        // turned off in a joined group.
                        defaultExpress_ = answer;
                        express_ = answer;
                        tableView_->reloadData();
                    })));
}

void ZOPGroupPlaceOrderViewController::loadSlots() {
    request2_ = bag().add(slots_->load());
}

void ZOPGroupPlaceOrderViewController::loadGroup() {
    if (!isDecimalId(groupId_)) {
        // A link whose id is no number names no group: nothing is asked, and nothing can be confirmed.
        showFailure(kNoGroupText);
        return;
    }
    request3_ = bag().add(ZOPNetAPIManager::sharedManager().goupBuyDetail(
        groupId_, core::guard(weak_from_this(), [this](const std::optional<ZOPGroupDetail>& group,
                                                       const ZOPNetAPIManager::Error& error) {
            // A cancelled request is no verdict on the group, so the form stays as it is and no
            // failure is shown.
            if (error && error->isCancelled()) return;
            if (error || !group) {
                showFailure(error ? error->message() : std::string(kNoGroupText));
                return;
            }
            services::Analytics::shared().event(kJoinEvent, "");
            groupDetail_ = group;
            // The item and cities now come from the group. They are set before the two refreshes
            // below, which read them for the total, the button and the rows.
            team_ = group->teamInfo;
            cities_ = cityNames(group->cityList);
            refreshBottom();
            tableView_->reloadData();
        })));
}

void ZOPGroupPlaceOrderViewController::createView() {
    const double w = screenWidth();
    tableView_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, w, height(*view())), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->registerCell(RQIdentifier<ZOPGroupTeamCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPGroupTeamCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    bottomView_ =
        std::make_shared<ui::View>(ui::Rect(0, height(*view()) - kBottomBarHeight, w, kBottomBarHeight));
    bottomView_->setBackgroundColor(ui::Color::white());
    bottomView_->addSubview(lineWithWidth(w, yellow()));
    auto total = rq_labelWithFrame(ui::Rect(10, 0, 40, kBottomBarHeight), theme::font(15), theme::darkText());
    total->setText(kTotalTitle);
    bottomView_->addSubview(total);
    // The button takes two fifths of the width and the amount fills what is left after the 50 for
    // the title. At a width of 375 the button is 150 wide, and the amount runs from 50 to 225,
    // where the button starts.
    const double buttonWidth = 2 * w / 5;
    bottomLabel_ = rq_labelWithFrame(ui::Rect(50, 0, w - buttonWidth - 50, kBottomBarHeight),
                                     theme::priceFont(14), orange());
    bottomView_->addSubview(bottomLabel_);
    bottomButton_ = std::make_shared<ui::Button>(ui::Rect(w - buttonWidth, 0, buttonWidth, kBottomBarHeight));
    bottomButton_->setTitle(std::string(texts::confirm));
    bottomButton_->setTitleColor(ui::Color::white());
    bottomButton_->titleLabel().setFont(theme::font(14));
    bottomButton_->setBackgroundImage(ui::Image::solid(yellow()));
    bottomButton_->setBackgroundImage(ui::Image::solid(theme::lightGreyText()), ui::Disabled);
    bottomButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { placeOrder(); });
    bottomView_->addSubview(bottomButton_);
    view()->addSubview(bottomView_);
    // Last, since it writes to both the amount label and the button. Without an item it leaves the
    // button disabled from the start.
    refreshBottom();
}

void ZOPGroupPlaceOrderViewController::refreshBottom() {
    ZOPOrderFormRows::showTotal(*bottomLabel_, team_ ? "¥" + amountOf(*team_) : moneyMarkFloat(0));
    // Nothing can be ordered before the item is known.
    bottomButton_->setEnabled(team_ != nullptr);
}

void ZOPGroupPlaceOrderViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    if (!tableView_) return;
    const double h = height(*view());
    // The table was created at full height and is shortened here so that its last rows end above
    // the bar: a view 667 high gives a table of 617. Frames are set only when they differ, so a
    // repeated layout pass changes nothing.
    if (height(*tableView_) != h - kBottomBarHeight) setHeight(*tableView_, h - kBottomBarHeight);
    if (bottom(*bottomView_) != h) setBottom(*bottomView_, h);
}

double ZOPGroupPlaceOrderViewController::getAddressCellHeightWithModel(const ZOPExpress& express) {
    return ZOPOrderFormRows::addressTextHeight(express);
}

std::int64_t ZOPGroupPlaceOrderViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return section == kGoods || section == kPayMethod || section == kFees ? 2 : 1;
}

std::optional<double> ZOPGroupPlaceOrderViewController::heightForRow(ui::TableView&,
                                                                     const ui::IndexPath& path) {
    switch (path.section) {
        case kReceiving:
            // Must use the same test as receivingCell, which hides the switch panel when the
            // joined group's leader does not collect. The row is then 54 high instead of 106, with
            // no blank space where the switch would be.
            return isJoinedGroup() && groupDetail_->is_collection == 0 ? kPanelHeight
                                                                       : kSwitchPanelTop + kSwitchPanelHeight;
        case kAddress:
            return ZOPOrderFormRows::addressRowHeight(express_, isCourierAddress());
        case kTime:
            return 42.0;
        case kGoods:
            return path.row == 0 ? ZOPGroupTeamCell::RQCellHeight() : 40.0;
        case kPayMethod:
            return 50.0;
        default:
            return ZOPTwoLabelCell::RQCellHeight();
    }
}

std::optional<double> ZOPGroupPlaceOrderViewController::heightForHeader(ui::TableView&,
                                                                        std::int64_t section) {
    return section == kAddress || section == kTime ? kGapHeight : kHeaderHeight;
}

std::shared_ptr<ui::View> ZOPGroupPlaceOrderViewController::viewForHeader(ui::TableView&,
                                                                          std::int64_t section) {
    // The range check also protects the title array, which has entries only for 0 to kFees.
    if (section == kAddress || section == kTime || section < 0 || section > kFees) return nullptr;
    return ZOPOrderFormRows::sectionHeader(kSectionTitles[section], kHeaderHeight, ui::Color::clear());
}

// Builds a new cell on each call, so leaderBtn_ and swich_ point to the controls built last, and
// the switch takes its position from is_collection_. Code that needs the state should read the
// flag and not an older switch.
std::shared_ptr<ui::TableViewCell> ZOPGroupPlaceOrderViewController::receivingCell() {
    const double w = screenWidth();
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Subtitle, "");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView().setBackgroundColor(theme::background());

    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, w, kPanelHeight));
    panel->setBackgroundColor(ui::Color::white());
    auto title = rq_labelWithFrame(ui::Rect(10, 8, w - 20, 20), theme::font(14), theme::darkText());
    title->setText(texts::toHome);
    panel->addSubview(title);
    auto note = rq_labelWithFrame(ui::Rect(10, 28, w - 20, 18), theme::priceFont(12), theme::greyText());
    note->setText(texts::freeDeliveryNote);
    panel->addSubview(note);
    auto bottomLine = hairline(w, kPanelHeight - theme::kHairline);
    panel->addSubview(bottomLine);
    cell->contentView().addSubview(panel);

    auto switchPanel = std::make_shared<ui::View>(ui::Rect(0, kSwitchPanelTop, w, kSwitchPanelHeight));
    switchPanel->setBackgroundColor(ui::Color::white());
    switchPanel->addSubview(hairline(w, 0));
    leaderBtn_ = std::make_shared<JTImageLabel>(ui::Rect(10, 0, 0, kSwitchPanelHeight));
    leaderBtn_->textLabel().setFont(theme::font(14));
    leaderBtn_->textLabel().setTextColor(theme::darkText());
    leaderBtn_->textLabel().setText(kLeaderTitle);
    leaderBtn_->imageView().setImage(ui::Image::named("collection"));
    // The text with its question mark opens the tip on 团长代收: read as the button it is, apart from the
    // switch that bears the same text.
    ui::setAccessibilityLabel(leaderBtn_->textLabel(), kLeaderTipTitle);
    ui::setAccessibilityTraits(leaderBtn_->textLabel(), ui::AccessibilityTraitButton);
    leaderBtn_->setImageRight(true);
    leaderBtn_->setSpace(5);
    leaderBtn_->sizeToFit();
    // sizeToFit fits the width to the text and icon but may change the height too. Setting it back
    // to 40 keeps the whole height of the panel open to taps.
    setHeight(*leaderBtn_, kSwitchPanelHeight);
    leaderBtn_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) groupLead();
        })));
    switchPanel->addSubview(leaderBtn_);
    swich_ = std::make_shared<ui::Switch>(ui::Rect(0, 5, 0, 0));
    setRight(*swich_, w - 10);
    swich_->setOnTintColor(yellow());
    swich_->setOn(isCollecting());
    // The switch's title is the text beside it.
    ui::setAccessibilityLabel(*swich_, kLeaderTitle);
    swich_->addTarget(this, ui::ValueChanged,
                      [this](ui::Control& sender) { swich(static_cast<ui::Switch&>(sender)); });
    switchPanel->addSubview(swich_);
    cell->contentView().addSubview(switchPanel);

    if (isJoinedGroup()) {
        const bool leaderCollects = groupDetail_->is_collection != 0;
        // With the switch panel hidden the first panel fills the row, so its own bottom line goes
        // as well.
        bottomLine->setHidden(!leaderCollects);
        switchPanel->setHidden(!leaderCollects);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPGroupPlaceOrderViewController::timeCell() {
    if (isCourierAddress()) {
        // For a courier address the day comes from the item's end_time, and a slot picked earlier
        // is not shown.
        const std::int64_t day = team_ ? team_->end_time : 0;
        return ZOPOrderFormRows::deliveryTime(
            stringWithValues(texts::expectedArrival, {LWDateUtil::dateStringYMDLineWithSeconds(day)}), true);
    }
    std::string text;
    // A start of 0 means no slot has been chosen, and the text then stays empty.
    if (expecttime_ != 0) {
        text = LWDateUtil::dateStringMDHMWithSeconds(expecttime_) + "~" +
               LWDateUtil::dateStringHMWithSeconds(expect_end_time_);
    }
    return ZOPOrderFormRows::deliveryTime(text, false);
}

std::shared_ptr<ui::TableViewCell> ZOPGroupPlaceOrderViewController::cellForRow(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
    const double w = screenWidth();
    switch (path.section) {
        case kReceiving:
            return receivingCell();
        case kAddress:
            // The same condition as in didSelectRow, so the row that reports the failure is the
            // one whose tap asks again. An address already held hides a failed request.
            if (addressFailed_ && !express_) return ZOPOrderFormRows::addressFailed();
            return ZOPOrderFormRows::address(express_, isCourierAddress(), theme::barYellow());
        case kTime:
            return timeCell();
        case kGoods: {
            if (path.row == 0) {
                auto cell = std::static_pointer_cast<ZOPGroupTeamCell>(
                    table.dequeueReusableCell(RQIdentifier<ZOPGroupTeamCell>(), path));
                // The cell may come from reuse, so item and cities are set on each call. The cast
                // relies on createView having registered this identifier with the same cell type.
                cell->setTeam(team_, cities_);
                return cell;
            }
            auto cell = ZOPOrderFormRows::plainCell();
            auto title = rq_labelWithFrame(ui::Rect(10, 0, 100, 40), theme::font(14), theme::darkText());
            title->setText(kSubtotalTitle);
            cell->contentView().addSubview(title);
            auto amount = rq_labelWithFrame(ui::Rect(w - 110, 0, 100, 40), theme::priceFont(14), orange());
            amount->setTextAlignment(ui::TextAlignment::Right);
            amount->setText(team_ ? "¥" + amountOf(*team_) : std::string());
            cell->contentView().addSubview(amount);
            // The title and the amount, read as one in the keyboard's turn, as the other rows of charges.
            ui::setAccessibilityTraits(*cell, ui::AccessibilityTraitSummaryElement);
            return cell;
        }
        case kPayMethod:
            // The row number doubles as the service value: didSelectRow stores path.row, and this
            // row is drawn against the stored value. Reordering the rows would change which
            // payment is chosen.
            return ZOPOrderFormRows::payMethod(path.row, payment_->service());
        default: {
            auto cell = std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, "");
            cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
            cell->rightLabel().setFont(theme::font(14));
            if (path.row == 0) {
                cell->leftLabel().setText(texts::deliveryCost);
                cell->rightLabel().setText(texts::free);
                cell->rightLabel().setTextColor(theme::darkText());
            } else {
                cell->leftLabel().setText(texts::redEnvelopeDeduction);
                cell->leftLabel().setTextColor(orange());
                cell->rightLabel().setText(kNoCoupon);
                cell->rightLabel().setTextColor(theme::greyText());
            }
            return cell;
        }
    }
}

std::optional<ui::IndexPath> ZOPGroupPlaceOrderViewController::willSelectRow(ui::TableView&,
                                                                             const ui::IndexPath& path) {
    if (path.section == kPayMethod || path.section == kAddress) return path;
    // The time is chosen unless a courier brings the order; while the group collects, a tap says it is fixed.
    if (path.section == kTime && ((isJoinedGroup() && isCollecting()) || !isCourierAddress())) return path;
    return std::nullopt;
}

void ZOPGroupPlaceOrderViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (path.section == kPayMethod) {
        payment_->setService(path.row);
        // Both rows are redrawn, since the mark has to leave the old method as well as appear on
        // the new one.
        table.reloadSections({kPayMethod}, ui::TableView::RowAnimation::Automatic);
    } else if (path.section == kTime) {
        if (isJoinedGroup() && isCollecting()) {
            hudPostMessage(*view(), kTimeLockedText, 1.0);
        } else if (!isCourierAddress()) {
            chooseExpectTime();
        }
    } else if (path.section == kAddress) {
        // The lock is tested before the retry: in a joined group with the switch on, the address
        // is the group's, and even a missing one cannot be changed. When opening a group, the
        // switch locks nothing.
        if (isJoinedGroup() && isCollecting()) {
            hudPostMessage(*view(), kAddressLockedText, 1.0);
        } else if (addressFailed_ && !express_) {
            reloadDefaultExpress();
        } else {
            openAddress();
        }
    }
}

void ZOPGroupPlaceOrderViewController::openAddress() {
    auto* stack = navigationController();
    if (stack == nullptr) return;
    // The two callbacks differ: a saved address also brings this screen back to the top of the
    // stack, while a picked one only updates the form. Neither touches defaultExpress_, so turning
    // the switch off in a joined group returns to the loaded default and not to the pick.
    ZOPOrderFormAddress::open(
        *stack, express_, 0,
        core::guard(weak_from_this(), [this](const ZOPExpress& saved) { takeNewExpress(saved); }),
        core::guard(weak_from_this(), [this](const ZOPExpress& picked) {
            express_ = picked;
            tableView_->reloadData();
        }));
}

void ZOPGroupPlaceOrderViewController::takeNewExpress(const ZOPExpress& saved) {
    express_ = saved;
    tableView_->reloadData();
    if (auto* stack = navigationController()) stack->popToViewController(this, true);
}

void ZOPGroupPlaceOrderViewController::chooseExpectTime() {
    // Ignores further taps for kSheetGuard after a sheet opened, so a quick double tap does not
    // open two. The flag marks that short delay only and does not tell whether the sheet is still
    // up.
    if (isShowing_) return;
    if (!slots_->show(team_ ? team_->end_time : 0, index_,
                      std::dynamic_pointer_cast<ZOPPickerViewDelegate>(shared_from_this()))) {
        // No sheet opens on this tap: the next one may open it once the slots are here.
        loadSlots();
        return;
    }
    isShowing_ = true;
    bag().addDelayed(
        core::MainQueue::after(kSheetGuard, core::guard(weak_from_this(), [this] { isShowing_ = false; })));
}

void ZOPGroupPlaceOrderViewController::pickerViewDoneWithBeginDate(double beginDate, double endDate,
                                                                   std::int64_t index) {
    // The conversion drops any fraction: 1000.9 becomes 1000. The index is kept so that the next
    // sheet is given the last choice.
    expecttime_ = static_cast<std::int64_t>(beginDate);
    expect_end_time_ = static_cast<std::int64_t>(endDate);
    tableView_->reloadSections({kTime}, ui::TableView::RowAnimation::Automatic);
    index_ = index;
}

void ZOPGroupPlaceOrderViewController::swich(ui::Switch& sender) {
    // Stored before anything else, because the rows rebuilt by the reload below read the flag and
    // not the sender.
    is_collection_ = sender.isOn() ? 1 : 0;
    auto& defaults = core::UserDefaults::standard();
    if (!isJoinedGroup()) {
        if (sender.isOn() && !defaults.boolean(kOpenTipKey)) {
            // The tip appears by itself only the first time the switch is turned on in this mode,
            // and joining has its own key. Later it is still reached by tapping the text beside
            // the switch.
            defaults.set(kOpenTipKey, true);
            groupLead();
        }
        return;
    }
    if (sender.isOn()) {
        // Takes a copy of the group's address, or none if the group has none, so a later change to
        // express_ leaves the group's details intact. The group's visit time replaces the
        // resident's choice.
        express_ =
            groupDetail_->expressInfo ? std::optional<ZOPExpress>(*groupDetail_->expressInfo) : std::nullopt;
        expect_end_time_ = groupDetail_->expect_end_time;
        expecttime_ = groupDetail_->expect_time;
        if (!defaults.boolean(kJoinTipKey)) {
            defaults.set(kJoinTipKey, true);
            // Runs before the reload, while leaderBtn_ is still the button on screen that the
            // bubble is placed against.
            groupLead();
        }
    } else {
        // The group's time does not carry over to the resident's own delivery: zero empties the
        // time row until a slot is picked again.
        expecttime_ = 0;
        expect_end_time_ = 0;
        express_ = defaultExpress_;
    }
    tableView_->reloadData();
}

void ZOPGroupPlaceOrderViewController::groupLead() {
    // Depends on the group's own setting and not on the switch, so tapping the text gives the same
    // tip whether the switch is on or off.
    const bool leaderCollects = isJoinedGroup() && groupDetail_->is_collection != 0;
    createTipsViewWithString(leaderCollects ? kJoinTip : kOpenTip);
}

void ZOPGroupPlaceOrderViewController::createTipsViewWithString(const std::string& text) {
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr || !leaderBtn_) return;
    // Takes down an earlier tip first, so at most one is in the window and noticeView_ refers to
    // it.
    remove();
    // The view is this screen's own member: it goes before the screen does.
    noticeView_ = std::make_shared<ZOPTapAwayView>(window->bounds(), [this] { remove(); });
    window->addSubview(noticeView_);

    // The button sits deep inside a table cell, so its frame is converted to window coordinates,
    // where the tip is laid out. The position is taken once and does not follow a later scroll.
    const ui::Rect anchor = leaderBtn_->convertRectTo(leaderBtn_->bounds(), window);
    auto bubble = std::make_shared<ui::ImageView>(
        ui::Image::named("black_image").resizable(ui::EdgeInsets(0, 17, 0, 8)));
    // Starts at the button's right edge and is centred on its middle: with a middle at 200 the
    // 60-high bubble runs from 170 to 230.
    bubble->setFrame(ui::Rect(anchor.maxX(), anchor.midY() - 30, 194, 60));
    auto label = rq_labelWithFrame(ui::Rect(15, 1, 180, 60), theme::font(13), ui::Color::white());
    label->setNumberOfLines(0);
    label->setText(text);
    bubble->addSubview(label);
    noticeView_->addSubview(bubble);
}

// May be called at any time, with or without a tip showing: by a tap on the tip, before a new one
// opens, and from the destructor.
void ZOPGroupPlaceOrderViewController::remove() {
    if (!noticeView_) return;
    noticeView_->removeFromSuperview();
    noticeView_.reset();
}
