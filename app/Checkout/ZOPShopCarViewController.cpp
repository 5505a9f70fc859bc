/*
 * Shows the cart as a table and lets the user pay per shop or delete lines singly or in bulk.
 * Sections come from allkeys_, a list of shop ids rebuilt on each cart notice, while entries and
 * lines are looked up in the live cart whenever the table or a tap asks, so a shop that has gone
 * yields null instead of old data. Ticks are kept in selectedItems_ as pointers to line objects
 * and serve edit mode. Deleting sets a line's quantity to 0, and the handler of the cart's change
 * notice brings title, keys, ticks and rows up to date.
 */
#include "app/Checkout/ZOPShopCarViewController.h"

#include <algorithm>

#include "app/Checkout/ZOPMakeUpOrder.h"
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPShopCarSectionViews.h"
#include "app/Checkout/ZOPShopCarTeamCell.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kUnselectedImage = "order_unselect";
constexpr const char* kSelectedImage = "order_selected";
constexpr const char* kSelectAllTitle = "全选";
constexpr const char* kDeleteTitle = "删除";
constexpr double kLayoutDuration = 0.3;

// Copies the lines in the order of the cart's own container. That order numbers the rows, so
// whatever maps a row to a line has to go through here.
std::vector<std::shared_ptr<ZOPShopCarTeam>> linesOf(const ZOPShopCarPartner& entry) {
    std::vector<std::shared_ptr<ZOPShopCarTeam>> lines;
    for (const auto& [id, line] : entry.shopCarTeams()) lines.push_back(line);
    return lines;
}

ZOPShopCar& cart() {
    return *ZOPSettings::sharedInstance().shopCar();
}

void countEvent(const char* event, const std::string& label = "") {
    services::Analytics::shared().event(event, label);
}

}  // namespace

ZOPShopCarViewController::ZOPShopCarViewController() = default;

ZOPShopCarViewController::~ZOPShopCarViewController() = default;

void ZOPShopCarViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    navigationItem().setRightBarButtonItem(editButtonItem());
    view()->setBackgroundColor(theme::background());
    // Runs before the table exists, so it only sets the title, the edit button and allkeys_, then
    // returns early. The table needs those keys as soon as it gets its data source.
    onShopCarChangeNotify();
    buildTable();
    buildBottomBar();

    auto& center = core::NotificationCenter::defaultCenter();
    auto reload = [this](const core::Notification&) { tableNeedReloadData(); };
    // A cart change rebuilds the keys and prunes the ticks; the three notices below only redraw
    // the rows. The handlers capture a bare this, hence the weak guard around each.
    bag().add(center.addObserver(
        kZOPShopCarChangeNotify,
        core::guard(weak_from_this(), [this](const core::Notification&) { onShopCarChangeNotify(); })));
    bag().add(center.addObserver(ZOPSettings::kSignInNotify, core::guard(weak_from_this(), reload)));
    bag().add(center.addObserver(ZOPSettings::kSignOutNotify, core::guard(weak_from_this(), reload)));
    bag().add(center.addObserver(kVUZPartnerExpressStatusChangeNotification,
                                 core::guard(weak_from_this(), reload)));
}

void ZOPShopCarViewController::buildTable() {
    const double w = ui::Screen::bounds().width();
    tableView_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, w, height(*view())), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setSeparatorInset(ui::EdgeInsets{0, 5, 0, 0});
    tableView_->setAllowsSelection(true);
    // Registered under the same identifier that cellForRow dequeues with; the unchecked cast there
    // relies on this factory making a ZOPShopCarTeamCell.
    tableView_->registerCell(RQIdentifier<ZOPShopCarTeamCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPShopCarTeamCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    checkEmpty(cart().quantity());
}

