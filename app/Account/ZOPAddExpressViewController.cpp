/*
 * Adds a delivery address or changes an existing one, depending on whether currentExpress_ has a
 * non-zero id. The chosen point, poi_, steers the detail box: in a community it opens the
 * house-number editor, elsewhere it takes typed text. houseNumber_ keeps the pieces behind that
 * text and is cleared when another point is picked, so pieces and point belong together. Saving
 * checks the form, sends the point's name and the detail as one text, and hands the returned
 * address to result_. Leaving compares the controls with the values the form opened with and asks
 * first if something changed.
 */
#include "app/Account/ZOPAddExpressViewController.h"

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Account/ZOPExpressCheck.h"
#include "app/Account/ZOPExpressForm.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Foundation/ZOPPhoneField.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPExpressLabel.h"
#include "app/Shared/ZOPMapPickerScreen.h"
#include "platform/core/Guard.h"
#include "platform/services/ContactsPicker.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

using namespace ZOPExpressTexts;
namespace row = ZOPExpressForm;

namespace {

constexpr double kFieldLeft = 70.0;
constexpr double kPlusWidth = 40.0;
constexpr double kPlusHeight = 44.0;
constexpr double kDetailAreaHeight = 78.0;
constexpr double kDetailHeight = 76.0;
constexpr double kMarkGap = 10.0;
constexpr double kSaveGap = 20.0;
constexpr double kSaveHeight = 44.0;
constexpr double kMarkWidth = 23.0;
constexpr double kMarkHeight = 12.0;

// Empty when nobody is signed in, so callers need no check of their own.
std::string signedInMobile() {
    const auto user = ZOPSettings::sharedInstance().currentUser();
    return user ? user->mobile : std::string();
}

}  // namespace

void ZOPAddExpressViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // The lambda calls the member rq_popBack, not the global function of that name, so the back
    // button passes through the question about unsaved entries.
    rq_addNavBarBackButton(*this, core::guard(weak_from_this(), [this] { rq_popBack(); }));
    addEndEditingGesture(*this);
    // Only a point the opener gave fills the detail: the point an address being changed brings with it
    // leaves that address's own detail as it is.
    const std::optional<ZOPPoi> presetPoi = poi_;
    createView();
    if (presetPoi) {
        const ZOPPoi& preset = *presetPoi;
        // A point given before the view was loaded was only stored. Setting it again now fills the
        // label and placeholder, and it has to come before the focus below, because editing is
        // refused while the community label is empty.
        setPoi(preset);
        // A plain place brings its address as the first detail, ready to be completed. A community
        // leaves the detail empty, as the house number goes there.
        if (preset.is_community == 0) {
            textView_->setText(preset.address);
            textView_->becomeFirstResponder();
        }
    }
}

