/*
 * Edits one house number in text fields for building, unit and room, with a part chosen on a wheel
 * when the community has parts. pushFor copies the known pieces into a new editor before pushing
 * it, and viewDidLoad builds the form first and then asks the server for the parts, because the
 * answer works on the controls. The answer decides the path: with parts the wheel slides up at
 * once, without them the building field takes the keyboard. indexRow_ holds the accepted row of
 * the wheel, while the part label holds the name that saving reads. Saving lets ZOPExpressCheck
 * judge and compose the entries, passes the result to the opener's block and then leaves.
 */
#include "app/Account/ZOPAddAdressViewController.h"

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPExpressCheck.h"
#include "app/Account/ZOPExpressForm.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Widgets/ZOPDialogView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPExpressTexts;

namespace {

constexpr double kUnitWordWidth = 40.0;
constexpr double kPartWordWidth = 100.0;
// Seconds between the answer without parts and the moment the building field takes the keyboard.
constexpr double kFocusDelay = 0.5;

}  // namespace

// Does nothing when `from` is in no navigation stack: no editor is made and `picked` is never
// called. The pieces must be set before the push, since createView reads them once when the view
// loads.
void ZOPAddAdressViewController::pushFor(ui::ViewController& from, std::int64_t communityId,
                                         const HouseNumber& current, Picked picked) {
    auto* navigation = from.navigationController();
    if (!navigation) return;
    auto editor = std::make_shared<ZOPAddAdressViewController>();
    editor->setCommunityId(communityId);
    editor->setPart(current.part);
    editor->setBuilding(current.building);
    editor->setUnit(current.unit);
    editor->setRoom(current.room);
    // Bridges the two callback shapes: the editor reports loose pieces, while the caller of
    // pushFor gets them packed in a HouseNumber. An empty `picked` is allowed and simply leaves
    // the result unused.
    editor->setResult([picked = std::move(picked)](const std::string& text, const std::string& part,
                                                   const std::string& building, std::int64_t unit,
                                                   std::int64_t room) {
        if (picked) picked(text, HouseNumber{part, building, unit, room});
    });
    navigation->pushViewController(editor, true);
}

void ZOPAddAdressViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(kHouseNumberTitle);
    rq_addNavBarBackButton(*this);
    rq_addRightBarButtonItemWithTitle(*this, std::string(kSave),
                                      core::guard(weak_from_this(), [this] { saveAction(); }));
    addEndEditingGesture(*this);
    // Must run before loadData, whose answer uses the part label, the part button and the field
    // block without checking them for null.
    createView();
    loadData();
}

// Lays the hidden part row and the block of three fields at the same top edge. The part row takes
// no space until loadData finds parts, shows it and moves the block down by one row.
void ZOPAddAdressViewController::createView() {
    const double width = ui::Screen::bounds().width();
    selectPartBt_ = std::make_shared<ui::Button>(ui::Rect(0, 0, width, kFieldRowHeight));
    selectPartBt_->setBackgroundColor(ui::Color::white());
    selectPartBt_->setHidden(true);
    partLabel_ = ZOPExpressForm::label(ui::Rect(10, 0, width - 120, kFieldRowHeight));
    selectPartBt_->addSubview(partLabel_);
    auto partWord = ZOPExpressForm::label(
        ui::Rect(width - 10 - kPartWordWidth, 0, kPartWordWidth, kFieldRowHeight), kPartUnit);
    partWord->setTextAlignment(ui::TextAlignment::Right);
    selectPartBt_->addSubview(partWord);
    ZOPExpressForm::addHairline(*selectPartBt_, kFieldRowHeight - theme::kHairline, 0);
    selectPartBt_->addAction(ui::TouchUpInside,
                             core::guard(weak_from_this(), [this](ui::Control&) { selectGardens(); }));
    view()->addSubview(selectPartBt_);

    // Three rows of 50 make the block 150 high. It is added after the part button and so lies over
    // it until it slides down.
    bgView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, 3 * kFieldRowHeight));
    bgView_->setBackgroundColor(ui::Color::white());
    view()->addSubview(bgView_);
    buildingTF_ = createTextField(0, kBuildingUnit, kBuildingPlaceholder,
                                  ui::KeyboardType::NumbersAndPunctuation, true);
    unitTF_ =
        createTextField(kFieldRowHeight, kUnitUnit, kUnitPlaceholder, ui::KeyboardType::NumberPad, true);
    roomTF_ =
        createTextField(2 * kFieldRowHeight, kRoomUnit, kRoomPlaceholder, ui::KeyboardType::NumberPad, false);

    // An empty building means there is nothing to prefill. Without this test a new entry would
    // open with "0" as its unit and room, the defaults of those numbers. The part is filled under
    // the same condition.
    if (!building_.empty()) {
        partLabel_->setText(part_);
        buildingTF_->setText(building_);
        unitTF_->setText(std::to_string(unit_));
        roomTF_->setText(std::to_string(room_));
    }
}

