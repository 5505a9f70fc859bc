/*
 * Shows a form for a new delivery address for a parcel and sends it to the server. The parcel in
 * package_ fixes the community, which is loaded and displayed but cannot be edited here; the
 * resident enters name and mobile number and picks the house number on another screen. Saving
 * checks the fields, allows one request at a time and hands the created address to result_.
 * Without a parcel the form still appears, but it neither loads a community nor saves.
 */
#include "app/Account/ZOPPackagesExpressViewController.h"

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Account/ZOPExpressCheck.h"
#include "app/Account/ZOPExpressForm.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPPhoneField.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPExpressTexts;
namespace row = ZOPExpressForm;

namespace {

constexpr double kValueRightInset = 30.0;
constexpr double kHuhaoTitleWidth = 60.0;
constexpr double kWarningHeight = 50.0;
constexpr double kWarningIcon = 22.0;

}  // namespace

void ZOPPackagesExpressViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(texts::newAddress);
    rq_addNavBarBackButton(*this);
    auto save = rq_addRightBarButtonItemWithTitle(*this, std::string(kSave),
                                                  core::guard(weak_from_this(), [this] { saveExpress(); }));
    // Kept so that saveExpress can disable the button while its request runs.
    saveButton_ = save;
    addEndEditingGesture(*this);
    // The views must exist before loadCommunity, which may fill the community label at once,
    // without a request.
    createView();
    loadCommunity();
}

// Each row starts at the bottom edge of the one before, so a row added or made taller moves all
// that follow.
void ZOPPackagesExpressViewController::createView() {
    namespace form = ZOPAccountForm;
    const double width = ui::Screen::bounds().width();
    ui::View& root = *view();

    auto nameRow = row::addRow(root, 0, "", 0);
    // The Next key fits textFieldShouldReturn, which moves from this field to the mobile number.
    nameField_ = form::field(ui::Rect(row::kInset, 0, width - 2 * row::kInset, row::kContentHeight), this,
                             kParcelReceiverPlaceholder, ui::KeyboardType::Default, ui::ReturnKeyType::Next,
                             false, {});
    nameRow->addSubview(nameField_);
    auto mobileRow = row::addRow(root, nameRow->frame().maxY(), "", 0);
    mobileField_ = form::field(ui::Rect(row::kInset, 0, width - 2 * row::kInset, row::kContentHeight), this,
                               kParcelMobilePlaceholder, ui::KeyboardType::NumberPad, ui::ReturnKeyType::Done,
                               false, {});
    // The account's own number is only a starting value and can be changed; with nobody signed in
    // the field starts empty.
    if (const auto user = ZOPSettings::sharedInstance().currentUser()) mobileField_->setText(user->mobile);
    mobileRow->addSubview(mobileField_);

    auto communityRow = row::addRow(root, mobileRow->frame().maxY(), kCommunity);
    communityLabel_ =
        row::label(ui::Rect(row::kInset, 0, width - row::kInset - kValueRightInset, row::kContentHeight));
    communityLabel_->setTextAlignment(ui::TextAlignment::Right);
    communityRow->addSubview(communityLabel_);

    auto huhaoRow = row::addRow(root, communityRow->frame().maxY(), kHouseNumberTitle, kHuhaoTitleWidth);
    // The button fills the whole row and is added before the arrow and the label, which therefore
    // lie above it.
    huhaoButton_ = std::make_shared<ui::Button>(huhaoRow->bounds());
    huhaoButton_->addAction(ui::TouchUpInside,
                            core::guard(weak_from_this(), [this](ui::Control&) { chooseHuhao(); }));
    huhaoRow->addSubview(huhaoButton_);
    auto arrow = row::addArrow(*huhaoRow);
    const double valueLeft = row::kInset + kHuhaoTitleWidth;
    // The value takes the space between the 60-point title and a gap of 5 before the arrow, so the
    // width is worked out from both edges.
    huhaoLabel_ =
        row::label(ui::Rect(valueLeft, 0, arrow->frame().minX() - 5 - valueLeft, row::kContentHeight));
    huhaoLabel_->setTextAlignment(ui::TextAlignment::Right);
    // The label lies over the button and would otherwise take the taps meant for it.
    huhaoLabel_->setUserInteractionEnabled(false);
    huhaoRow->addSubview(huhaoLabel_);

    warningView_ = std::make_shared<ui::View>(ui::Rect(0, huhaoRow->frame().maxY(), width, kWarningHeight));
    warningView_->setBackgroundColor(theme::warningBand());
    // Centred in the band: (50 - 22) / 2 leaves 14 points above and below the icon.
    auto icon = std::make_shared<ui::ImageView>(
        ui::Rect(row::kInset, (kWarningHeight - kWarningIcon) / 2, kWarningIcon, kWarningIcon));
    icon->setImage(ui::Image::named(kWarningImage));
    warningView_->addSubview(icon);
    const double textLeft = icon->frame().maxX() + 5;
    auto warning =
        row::label(ui::Rect(textLeft, 0, width - textLeft - row::kInset, kWarningHeight), kWarning);
    warning->setFont(theme::font(13));
    warning->setTextColor(theme::priceOrange());
    warning->setNumberOfLines(2);
    warningView_->addSubview(warning);
    root.addSubview(warningView_);
}