// Places the bar directly under the table. The table fills the root view at this point, so the bar
// starts below the visible area and stays there until layoutViews shortens the table. Needs
// buildTable to have run.
void ZOPShopCarViewController::buildBottomBar() {
    const double w = ui::Screen::bounds().width();
    bottomView_ = std::make_shared<ui::View>(ui::Rect(0, bottom(*tableView_), w, kBottomBarHeight));
    bottomView_->setBackgroundColor(ui::Color::white());
    bottomView_->addSubview(lineWithWidth(w, theme::yellow()));

    selectArea_ = std::make_shared<ui::View>(ui::Rect(0, 0, 100, kBottomBarHeight));
    // The tick and its title are one check box to a screen reader.
    ui::setAccessibilityLabel(*selectArea_, kSelectAllTitle);
    ui::setAccessibilityTraits(*selectArea_, ui::AccessibilityTraitToggle);
    selectArea_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](ui::GestureRecognizer& tap) {
            // Reacts to the end of the tap alone, so one tap toggles the selection once.
            if (tap.state() == ui::GestureState::Ended) selectAllTeams();
        })));
    bottomView_->addSubview(selectArea_);

    selectBtn_ = std::make_shared<ui::Button>(ui::Rect(10, 0, 20, 20));
    setCenterY(*selectBtn_, kBottomBarHeight / 2);
    selectBtn_->setImage(ui::Image::named(kUnselectedImage));
    // The disabled state doubles as "everything is ticked": selectBtnStyle disables the button to
    // show this picture.
    selectBtn_->setImage(ui::Image::named(kSelectedImage), ui::Disabled);
    // The button is only a picture here; touches go to selectArea_, whose recognizer does the
    // work.
    selectBtn_->setUserInteractionEnabled(false);
    selectArea_->addSubview(selectBtn_);
    auto allTitle =
        rq_labelWithFrame(ui::Rect(40, 0, 50, kBottomBarHeight), theme::font(13), theme::darkText());
    allTitle->setText(kSelectAllTitle);
    selectArea_->addSubview(allTitle);

    deleteButton_ = std::make_shared<ui::Button>(ui::Rect(w - 120, 0, 120, kBottomBarHeight));
    deleteButton_->setTitle(std::string(kDeleteTitle));
    deleteButton_->setTitleColor(ui::Color::white());
    deleteButton_->titleLabel().setFont(theme::font(15));
    deleteButton_->setBackgroundImage(ui::Image::solid(ui::Color::red()));
    deleteButton_->setBackgroundImage(ui::Image::solid(theme::disabledGrey()), ui::Disabled);
    deleteButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { deleteProduct(); });
    bottomView_->addSubview(deleteButton_);
    view()->addSubview(bottomView_);
    selectBtnStyle();
}

void ZOPShopCarViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    layoutViews();
}

// The base call comes first because layoutViews reads isEditing(). The ticks are dropped before
// the layout, since that recounts them for the bar and redraws every row with its tick.
void ZOPShopCarViewController::setEditing(bool editing, bool animated) {
    ZOPBaseViewController::setEditing(editing, animated);
    // A selection belongs to one stay in edit mode.
    selectedItems_.clear();
    // Edit mode can be switched before the view is loaded; there is nothing to lay out then.
    if (!tableView_) return;
    ui::ViewAnimation::animate(kLayoutDuration, [this] { layoutViews(); });
}

// Sizes the table first and hangs the bar from its bottom edge. With a root height of 600, edit
// mode gives a table of 551 and a bar top of 551; otherwise both are 600 and the bar is out of
// sight. Frames are set only when they differ, as this also runs from viewDidLayoutSubviews.
void ZOPShopCarViewController::layoutViews() {
    if (!tableView_ || !bottomView_) return;
    const double rootHeight = height(*view());
    if (isEditing()) {
        if (height(*tableView_) != rootHeight - kBottomBarHeight)
            setHeight(*tableView_, rootHeight - kBottomBarHeight);
        selectBtnStyle();
    } else if (height(*tableView_) != rootHeight) {
        setHeight(*tableView_, rootHeight);
    }
    // Cells, headers and footers are all built with the edit state, so a change of mode shows only
    // after a reload.
    tableView_->reloadData();
    if (top(*bottomView_) != bottom(*tableView_)) setTop(*bottomView_, bottom(*tableView_));
    checkEmpty(cart().quantity());
}