// Adds one row to bgView_: the field, the unit word at its right and, if `line` is set, a hairline
// at the bottom. On a screen 375 wide the field runs from 10 to 325 (375 - 20 - 40 = 315 wide) and
// the word from 325 to 365. This controller is the delegate, so Return arrives in
// textFieldShouldReturn.
std::shared_ptr<ui::TextField> ZOPAddAdressViewController::createTextField(double top,
                                                                           const std::string& unitWord,
                                                                           const std::string& placeholder,
                                                                           ui::KeyboardType keyboard,
                                                                           bool line) {
    const double width = ui::Screen::bounds().width();
    auto field = ZOPAccountForm::field(ui::Rect(10, top, width - 20 - kUnitWordWidth, kFieldRowHeight), this,
                                       placeholder, keyboard, ui::ReturnKeyType::Next, false, {});
    field->setFont(theme::font(14));
    field->addAction(ui::EditingChanged, core::guard(weak_from_this(), [this](ui::Control& control) {
                         textChange(static_cast<ui::TextField&>(control));
                     }));
    bgView_->addSubview(field);
    auto word = ZOPExpressForm::label(
        ui::Rect(width - 10 - kUnitWordWidth, top, kUnitWordWidth, kFieldRowHeight), unitWord);
    word->setTextColor(theme::greyText());
    word->setTextAlignment(ui::TextAlignment::Right);
    bgView_->addSubview(word);
    if (line) ZOPExpressForm::addHairline(*bgView_, top + kFieldRowHeight - theme::kHairline, 10);
    return field;
}

// Cleans a field after an edit instead of refusing keys. The work is put off to a later turn of
// the main queue, so the text is read and replaced once the current change event is over.
void ZOPAddAdressViewController::textChange(ui::TextField& field) {
    // Settled now, because the delayed block does not capture the controller. The building is the
    // one field checked with `letters` true; unit and room pass false.
    const bool letters = &field == buildingTF_.get();
    // A weak reference, so that a waiting clean-up neither keeps the field alive nor touches one
    // that is gone.
    std::weak_ptr<ui::View> weakField = field.shared_from_this();
    bag().addDelayed(core::MainQueue::after(0.0, [weakField, letters] {
        auto shown = std::static_pointer_cast<ui::TextField>(weakField.lock());
        if (!shown) return;
        const std::string kept = ZOPExpressCheck::houseNumberField(shown->text(), letters);
        // Writes back only a text that really changed, so ordinary valid typing is left
        // undisturbed.
        if (kept != shown->text()) shown->setText(kept);
    }));
}

// Leads the keyboard through the form: building to unit, unit to room, and from room it closes.
// Nothing is saved here.
bool ZOPAddAdressViewController::textFieldShouldReturn(ui::TextField& field) {
    if (&field == buildingTF_.get()) {
        unitTF_->becomeFirstResponder();
    } else if (&field == unitTF_.get()) {
        roomTF_->becomeFirstResponder();
    } else {
        view()->endEditing(true);
    }
    return true;
}

bool ZOPAddAdressViewController::withParts() const {
    return ZOPExpressCheck::hasParts(dataSourceArray_);
}

// Asks for the parts of communityId_ and shapes the form by the answer. The list is emptied first,
// so withParts works on an empty array until the answer is in.
void ZOPAddAdressViewController::loadData() {
    dataSourceArray_ = nlohmann::json::array();
    hudPostLoading(*view(), kPartsLoading);
    bag().add(ZOPNetAPIManager::sharedManager().communitypartWithId(
        communityId_, core::guard(weak_from_this(), [this](const nlohmann::json& data,
                                                           const ZOPNetAPIManager::Error& error) {
            hudCleanUp(*view());
            // An error or an answer that is no array leaves the list empty, so the form goes on as
            // for a community without parts and the resident can still type.
            if (!error && data.is_array()) dataSourceArray_ = data;
            if (withParts()) {
                // The wheel opens on the stored part, and cancelling it keeps that part.
                if (const auto stored = rowOf(partLabel_->text())) indexRow_ = *stored;
                selectPartBt_->setHidden(false);
                // The sheet has to exist before the animation moves it. It is created after
                // indexRow_ is set, because the wheel picks its opening row while it is being
                // built.
                createPickerView();
                ui::ViewAnimation::animate(kSlideDuration, [this] {
                    selectBackView_->setFrame(view()->bounds());
                    // Moves the field block from top 0 to top 50, which uncovers the part button
                    // under it. The wheel slides up in the same animation, so the resident is
                    // asked for the part without tapping first.
                    bgView_->setFrame(
                        ui::Rect(0, kFieldRowHeight, bgView_->frame().width(), bgView_->frame().height()));
                });
                // Skips the focus below: with the wheel open, the building field gets the keyboard
                // later, from selectPicker.
                return;
            }
            bag().addDelayed(core::MainQueue::after(
                kFocusDelay, core::guard(weak_from_this(), [this] { buildingTF_->becomeFirstResponder(); })));
        })));
}