// Stacks the rows from the top, each placed by the bottom edge of the one before, so a changed
// height moves everything under it. Stored values are filled in at the end, when all the controls
// they go into exist.
void ZOPAddExpressViewController::createView() {
    namespace form = ZOPAccountForm;
    const double width = ui::Screen::bounds().width();
    ui::View& root = *view();

    auto nameRow = row::addRow(root, 0, kReceiver);
    nameField_ =
        form::field(ui::Rect(kFieldLeft, 0, width - kFieldLeft - row::kInset, row::kContentHeight), this,
                    kReceiverPlaceholder, ui::KeyboardType::Default, ui::ReturnKeyType::Next, false, {});
    nameField_->setFont(theme::font(14));
    nameRow->addSubview(nameField_);

    auto mobileRow = row::addRow(root, nameRow->frame().maxY(), kMobile);
    // Stops 40 short of the right edge, which is the room the "+" button takes.
    mobileField_ =
        form::field(ui::Rect(kFieldLeft, 0, width - kFieldLeft - kPlusWidth, row::kContentHeight), this,
                    kMobilePlaceholder, ui::KeyboardType::NumberPad, ui::ReturnKeyType::Done, false, {});
    mobileField_->setFont(theme::font(14));
    mobileRow->addSubview(mobileField_);
    addMobileButton_ = std::make_shared<ui::Button>(
        ui::Rect(width - kPlusWidth, (row::kRowHeight - kPlusHeight) / 2, kPlusWidth, kPlusHeight));
    addMobileButton_->setTitle(std::string("+"));
    // It picks a number from the address book.
    ui::setAccessibilityLabel(*addMobileButton_, kContactsLabel);
    addMobileButton_->titleLabel().setFont(theme::font(24));
    addMobileButton_->setTitleColor(theme::barYellow());
    addMobileButton_->addAction(ui::TouchUpInside,
                                core::guard(weak_from_this(), [this](ui::Control&) { addMobile(); }));
    mobileRow->addSubview(addMobileButton_);

    auto communityRow = row::addRow(root, mobileRow->frame().maxY(), kAddress);
    communityButton_ =
        std::make_shared<ui::Button>(ui::Rect(kFieldLeft, 0, width - kFieldLeft, row::kContentHeight));
    communityButton_->addAction(ui::TouchUpInside,
                                core::guard(weak_from_this(), [this](ui::Control&) { chooseCommunity(); }));
    communityRow->addSubview(communityButton_);
    // The row's title is beside the button, not on it: a screen reader reads the button by it.
    ui::setAccessibilityLabel(*communityButton_, kAddress);
    auto arrow = row::addArrow(*communityRow);
    communityLabel_ =
        row::label(ui::Rect(kFieldLeft, 0, arrow->frame().minX() - kFieldLeft, row::kContentHeight));
    // The label is added after the button and lies over it. With its own touches switched off, a
    // tap on the community's name still reaches the button.
    communityLabel_->setUserInteractionEnabled(false);
    communityRow->addSubview(communityLabel_);

    auto detailArea =
        std::make_shared<ui::View>(ui::Rect(0, communityRow->frame().maxY(), width, kDetailAreaHeight));
    detailArea->setBackgroundColor(ui::Color::white());
    textView_ = std::make_shared<ui::PlaceholderTextView>(
        ui::Rect(row::kInset / 2, 0, width - row::kInset, kDetailHeight));
    textView_->setFont(theme::font(14));
    textView_->setTextColor(theme::darkText());
    textView_->setReturnKeyType(ui::ReturnKeyType::Done);
    textView_->setPlaceholder(kDetailPlaceholder);
    // As delegate this controller decides, each time editing is about to begin, whether the box
    // may be typed in or opens the house-number editor.
    textView_->setDelegate(this);
    detailArea->addSubview(textView_);
    root.addSubview(detailArea);

    auto markRow = row::addRow(root, detailArea->frame().maxY() + kMarkGap, kLabel);
    // Covers the whole row, so a tap anywhere along it opens the choice of labels.
    markButton_ = std::make_shared<ui::Button>(markRow->bounds());
    markButton_->addAction(ui::TouchUpInside,
                           core::guard(weak_from_this(), [this](ui::Control&) { selectMark(); }));
    markRow->addSubview(markButton_);
    ui::setAccessibilityLabel(*markButton_, kLabel);
    auto markArrow = row::addArrow(*markRow);
    // Sits 5 to the left of the arrow: with the arrow starting at 340, the picture runs from 312
    // to 335.
    markImage_ = std::make_shared<ui::ImageView>(ui::Rect(markArrow->frame().minX() - 5 - kMarkWidth,
                                                          (row::kRowHeight - kMarkHeight) / 2, kMarkWidth,
                                                          kMarkHeight));
    markRow->addSubview(markImage_);

    saveButton_ = std::make_shared<ui::Button>(
        ui::Rect(20, markRow->frame().maxY() + kSaveGap, width - 40, kSaveHeight));
    saveButton_->setBackgroundColor(theme::yellow());
    saveButton_->setTitle(std::string(kSave));
    saveButton_->setTitleColor(ui::Color::white());
    saveButton_->layer().setCornerRadius(2);
    saveButton_->layer().setMasksToBounds(true);
    saveButton_->addAction(ui::TouchUpInside,
                           core::guard(weak_from_this(), [this](ui::Control&) { saveExpress(); }));
    root.addSubview(saveButton_);

    // An address with id 0 counts as new, the same test that saveExpress and isUntouched use. The
    // three must agree, or a form filled as a change could be sent as an addition.
    if (currentExpress_ && currentExpress_->id != 0) {
        createViewWithCurrentExpress(*currentExpress_);
        // An address stored without a mobile is offered the signed-in resident's own number.
        mobileField_->setText(!currentExpress_->mobile.empty() ? currentExpress_->mobile : signedInMobile());
    }
}