// Brings the screen in line with the cart in a fixed order: title and edit button, keys, ticks,
// then the bar and the rows, which read the keys and ticks. Works without a table, as viewDidLoad
// needs.
void ZOPShopCarViewController::onShopCarChangeNotify() {
    const std::int64_t q = cart().quantity();
    if (q < 1) {
        setTitle(kTitle);
        navigationItem().setRightBarButtonItem(nullptr);
        // This reloads the table while allkeys_ still holds the old ids. That is harmless to the
        // lookups, because entryAt returns null for a shop no longer in the cart and its section
        // gets no rows.
        if (isEditing()) setEditing(false, true);
    } else {
        setTitle(stringWithCount(kTitleWithCount, q));
        navigationItem().setRightBarButtonItem(editButtonItem());
    }
    // Takes the cart's order, then moves the opener's shop to the front and leaves the rest in
    // sequence: ids 3, 7, 9 with partner_id_ 7 become 7, 3, 9. If no id matches, the order stays
    // as it is.
    allkeys_.clear();
    for (const auto& [id, entry] : cart().shopCarPartners()) allkeys_.push_back(id);
    std::stable_partition(allkeys_.begin(), allkeys_.end(),
                          [this](std::int64_t id) { return id == partner_id_; });
    // Ticked lines that left the cart are no longer ticked; the others stay.
    std::erase_if(selectedItems_, [](const std::shared_ptr<ZOPShopCarTeam>& line) {
        const auto& entries = cart().shopCarPartners();
        const auto entry = entries.find(line->team() ? line->team()->partner_id : 0);
        if (entry == entries.end()) return true;
        const auto& lines = entry->second->shopCarTeams();
        const auto kept = lines.find(line->team()->id);
        // Compares the object as well as the id: a different line object filed under the same item
        // does not inherit the tick. Leftover ticks would also spoil the count that selectBtnStyle
        // compares with the cart.
        return kept == lines.end() || kept->second != line;
    });
    if (!tableView_) return;
    if (isEditing()) selectBtnStyle();
    tableView_->reloadData();
    checkEmpty(q);
}

// Redraws from the current keys without rebuilding them or touching the ticks.
void ZOPShopCarViewController::tableNeedReloadData() {
    if (tableView_) tableView_->reloadData();
}

void ZOPShopCarViewController::checkEmpty(std::int64_t quantity) {
    if (!tableView_) return;
    if (quantity == 0) {
        rq_checkEmptyWithType(*tableView_, kRQEmptyCart, texts::emptyCart);
    } else {
        rq_removeEmptyView(*tableView_);
    }
}

// Turns a section number into the shop's entry by way of allkeys_. Null means the number is out of
// range or the shop has left the cart since the keys were built, so callers must check.
std::shared_ptr<ZOPShopCarPartner> ZOPShopCarViewController::entryAt(std::int64_t section) const {
    if (section < 0 || section >= static_cast<std::int64_t>(allkeys_.size())) return nullptr;
    const auto& entries = cart().shopCarPartners();
    const auto found = entries.find(allkeys_[static_cast<std::size_t>(section)]);
    return found == entries.end() ? nullptr : found->second;
}

// Null for a row past the lines is an expected answer: it is how the other methods recognise the
// tip row. In a section with 2 lines and a tip, rows 0 and 1 give lines and row 2 gives null.
std::shared_ptr<ZOPShopCarTeam> ZOPShopCarViewController::lineAt(const ui::IndexPath& path) const {
    const auto entry = entryAt(path.section);
    if (!entry) return nullptr;
    const auto lines = linesOf(*entry);
    if (path.row < 0 || path.row >= static_cast<std::int64_t>(lines.size())) return nullptr;
    return lines[static_cast<std::size_t>(path.row)];
}