// Gives an empty name for a row outside the list and for an entry that is not a string. The
// negative test has to come before the cast to an unsigned index, where -1 would turn into a huge
// number.
std::string ZOPAddAdressViewController::partAt(std::int64_t row) const {
    if (row < 0 || row >= static_cast<std::int64_t>(dataSourceArray_.size())) return {};
    const auto& entry = dataSourceArray_[static_cast<std::size_t>(row)];
    return entry.is_string() ? entry.get<std::string>() : std::string();
}

// Compares whole names exactly and returns the first match, so if two parts share a name the
// earlier row is taken.
std::optional<std::int64_t> ZOPAddAdressViewController::rowOf(const std::string& part) const {
    if (part.empty()) return std::nullopt;
    for (std::size_t row = 0; row < dataSourceArray_.size(); ++row) {
        if (dataSourceArray_[row].is_string() && dataSourceArray_[row].get<std::string>() == part)
            return static_cast<std::int64_t>(row);
    }
    return std::nullopt;
}

// Builds the sheet in its lowered position; the caller slides it up by setting its frame to the
// view's bounds. A sheet still present is removed first, so two never lie over the form. indexRow_
// must be settled beforehand.
void ZOPAddAdressViewController::createPickerView() {
    if (selectBackView_) selectBackView_->removeFromSuperview();
    const ui::Rect bounds = view()->bounds();
    const double width = bounds.width();
    // A sheet over the form: read as a dialog by what it asks, it keeps the keys while it shows; Escape
    // cancels it as its 取消 does.
    selectBackView_ =
        std::make_shared<ZOPDialogView>(ui::Rect(0, bounds.height() / 2, width, bounds.height()), kPartUnit,
                                        core::guard(weak_from_this(), [this] { cancelPickerView(); }));
    selectBackView_->setBackgroundColor(ui::Color::clear());
    // Fills the sheet above the bar. A tap there accepts the row the wheel rests on, unlike the
    // cancel button, which returns to the earlier one.
    auto tapArea =
        std::make_shared<ui::View>(ui::Rect(0, 0, width, bounds.height() - kPickerHeight - kPickerBarHeight));
    tapArea->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](auto&&...) { tapAction(); })));
    selectBackView_->addSubview(tapArea);

    auto bar = std::make_shared<ui::View>(
        ui::Rect(0, bounds.height() - kPickerHeight - kPickerBarHeight, width, kPickerBarHeight));
    bar->setBackgroundColor(ui::Color::white());
    ZOPExpressForm::addHairline(*bar, 0, 0);
    auto cancel = std::make_shared<ui::Button>(ui::Rect(0, 0, 60, kPickerBarHeight));
    cancel->setTitle(std::string(texts::cancel));
    cancel->titleLabel().setFont(theme::font(15));
    cancel->setTitleColor(theme::greyText());
    cancel->addAction(ui::TouchUpInside,
                      core::guard(weak_from_this(), [this](ui::Control&) { cancelPickerView(); }));
    bar->addSubview(cancel);
    auto confirm = std::make_shared<ui::Button>(ui::Rect(width - 60, 0, 60, kPickerBarHeight));
    confirm->setTitle(std::string(texts::ok));
    confirm->titleLabel().setFont(theme::font(15));
    confirm->setTitleColor(theme::barYellow());
    confirm->addAction(ui::TouchUpInside,
                       core::guard(weak_from_this(), [this](ui::Control&) { selectPicker(); }));
    bar->addSubview(confirm);
    selectBackView_->addSubview(bar);

    pickerView_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, bounds.height() - kPickerHeight, width, kPickerHeight));
    pickerView_->setBackgroundColor(ui::Color::white());
    // The data source and delegate come before selectRow, so the wheel can ask for its rows by the
    // time one is to be selected.
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    pickerView_->setShowsSelectionIndicator(true);
    pickerView_->selectRow(indexRow_, 0, false);
    selectBackView_->addSubview(pickerView_);
    view()->addSubview(selectBackView_);
}