// Fills the form from a stored address and notes in express_ the detail it opened with, which
// isUntouched later compares. The stored text holds the point's name and the detail together, so
// detailOf has to separate them.
void ZOPAddExpressViewController::createViewWithCurrentExpress(const ZOPExpress& express) {
    setExpressType(express.express_type);
    const ZOPPoi& point = express.poiInfo;
    // An id or a name is enough for a point. With neither, poi_ and the community label are left
    // alone and the resident has to choose a place before saving.
    const bool hasPoint = !point.poi.empty() || !point.name.empty();
    if (hasPoint) setPoi(point);
    nameField_->setText(express.name);
    // express_ has two meanings to keep apart. A value, even an empty one, is the detail as
    // opened. Unset means no detail came out although the stored text is not just the point's
    // name; the box is then empty and isUntouched treats the form as changed.
    express_.reset();
    if (!hasPoint) {
        express_ = std::string();
    } else if (const std::string detail = ZOPExpressCheck::detailOf(express.express, point.name);
               !detail.empty() || express.express == point.name) {
        express_ = detail;
    }
    textView_->setText(express_.value_or(std::string()));
    // A room of 0 stands for no house number, and then part, building and unit are dropped with
    // it.
    if (express.room != 0) {
        houseNumber_ = {express.part, express.building, express.unit, express.room};
    } else {
        houseNumber_ = {};
    }
}

// Keeps the point and, once the view is loaded, matches the label, placeholder and accessibility
// of the detail box to it. The detail text and houseNumber_ are not touched; pickedPoi clears them
// when the resident picks another point.
void ZOPAddExpressViewController::setPoi(const ZOPPoi& poi) {
    poi_ = poi;
    // Before loading there are no controls to update, so only the point is kept; viewDidLoad
    // applies it later.
    if (!isViewLoaded()) return;
    communityLabel_->setText(poi.name);
    textView_->setPlaceholder(poi.is_community != 0 ? kCommunityDetailPlaceholder : kPlaceDetailPlaceholder);
    // In a community the detail is the house number, picked in its own screen rather than typed: the box
    // is a button to the keys and to a screen reader.
    ui::setAccessibilityTrait(*textView_, ui::AccessibilityTraitButton, picksHouseNumber());
}

// True for a community whose name is on show. The null test on the label covers a call before
// createView has made it; a community with an empty name counts as not chosen.
bool ZOPAddExpressViewController::picksHouseNumber() const {
    return poi_ && poi_->is_community != 0 && communityLabel_ && !communityLabel_->text().empty();
}

// Keeps the number even when there is no picture yet to show it.
void ZOPAddExpressViewController::setExpressType(std::int64_t type) {
    expressType_ = type;
    if (!markImage_) return;
    // The picture says the label's name: the row reads it after its own.
    ZOPExpressLabel::showIn(*markImage_, type);
}

// Opens the map picker, created by its class name from the registry. Its properties carry the
// partner, whether the city is hidden and, if one is set, the current city.
void ZOPAddExpressViewController::chooseCommunity() {
    view()->endEditing(true);
    nlohmann::json properties = {{"partnerId", partnerId_}, {"hideCity", isFromPlaceOrder_}};
    if (const auto city = ZOPSettings::sharedInstance().city()) properties["city"] = city->archive();
    auto picker = ZOPScreenRegistry::shared().makeScreen(ZOPMapPickerScreen::kClassName, properties);
    // The registry returns a general screen, so the cast is needed to reach setPickBlock.
    if (auto* screen = dynamic_cast<ZOPMapPickerScreen*>(picker.get())) {
        screen->setPickBlock(core::guard(weak_from_this(), [this](const ZOPPoi& poi) { pickedPoi(poi); }));
    }
    if (auto* navigation = navigationController()) navigation->pushViewController(picker, true);
}

// Takes a newly picked point. The old detail and house number are dropped first, since they belong
// to the previous place and would otherwise be sent with the new one.
void ZOPAddExpressViewController::pickedPoi(const ZOPPoi& poi) {
    setPoi(poi);
    textView_->setText("");
    houseNumber_ = {};
    if (poi.is_community == 0) {
        textView_->setText(poi.address);
        textView_->becomeFirstResponder();
    }
    // Pops to this form rather than by one step, so screens stacked above the picker go as well.
    if (auto* navigation = navigationController()) navigation->popToViewController(this, true);
}