// Lines are matched by address, so two objects for the same item count as different.
bool ZOPShopCarViewController::isSelected(const ZOPShopCarTeam& line) const {
    return std::any_of(selectedItems_.begin(), selectedItems_.end(),
                       [&line](const auto& ticked) { return ticked.get() == &line; });
}

void ZOPShopCarViewController::unselect(const ZOPShopCarTeam& line) {
    std::erase_if(selectedItems_, [&line](const auto& ticked) { return ticked.get() == &line; });
}

// Shared by the row tap and the check button. Adding only when the line is not yet ticked keeps
// selectedItems_ free of duplicates.
void ZOPShopCarViewController::toggleLine(const std::shared_ptr<ZOPShopCarTeam>& line) {
    if (!line) return;
    if (isSelected(*line)) {
        unselect(*line);
    } else {
        selectedItems_.push_back(line);
    }
    selectBtnStyle();
    tableView_->reloadData();
}

// Judges "all ticked" by count alone, so selectedItems_ must hold no duplicates and no lines that
// have left the cart. With 3 lines in the cart, 3 ticks disable the button and show the full tick,
// while 2 leave it open; delete needs at least one tick.
void ZOPShopCarViewController::selectBtnStyle() {
    if (!selectBtn_) return;
    const auto ticked = static_cast<std::int64_t>(selectedItems_.size());
    selectBtn_->setEnabled(ticked != cart().teamCount());
    ui::setAccessibilityTrait(*selectArea_, ui::AccessibilityTraitSelected, !selectBtn_->isEnabled());
    deleteButton_->setEnabled(ticked > 0);
}

// Completes a partly ticked shop before it ever clears one: with 1 of 3 lines ticked, the first
// call adds the other 2 and the next call unticks all 3. Other shops keep their ticks.
void ZOPShopCarViewController::toggleSelectShopCarPartner(std::int64_t section) {
    const auto entry = entryAt(section);
    if (!entry) return;
    const auto lines = linesOf(*entry);
    const bool all =
        std::all_of(lines.begin(), lines.end(), [this](const auto& line) { return isSelected(*line); });
    for (const auto& line : lines) {
        if (all) {
            unselect(*line);
        } else if (!isSelected(*line)) {
            selectedItems_.push_back(line);
        }
    }
    selectBtnStyle();
    tableView_->reloadData();
}

// Clears when the tick count equals the cart's line count, otherwise adds just the missing lines,
// the same rule as for one shop.
void ZOPShopCarViewController::selectAllTeams() {
    if (static_cast<std::int64_t>(selectedItems_.size()) == cart().teamCount()) {
        selectedItems_.clear();
    } else {
        for (const auto& [id, entry] : cart().shopCarPartners()) {
            for (const auto& line : linesOf(*entry)) {
                if (!isSelected(*line)) selectedItems_.push_back(line);
            }
        }
    }
    selectBtnStyle();
    tableView_->reloadData();
}

void ZOPShopCarViewController::deleteProduct() {
    auto alert = std::make_shared<ui::AlertView>(kDeleteQuestion, "", texts::cancel,
                                                 std::vector<std::string>{texts::ok});
    // Index 1 is the OK button, after cancel at 0. The ticks are read on confirmation, not when
    // the question is asked, so lines pruned in between are left out.
    alert->setButtonBlock(1, core::guard(weak_from_this(), [this] {
                              countEvent(kDeleteEvent);
                              // Walks a copy, because a cart notice arriving during the loop runs
                              // onShopCarChangeNotify, which erases from selectedItems_ and would
                              // invalidate the iteration.
                              const auto ticked = selectedItems_;
                              for (const auto& line : ticked) line->setQuantity(0);
                              selectedItems_.clear();
                              setEditing(false, true);
                          }));
    alert->setDestructiveButtonIndex(1);
    alert->show();
}

void ZOPShopCarViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