// Needs a sheet made by createPickerView just before, as the pointer is used unchecked.
void ZOPAddAdressViewController::showPicker() {
    ui::ViewAnimation::animate(kSlideDuration, [this] { selectBackView_->setFrame(view()->bounds()); });
}

// With no sheet present it returns at once and `after` does not run. Otherwise `after` runs when
// the slide has ended but before the sheet is dropped.
void ZOPAddAdressViewController::hidePicker(std::function<void()> after) {
    if (!selectBackView_) return;
    const ui::Rect bounds = view()->bounds();
    ui::ViewAnimation::animate(
        kSlideDuration,
        [this, bounds] {
            selectBackView_->setFrame(ui::Rect(0, bounds.height() / 2, bounds.width(), bounds.height()));
        },
        core::guard(weak_from_this(), [this, after = std::move(after)](bool) {
            if (after) after();
            // Checked again because a second hide can start during the slide; whichever finishes
            // first has already cleared the pointer. Once pickerView_ is null, selectPicker and
            // tapAction return early.
            if (selectBackView_) selectBackView_->removeFromSuperview();
            selectBackView_.reset();
            pickerView_.reset();
        }));
}

// Makes a new sheet for each opening, since hidePicker throws the old one away. Closing the
// keyboard first keeps it from covering the wheel.
void ZOPAddAdressViewController::selectGardens() {
    view()->endEditing(true);
    createPickerView();
    showPicker();
}

// Accepts the wheel's row. The label changes at once, while indexRow_ and the focus follow after
// the slide. The row is read before the slide, so a wheel still turning cannot change what was
// accepted.
void ZOPAddAdressViewController::selectPicker() {
    if (!pickerView_) return;
    const std::int64_t row = pickerView_->selectedRowInComponent(0);
    partLabel_->setText(partAt(row));
    hidePicker([this, row] {
        indexRow_ = row;
        buildingTF_->becomeFirstResponder();
    });
}

bool ZOPAddAdressViewController::pickerViewShouldReturn(ui::PickerView&) {
    selectPicker();
    return true;
}

// Rewrites the label from indexRow_, which the wheel's own movement never changes, so the row on
// show when the sheet is cancelled has no effect.
void ZOPAddAdressViewController::cancelPickerView() {
    hidePicker([this] { partLabel_->setText(partAt(indexRow_)); });
}

// Accepts the row as selectPicker does, with two differences: the label changes after the slide,
// and the building field is not given the keyboard.
void ZOPAddAdressViewController::tapAction() {
    if (!pickerView_) return;
    const std::int64_t row = pickerView_->selectedRowInComponent(0);
    hidePicker([this, row] {
        indexRow_ = row;
        partLabel_->setText(partAt(row));
    });
}

// Counts entries that are not strings too. They show as blank rows, which keeps the wheel's row
// numbers equal to the indexes of the array.
std::int64_t ZOPAddAdressViewController::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) {
    return static_cast<std::int64_t>(dataSourceArray_.size());
}

std::optional<double> ZOPAddAdressViewController::pickerViewWidthForComponent(ui::PickerView&, std::int64_t) {
    return ui::Screen::bounds().width() - 20;
}

std::optional<std::string> ZOPAddAdressViewController::pickerViewTitleForRow(ui::PickerView&,
                                                                             std::int64_t row, std::int64_t) {
    return partAt(row);
}

// Checks and composes in one call. A non-empty problem is shown and the editor stays open with the
// entries as typed; otherwise the opener's block runs before the screen is popped.
void ZOPAddAdressViewController::saveAction() {
    // Tells the check whether the community has parts, so that the part label is judged by the
    // list and not by what it happens to hold.
    const bool parts = withParts();
    const auto composed = ZOPExpressCheck::composeHouseNumber(parts, partLabel_->text(), buildingTF_->text(),
                                                              unitTF_->text(), roomTF_->text());
    if (!composed.problem.empty()) {
        hudPostError(*view(), composed.problem);
        return;
    }
    // With no block set, valid entries just close the screen. The pieces go out beside the text,
    // unit and room as numbers, so the opener can store them and prefill the editor again later.
    if (result_) {
        result_(composed.text, partLabel_->text(), buildingTF_->text(),
                ZOPExpressCheck::unitNumber(unitTF_->text()), integerValue(roomTF_->text()));
    }
    ::rq_popBack(*this);
}