// Answers whether a community or place has been chosen, and posts a message if not. It closes the
// keyboard in both cases.
bool ZOPAddExpressViewController::chooseHuhao() {
    view()->endEditing(true);
    if (communityLabel_->text().empty()) {
        hudPostMessage(*view(), std::optional<std::string>(kChooseCommunity));
        return false;
    }
    return true;
}

// Opens the editor with the pieces kept so far, so a second visit starts from the last choice. The
// test of poi_ guards the use of its community id below.
void ZOPAddExpressViewController::selectRoom() {
    if (!chooseHuhao() || !poi_) return;
    view()->endEditing(true);
    ZOPAddAdressViewController::pushFor(
        *this, poi_->community_id, houseNumber_,
        core::guard(weak_from_this(),
                    [this](const std::string& text, const ZOPAddAdressViewController::HouseNumber& picked) {
                        // Text and pieces are replaced together, because saveExpress sends both
                        // and they have to describe the same room.
                        textView_->setText(text);
                        houseNumber_ = picked;
                    }));
}

// Returning false keeps the keyboard away. In a community the tap opens the house-number editor
// instead; otherwise typing is allowed once a place is chosen.
bool ZOPAddExpressViewController::textViewShouldBeginEditing(ui::TextView&) {
    if (picksHouseNumber()) {
        selectRoom();
        return false;
    }
    return chooseHuhao();
}