// Does nothing in edit mode, for a vanished shop, or below the shop's minimum: with a minimum of
// 30, a price of 29.5 stops here and 30 goes on. An entry without a partner has no minimum to
// check.
void ZOPShopCarViewController::payBtn(std::int64_t section) {
    const auto entry = entryAt(section);
    if (!entry || isEditing()) return;
    if (entry->partner() && entry->price() < moneyFloatValue(entry->partner()->delivery_begin_money)) return;
    // Built before any sign-in and carried into the callback, so the user continues with the entry
    // that was tapped even if the sections are renumbered meanwhile.
    auto confirmation = std::make_shared<ZOPPlaceOrderViewController>();
    confirmation->setShopCarPartner(entry);
    if (ZOPSettings::sharedInstance().currentUser()) {
        countEvent(kConfirmEvent);
        push(confirmation);
        return;
    }
    // Sign-in is handed the navigation stack, so without one the tap ends here. The event is
    // counted only when the confirmation is about to be pushed, in either branch.
    auto* stack = navigationController();
    if (stack == nullptr) return;
    ZOPSignInGate::login(std::static_pointer_cast<ui::NavigationController>(stack->shared_from_this()),
                         core::guard(weak_from_this(), [this, confirmation](std::int64_t) {
                             countEvent(kConfirmEvent);
                             push(confirmation);
                         }));
}

// The header tap has two meanings: in edit mode it ticks or unticks the whole shop, otherwise it
// opens the flash sale for a partner with a nonzero vuz and the partner's own page for the rest.
void ZOPShopCarViewController::comePartner(std::int64_t section) {
    if (isEditing()) {
        toggleSelectShopCarPartner(section);
        return;
    }
    const auto entry = entryAt(section);
    if (!entry || !entry->partner()) return;
    push(entry->partner()->vuz != 0 ? ZOPMakeUpOrder::flashSaleRoot()
                                    : ZOPMakeUpOrder::partnerPage(*entry->partner()));
}

// A tip for a new-user flash sale, or for an entry without a partner, does not respond to taps.
void ZOPShopCarViewController::tapDeliveryTip(const ZOPShopCarPartner& entry) {
    if (!entry.partner() || ZOPShopCarSectionViews::isNewUserFlashSale(entry)) return;
    ZOPMakeUpOrder::open(*entry.partner(), kMakeupEvent,
                         [this](const std::shared_ptr<ui::ViewController>& screen) { push(screen); });
}

// The line view has already set the quantity to 0 when this arrives, so only the tick and the rows
// remain to be updated.
void ZOPShopCarViewController::changeValue(ZOPShopCarTeam& line) {
    countEvent(kDeleteEvent);
    unselect(line);
    tableView_->reloadData();
}

void ZOPShopCarViewController::selectTeam(ZOPShopCarTeam& line) {
    // selectedItems_ needs an owning pointer, so the line must itself be held by a shared_ptr, as
    // the cart's lines are. No check of the edit mode is needed for display: outside it the button
    // is shifted off the left edge.
    toggleLine(line.shared_from_this());
}

std::int64_t ZOPShopCarViewController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(allkeys_.size());
}

// The tip takes the row after the last line: 2 lines and a tip make 3 rows. lineAt, cellForRow and
// heightForRow all depend on the tip coming last.
std::int64_t ZOPShopCarViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    const auto entry = entryAt(section);
    if (!entry) return 0;
    const auto lines = static_cast<std::int64_t>(entry->shopCarTeams().size());
    return entry->showDeliveryTip() ? lines + 1 : lines;
}

std::shared_ptr<ui::TableViewCell> ZOPShopCarViewController::cellForRow(ui::TableView& table,
                                                                        const ui::IndexPath& path) {
    const auto entry = entryAt(path.section);
    if (const auto line = lineAt(path)) {
        // Cells are reused, so line, tick, edit state and delegate are all set again on every
        // pass.
        auto cell = std::static_pointer_cast<ZOPShopCarTeamCell>(
            table.dequeueReusableCell(RQIdentifier<ZOPShopCarTeamCell>(), path));
        cell->setShopCarTeam(line, isSelected(*line), isEditing());
        cell->setDelegate(this);
        return cell;
    }
    // A row without a line is the tip; if the shop has just left the cart, a blank cell stands in
    // because the table still has to be given one.
    return entry ? ZOPShopCarSectionViews::tipCell(*entry) : std::make_shared<ui::TableViewCell>();
}