void ZOPPackagesExpressViewController::loadCommunity() {
    if (!package_) return;
    auto& settings = ZOPSettings::sharedInstance();
    const auto poi = settings.poi();
    // For a parcel in the community that the settings already hold, the title is taken from there,
    // without a request or a loading sign.
    if (poi && package_->community_id == settings.communityId()) {
        showCommunity(poi->community);
        return;
    }
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().communityWithId(
        package_->community_id,
        core::guard(weak_from_this(), [this](const std::optional<ZOPCommunity>& community,
                                             const ZOPNetAPIManager::Error& error) {
            // The loading sign is removed before the result is looked at, so it also goes away
            // after a failure. In that case community_ stays empty, and the other methods allow
            // for this.
            hudCleanUp(*view());
            if (!error && community) showCommunity(*community);
        })));
}

void ZOPPackagesExpressViewController::showCommunity(const ZOPCommunity& community) {
    // Kept as well as shown: chooseHuhao needs the id and saveExpress the title.
    community_ = community;
    communityLabel_->setText(community.title);
}

bool ZOPPackagesExpressViewController::textFieldShouldReturn(ui::TextField& field) {
    // The fields are told apart by address. Any field other than the name simply closes the
    // keyboard.
    if (&field == nameField_.get()) {
        mobileField_->becomeFirstResponder();
    } else {
        field.resignFirstResponder();
    }
    return true;
}

void ZOPPackagesExpressViewController::chooseHuhao() {
    // Closes the keyboard before the other screen is pushed.
    view()->endEditing(true);
    // An id of 0 stands for a community that has not been loaded. The earlier choice is passed
    // along as well.
    ZOPAddAdressViewController::pushFor(
        *this, community_ ? community_->id : 0, houseNumber_,
        core::guard(weak_from_this(),
                    [this](const std::string& text, const ZOPAddAdressViewController::HouseNumber& picked) {
                        // The text and the parts are set together: checkState looks at the text,
                        // while the request sends both, so they have to describe the same house
                        // number.
                        huhaoLabel_->setText(text);
                        houseNumber_ = picked;
                    }));
}

bool ZOPPackagesExpressViewController::checkState() {
    // showProblems answers true when there was something to report, hence the negation: true here
    // means that the form can be sent.
    return !ZOPExpressCheck::showProblems(
        ZOPExpressCheck::parcelProblems(nameField_->text(), mobileField_->text(), huhaoLabel_->text()));
}

void ZOPPackagesExpressViewController::saveExpress() {
    // The order matters: checkState may show messages to the resident, so it runs last and not
    // while a save is under way or when there is no parcel.
    if (saving_ || !package_ || !checkState()) return;
    // Without the community's title (its request failed) the address is the house number alone.
    const std::string text = (community_ ? community_->title : std::string()) + huhaoLabel_->text();
    // Set before the request starts, so that a second tap finds it and an early answer can still
    // reset it.
    saving_ = true;
    saveButton_->setEnabled(false);
    // The community id comes from the parcel, not from community_, so saving works even if the
    // community was never loaded. The text joins title and house number with nothing between:
    // "Garden" and "3-501" give "Garden3-501".
    bag().add(ZOPNetAPIManager::sharedManager().expressaddWithcommunity_id(
        package_->community_id, houseNumber_.part, houseNumber_.building, houseNumber_.unit,
        houseNumber_.room, text, nameField_->text(), mobileField_->text(), package_->poi, 0,
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPExpress>& express, const ZOPNetAPIManager::Error& error) {
                        // Released on success and failure alike, so a failed save can be tried
                        // again with the fields as they were.
                        saving_ = false;
                        saveButton_->setEnabled(true);
                        if (error || !express || !result_) return;
                        // The screen does not close itself here; what follows a successful save is
                        // up to the receiver of the address.
                        result_(*express);
                    })));
}

bool ZOPPackagesExpressViewController::textFieldShouldChangeCharactersInRange(
    ui::TextField& field, ui::TextRange range, const std::string& replacement) {
    // Only the mobile field is filtered; in other fields every change is accepted without asking
    // ZOPPhoneField.
    return &field != mobileField_.get() || ZOPPhoneField::allowsChange(field.text(), range, replacement);
}