bool ZOPAddExpressViewController::textViewShouldChangeTextInRange(ui::TextView& textView, ui::TextRange,
                                                                  const std::string& replacement) {
    // Return closes the keyboard and adds no line break. The test is for a replacement that is
    // exactly one line break, so a pasted text that merely contains one is still accepted.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

bool ZOPAddExpressViewController::textFieldShouldReturn(ui::TextField& field) {
    if (&field == nameField_.get()) {
        mobileField_->becomeFirstResponder();
    } else if (&field == mobileField_.get()) {
        // The phone's Done (a keyboard's Return): the form is sent, or says what it still lacks.
        saveExpress();
    } else {
        field.resignFirstResponder();
    }
    return true;
}

// The index of the chosen name is stored directly as the label's type, so the order of
// ZOPExpressLabel::kNames decides which number is sent.
void ZOPAddExpressViewController::selectMark() {
    view()->endEditing(true);
    auto picker = std::make_shared<ZOPItemPickerView>();
    ui::setAccessibilityLabel(*picker, kLabel);
    picker->showWithPickType(
        std::vector<std::string>(std::begin(ZOPExpressLabel::kNames), std::end(ZOPExpressLabel::kNames)),
        core::guard(weak_from_this(), [this](std::int64_t index) { setExpressType(index); }));
}

// Asks for permission before opening the contacts. A refusal, or closing the picker without a
// choice, leaves the mobile field as it was.
void ZOPAddExpressViewController::addMobile() {
    view()->endEditing(true);
    LWPrivacyUtils::requestAddressBookPermission(core::guard(weak_from_this(), [this](bool granted) {
        if (!granted) return;
        services::ContactsPicker::shared().pickPhoneNumber(core::guard(
            weak_from_this(), [this](const std::optional<services::ContactsPicker::Choice>& choice) {
                if (choice) pickedNumber(choice->phone);
            }));
    }));
}

void ZOPAddExpressViewController::pickedNumber(const std::string& number) {
    // The chosen number itself is taken, cleaned of its "-" and "+86".
    const std::string cleaned = ZOPExpressCheck::cleanContactNumber(number);
    // A number that fails the check never reaches the field, so what was typed there before
    // survives a bad choice.
    if (isMobilePhoeNumber(cleaned)) {
        mobileField_->setText(cleaned);
        return;
    }
    // The picker stays for another choice; the message comes after it, so that it is drawn over it.
    addMobile();
    if (ui::Window* window = ui::Window::keyWindow()) hudPostError(*window, kBadContactNumber);
}

// showProblems returns true when it had something to report, hence the negation: true here means
// the form may be sent.
bool ZOPAddExpressViewController::checkState() {
    return !ZOPExpressCheck::showProblems(ZOPExpressCheck::formProblems(
        nameField_->text(), mobileField_->text(), communityLabel_->text(), textView_->text()));
}

// Sends the form unless a request is already under way or the check finds problems. Because
// saving_ is tested first, a second Done during a request does not even bring up the check's
// alert.
void ZOPAddExpressViewController::saveExpress() {
    view()->endEditing(true);
    if (saving_ || !checkState()) return;
    const ZOPPoi point = poi_.value_or(ZOPPoi());
    // For example "花园" in the label and "12栋2单元1201室" in the box go out as "花园12栋2单元1201室". When
    // the address is opened again, createViewWithCurrentExpress has this text split by the point's
    // name.
    const std::string text = communityLabel_->text() + textView_->text();
    auto answer = core::guard(weak_from_this(), [this](const std::optional<ZOPExpress>& express,
                                                       const ZOPNetAPIManager::Error& error) {
        // Released on success and on failure alike, so after an error the entries are still there
        // and can be sent again.
        saving_ = false;
        saveButton_->setEnabled(true);
        if (!error) saved(express);
    });
    // Set before the request is made, so that even an immediate answer finds the flag raised and
    // its reset is the last word.
    saving_ = true;
    saveButton_->setEnabled(false);
    auto& manager = ZOPNetAPIManager::sharedManager();
    if (currentExpress_ && currentExpress_->id != 0) {
        // Changing an address needs its id and the partner's id besides the fields; the call for a
        // new address takes neither. Both share one answer block, which is moved into whichever
        // call is made.
        bag().add(manager.v130Expressedit(currentExpress_->id, partnerId_, point.community_id,
                                          houseNumber_.part, houseNumber_.building, houseNumber_.unit,
                                          houseNumber_.room, text, nameField_->text(), mobileField_->text(),
                                          point.poi, expressType_, std::move(answer)));
    } else {
        bag().add(manager.expressaddWithcommunity_id(
            point.community_id, houseNumber_.part, houseNumber_.building, houseNumber_.unit,
            houseNumber_.room, text, nameField_->text(), mobileField_->text(), point.poi, expressType_,
            std::move(answer)));
    }
}

// Does nothing without a returned address or a block to receive it. The form does not pop itself
// here, so what follows a successful save is up to result_.
void ZOPAddExpressViewController::saved(const std::optional<ZOPExpress>& express) {
    if (!express || !result_) return;
    result_(*express);
}

// Tells whether leaving would lose anything. A stored address is compared field by field with its
// saved values, and the detail with express_; if express_ is unset the answer is false and the
// resident is asked.
bool ZOPAddExpressViewController::isUntouched() const {
    const std::string& mobile = mobileField_->text();
    if (currentExpress_ && currentExpress_->id != 0) {
        const ZOPExpress& express = *currentExpress_;
        return nameField_->text() == express.name && mobile == express.mobile &&
               communityLabel_->text() == express.poiInfo.name && express_ &&
               textView_->text() == *express_ && expressType_ == express.express_type;
    }
    // A new form opens with an empty mobile: that, or the resident's own number, counts as untouched.
    return nameField_->text().empty() && (mobile.empty() || mobile == signedInMobile()) &&
           communityLabel_->text().empty() && textView_->text().empty() && expressType_ == 0;
}

// Leaves at once when nothing has changed, otherwise asks. This member hides the global function
// of the same name, so the global one needs its leading "::" inside this class.
void ZOPAddExpressViewController::rq_popBack() {
    if (isUntouched()) {
        ::rq_popBack(*this);
    } else {
        showAlertView();
    }
}

void ZOPAddExpressViewController::showAlertView() {
    auto alert = std::make_shared<ui::AlertView>(kLeaveTitle, kLeaveMessage, kKeepEditing);
    // addButton returns the new button's index, which marks it as the destructive one. Its action
    // calls the global rq_popBack, as the member would find the form still changed and ask again.
    alert->setDestructiveButtonIndex(
        alert->addButton(kQuitEditing, core::guard(weak_from_this(), [this] { ::rq_popBack(*this); })));
    alert->show();
}

bool ZOPAddExpressViewController::textFieldShouldChangeCharactersInRange(ui::TextField& field,
                                                                         ui::TextRange range,
                                                                         const std::string& replacement) {
    // Only the mobile field is restricted; a change in another field passes by the first test.
    // ZOPPhoneField gets the present text, the range and the replacement, so it can judge the
    // change before it is made.
    return &field != mobileField_.get() || ZOPPhoneField::allowsChange(field.text(), range, replacement);
}