// Only lines can be swiped; the tip row has nothing to delete.
bool ZOPShopCarViewController::canEditRow(ui::TableView&, const ui::IndexPath& path) {
    return static_cast<bool>(lineAt(path));
}

void ZOPShopCarViewController::commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle,
                                                  const ui::IndexPath& path) {
    const auto line = lineAt(path);
    if (!line) return;
    // The alert remembers the line and not the path, since rows may shift before the answer comes.
    // The weak pointer keeps the alert from prolonging the line's life; if it has gone, confirming
    // does nothing.
    std::weak_ptr<ZOPShopCarTeam> swiped = line;
    auto alert = std::make_shared<ui::AlertView>(kDeleteQuestion, "", texts::cancel,
                                                 std::vector<std::string>{texts::ok});
    alert->setButtonBlock(1, core::guard(weak_from_this(), [this, swiped] {
                              const auto gone = swiped.lock();
                              if (!gone) return;
                              countEvent(kDeleteEvent);
                              // Unticked before the quantity changes, so that a refresh set off by
                              // the change already counts without this line.
                              unselect(*gone);
                              gone->setQuantity(0);
                          }));
    alert->setDestructiveButtonIndex(1);
    alert->show();
}

std::optional<double> ZOPShopCarViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return lineAt(path) ? ZOPShopCarTeamCell::RQCellHeight() : ZOPShopCarSectionViews::kTipHeight;
}

// The callbacks capture the section number and resolve it only when tapped. It stays right because
// each rebuild of allkeys_ is followed by a reload that builds new headers; keep that pairing.
std::shared_ptr<ui::View> ZOPShopCarViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    const auto entry = entryAt(section);
    if (!entry) return nullptr;
    const auto lines = linesOf(*entry);
    const bool checked =
        std::all_of(lines.begin(), lines.end(), [this](const auto& line) { return isSelected(*line); });
    auto header = ZOPShopCarSectionViews::header(
        *entry, isEditing(), checked,
        core::guard(weak_from_this(), [this, section] { comePartner(section); }),
        core::guard(weak_from_this(), [this, section] { toggleSelectShopCarPartner(section); }));
    // Overwritten for each section built, so it refers to the latest header and not to a
    // particular shop.
    headBackView_ = header.strip;
    return header.view;
}

std::shared_ptr<ui::View> ZOPShopCarViewController::viewForFooter(ui::TableView&, std::int64_t section) {
    const auto entry = entryAt(section);
    if (!entry) return nullptr;
    auto footer = ZOPShopCarSectionViews::footer(
        *entry, isEditing(), core::guard(weak_from_this(), [this, section] { payBtn(section); }));
    // As with the header strip, these two belong to whichever footer was built last; payBtn finds
    // its shop through the captured section instead.
    allMoneyLabel_ = footer.money;
    payBtn_ = footer.pay;
    return footer.view;
}

void ZOPShopCarViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Deselected at once, as the row's own selection is not used: ticks live in selectedItems_.
    table.deselectRow(path, true);
    const auto entry = entryAt(path.section);
    if (!entry) return;
    if (const auto line = lineAt(path)) {
        // In edit mode the whole row acts like its check button; otherwise it opens the item,
        // passing both its id and its data. A row without a line falls through to the tip.
        if (isEditing()) {
            toggleLine(line);
        } else if (line->team()) {
            push(ZOPScreenRegistry::shared().makeScreen(
                "ZOPTeamViewController", {{"teamId", line->team()->id}, {"team", line->team()->toJSON()}}));
        }
        return;
    }
    tapDeliveryTip(*entry);
}
