/*
 * Runs the SMS code screen in two modes chosen by isRegist_: signing in with a code, or
 * registering the number with the password carried in. Mode, number and password must be set
 * before the view loads, because viewDidLoad reads the mode to decide whether to prefill the
 * number and request a code at once. Edits switch the submit button, submit picks the request by
 * mode, and a successful reply ends in successBlock_ with the kind of account. A failed reply
 * leaves the form as it is.
 */
#include "app/Account/ZOPCodeLoginViewController.h"

#include "app/Account/ZOPAccountCheck.h"
#include "app/Account/ZOPAccountCode.h"
#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPPhoneField.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"

using namespace ZOPAccountTexts;
namespace form = ZOPAccountForm;

void ZOPCodeLoginViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    setTitle(kVerifyPhoneTitle);
    addEndEditingGesture(*this);

    auto box = form::addFieldBox(*view(), form::kFormTop, 2);
    // This callback dereferences loginBtn_, so the button has to exist before any edit is
    // reported; the number is therefore filled in only at the end of the method.
    auto edited = [this] { checkLoginState(); };
    mobileTextField_ = form::field(form::rowFrame(0, form::kBesideCodeButton), this, kMobilePlaceholder,
                                   ui::KeyboardType::NumberPad, ui::ReturnKeyType::Next, false, edited);
    box->addSubview(mobileTextField_);
    timeBtn_ = form::addCodeButton(*box, core::guard(weak_from_this(), [this] { downTime(); }));
    codeTextField_ = form::field(form::rowFrame(1), this, kCodePlaceholder, ui::KeyboardType::NumberPad,
                                 ui::ReturnKeyType::Done, false, edited);
    box->addSubview(codeTextField_);

    loginBtn_ = form::addSubmitButton(*view(), box->frame().maxY() + form::kFormGap, [this] { submit(); });
    bottomBtn_ = form::contractButton(loginBtn_->frame().maxY() + form::kFormGap, *this);
    view()->addSubview(bottomBtn_);

    if (isRegist_) {
        mobileTextField_->setText(mobile_);
        // Must follow setText, since downTime reads the number from the field and not from
        // mobile_.
        downTime();
    }
}

void ZOPCodeLoginViewController::checkLoginState() {
    loginBtn_->setEnabled(!mobileTextField_->text().empty() && !codeTextField_->text().empty());
}

void ZOPCodeLoginViewController::downTime() {
    // A refused number returns before the countdown starts, so the button is not held back when no
    // code was requested.
    if (!ZOPAccountCode::mayRequest(*this, mobileTextField_->text())) return;
    ZOPAccountCode::beginCountdown(*timeBtn_);
    sendCode();
}

void ZOPCodeLoginViewController::sendCode() {
    bag().add(ZOPAccountCode::request(*this, mobileTextField_->text(), isRegist_ ? kSmsRegist : kSmsLogin,
                                      *timeBtn_, *codeTextField_));
}

void ZOPCodeLoginViewController::submit() {
    // A true result means problems were found, and the method stops before any request is made.
    if (ZOPAccountCheck::showProblems(
            ZOPAccountCheck::formProblems(mobileTextField_->text(), std::nullopt))) {
        return;
    }
    if (isRegist_) {
        registWithCode();
    } else {
        loginWithCode();
    }
}

void ZOPCodeLoginViewController::registWithCode() {
    hudPostLoading(*view(), kRegistering);
    // The guard holds the screen weakly, so a pending reply does not keep it alive.
    bag().add(ZOPNetAPIManager::sharedManager().registWithMobile(
        mobileTextField_->text(), codeTextField_->text(), ZOPAccountCheck::passwordDigest(password_),
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        if (error) return;
                        form::announce(kRegistered);
                        if (successBlock_) successBlock_(kRegisteredAccount);
                    })));
}

void ZOPCodeLoginViewController::loginWithCode() {
    bag().add(ZOPNetAPIManager::sharedManager().loginWithMobile(
        mobileTextField_->text(), "", codeTextField_->text(),
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPUser>& user, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        if (error) return;
                        services::Analytics::shared().event(kEventLoginBySms);
                        // A reply without a user counts as an existing account. With
                        // verifyCodeLogin at 1 the registration is announced and the block gets
                        // kRegisteredAccount; with 0 it gets kSignedIn.
                        const bool created = user && user->verifyCodeLogin != 0;
                        if (created) form::announce(kRegistered);
                        if (successBlock_) successBlock_(created ? kRegisteredAccount : kSignedIn);
                    })));
}

bool ZOPCodeLoginViewController::textFieldShouldChangeCharactersInRange(ui::TextField& field,
                                                                        ui::TextRange range,
                                                                        const std::string& replacement) {
    // Only the mobile field is filtered; changes to the code field are let through.
    return &field != mobileTextField_.get() || ZOPPhoneField::allowsChange(field.text(), range, replacement);
}
