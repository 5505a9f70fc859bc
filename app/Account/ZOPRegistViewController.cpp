#include "app/Account/ZOPRegistViewController.h"

#include "app/Account/ZOPAccountCheck.h"
#include "app/Account/ZOPAccountCode.h"
#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPPhoneField.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"

using namespace ZOPAccountTexts;
namespace form = ZOPAccountForm;

void ZOPRegistViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    addEndEditingGesture(*this);

    auto edited = [this] { checkRegisterState(); };
    auto first = form::addFieldBox(*view(), form::kFormTop, 2);
    mobileTextField_ = form::field(form::rowFrame(0, form::kBesideCodeButton), this, kMobilePlaceholder,
                                   ui::KeyboardType::NumberPad, ui::ReturnKeyType::Next, false, edited);
    first->addSubview(mobileTextField_);
    timeBtn_ = form::addCodeButton(*first, core::guard(weak_from_this(), [this] { downTime(); }));
    codeTextField_ = form::field(form::rowFrame(1), this, kCodePlaceholder, ui::KeyboardType::NumberPad,
                                 ui::ReturnKeyType::Done, false, edited);
    first->addSubview(codeTextField_);

    auto second = form::addFieldBox(*view(), first->frame().maxY() + form::kFormGap, 1);
    passwordTextField_ = form::addPasswordRow(*second, 0, this, ui::KeyboardType::ASCIICapable,
                                              ui::ReturnKeyType::Done, edited)
                             .field;

    loginBtn_ = form::addSubmitButton(*view(), second->frame().maxY() + form::kFormGap, [this] { submit(); });
    if (isRegist_) {
        bottomBtn_ = form::contractButton(loginBtn_->frame().maxY() + form::kFormGap, *this);
        view()->addSubview(bottomBtn_);
    }
}

void ZOPRegistViewController::checkRegisterState() {
    loginBtn_->setEnabled(!mobileTextField_->text().empty() && !codeTextField_->text().empty() &&
                          !passwordTextField_->text().empty());
}

void ZOPRegistViewController::downTime() {
    if (!ZOPAccountCode::mayRequest(*this, mobileTextField_->text())) return;
    ZOPAccountCode::beginCountdown(*timeBtn_);
    bag().add(ZOPAccountCode::request(*this, mobileTextField_->text(),
                                      isRegist_ ? kSmsRegist : kSmsResetPassword, *timeBtn_,
                                      *codeTextField_));
}

void ZOPRegistViewController::submit() {
    form::endEditing(*this);
    const std::string problems =
        ZOPAccountCheck::formProblems(mobileTextField_->text(), passwordTextField_->text());
    if (ZOPAccountCheck::showProblems(problems)) return;
    if (isRegist_) {
        regist();
    } else {
        resetPassword();
    }
}

void ZOPRegistViewController::regist() {
    hudPostLoading(*view(), kRegistering);
    bag().add(ZOPNetAPIManager::sharedManager().registWithMobile(
        mobileTextField_->text(), codeTextField_->text(),
        ZOPAccountCheck::passwordDigest(passwordTextField_->text()),
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        if (error) return;
                        form::announce(kRegistered);
                        if (registerSuccessBlock_) registerSuccessBlock_();
                    })));
}

void ZOPRegistViewController::resetPassword() {
    hudPostLoading(*view(), kSettingPassword);
    bag().add(ZOPNetAPIManager::sharedManager().resetpasswordWithMobile(
        mobileTextField_->text(), codeTextField_->text(),
        ZOPAccountCheck::passwordDigest(passwordTextField_->text()),
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            hudCleanUp(*view());
            if (error) return;
            form::announce(kPasswordReset);
            if (reSetPasswordSuccessBlock_) reSetPasswordSuccessBlock_(mobileTextField_->text());
            if (auto* navigation = navigationController()) navigation->popViewController(true);
        })));
}

bool ZOPRegistViewController::textFieldShouldChangeCharactersInRange(ui::TextField& field,
                                                                     ui::TextRange range,
                                                                     const std::string& replacement) {
    return &field != mobileTextField_.get() || ZOPPhoneField::allowsChange(field.text(), range, replacement);
}
