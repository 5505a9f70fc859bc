/*
 * Builds the password sign-in form and brings every successful sign-in to one exit. The static
 * login wraps the screen in its own navigation controller; the member login checks the fields,
 * sends the request and then either leaves or offers verification. Registration, SMS login and
 * verification are pushed on the same stack and report back through exitBlock, which ends in
 * loginSuccessWithType just as the password road does. A password reset is the exception: it only
 * hands back a mobile number for the form.
 */
#include "app/Account/ZOPLoginViewController.h"

#include <string>

#include "app/Account/Public/ZOPRegistrationGift.h"
#include "app/Account/ZOPAccountCheck.h"
#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAccountTexts.h"
#include "app/Account/ZOPCodeLoginViewController.h"
#include "app/Account/ZOPRegistViewController.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIViewController+UIAdapter.h"
#include "app/Foundation/ZOPPhoneField.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Touch.h"

using namespace ZOPAccountTexts;
namespace form = ZOPAccountForm;

namespace {
constexpr double kBoxTop = 16.0;
constexpr double kButtonGap = 20.0;
constexpr double kButtonHeight = 43.0;
constexpr double kStrollHeight = 30.0;
constexpr double kStrollBottom = 12.0;
}  // namespace

// The flag and the block are set before presenting, because viewWillAppear reads the flag to
// choose the way out that it shows. With a null `from` nothing is presented, yet the screen is
// still returned.
std::shared_ptr<ZOPLoginViewController> ZOPLoginViewController::login(
    const std::shared_ptr<ui::ViewController>& from, bool isFromLaunch, Success success) {
    auto screen = std::make_shared<ZOPLoginViewController>();
    screen->setFromLaunch(isFromLaunch);
    screen->setSuccessBlock(std::move(success));
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    // Makes the screen the delegate of the pop gesture, so gestureRecognizerShouldReceiveTouch is
    // asked about its touches.
    navigation->interactivePopGestureRecognizer().setDelegate(screen.get());
    if (from) from->presentViewController(navigation, true);
    return screen;
}

void ZOPLoginViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(kLoginTitle);
    lw_setNavigationBarStyle(*this);  // the modal stack's bar is opaque like the application's
    rq_addRightBarButtonItemWithTitle(*this, std::string(kRegistTitle), [this] { regist(); });
    addEndEditingGesture(*this);

    auto box = form::addFieldBox(*view(), kBoxTop, 2);
    // Both fields share this callback, as the login button depends on the two together.
    auto edited = [this] { checkLoginState(); };
    mobile_ = form::field(form::rowFrame(0), this, kMobilePlaceholder, ui::KeyboardType::NumberPad,
                          ui::ReturnKeyType::Next, false, edited);
    box->addSubview(mobile_);
    auto password =
        form::addPasswordRow(*box, 1, this, ui::KeyboardType::Default, ui::ReturnKeyType::Done, edited);
    passward_ = password.field;
    secureBtn_ = password.toggle;

    const double buttonTop = box->frame().maxY() + kButtonGap;
    loginBtn_ = form::submitButton(ui::Rect(form::kBoxMargin, buttonTop, form::boxWidth(), kButtonHeight),
                                   kLoginButton, 16, 5, [this] { login(); });
    view()->addSubview(loginBtn_);
    const double linkTop = loginBtn_->frame().maxY();
    view()->addSubview(form::linkButton(ui::Rect(form::kBoxMargin, linkTop, 60, 40), kForgetPassword,
                                        [this] { forgetPassword(); }));
    // Lined up with the right edge of the login button: if that edge is at 305, the link starts at
    // 205 and is 100 wide.
    auto codeLoginButton = form::linkButton(ui::Rect(loginBtn_->frame().maxX() - 100, linkTop, 100, 40),
                                            kCodeLogin, [this] { codeLogin(); });
    codeLoginButton->setTag(200);
    view()->addSubview(codeLoginButton);
    strollBtn_ = form::linkButton(
        ui::Rect(0, 0, view()->bounds().size.width, kStrollHeight), kStroll, [this] { rq_popBack(); }, 16);
    // Stays hidden until viewWillAppear knows whether the screen was opened from launch; the y of
    // 0 above is likewise replaced in viewDidLayoutSubviews.
    strollBtn_->setHidden(true);
    view()->addSubview(strollBtn_);
}

// Offers one way out, depending on fromLaunch_: the stroll button at the bottom when opened from
// launch, otherwise a close button in the bar. Both end in rq_popBack.
void ZOPLoginViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    strollBtn_->setHidden(!fromLaunch_);
    if (!fromLaunch_)
        rq_addLeftBarButtonItemWithImageName(*this, kCloseImage, texts::close, [this] { rq_popBack(); });
}

void ZOPLoginViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    // Measured up from the bottom edge: in a view 568 high the button runs from 526 to 556, with
    // 12 left below it.
    strollBtn_->setFrame(
        ui::Rect(0, bounds.maxY() - kStrollBottom - kStrollHeight, bounds.size.width, kStrollHeight));
}

// Asks only whether both fields hold something; the finer checks wait for login, so a half-typed
// number already enables the button.
void ZOPLoginViewController::checkLoginState() {
    loginBtn_->setEnabled(!mobile_->text().empty() && !passward_->text().empty());
}

// The password's return key signs in directly, without looking at whether loginBtn_ is enabled. On
// the number field the key starts nothing here.
bool ZOPLoginViewController::textFieldShouldReturn(ui::TextField& field) {
    if (&field == passward_.get()) login();
    return true;
}

bool ZOPLoginViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&,
                                                                 const ui::Touch& touch) {
    return rq_endEditingTapReceivesTouchOn(touch.view());
}

// Works on copies of the two texts, so later edits do not touch the request under way. The
// password goes out as the result of passwordDigest, not as typed.
void ZOPLoginViewController::login() {
    form::endEditing(*this);
    const std::string mobile = mobile_->text();
    const std::string password = passward_->text();
    // Needed although the button is disabled for empty fields, because the return key gets here
    // without it. A true result means problems were found, and no request is sent.
    if (ZOPAccountCheck::showProblems(ZOPAccountCheck::formProblems(mobile, password))) return;
    hudPostLoading(*view(), kLoggingIn);
    bag().add(ZOPNetAPIManager::sharedManager().loginWithMobile(
        mobile, ZOPAccountCheck::passwordDigest(password), "",
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
                        // Clears the loading HUD before the outcome is examined, so no branch can
                        // leave it standing.
                        hudCleanUp(*view());
                        if (!error) {
                            services::Analytics::shared().event(kEventLoginByPassword);
                            loginSuccessWithType(kSignedIn);
                        } else if (error->code() == kUnverifiedCode) {
                            askToVerify();
                        }
                    })));
}

// Handles an account whose number is not yet verified: on OK the SMS screen opens with the number
// and password already typed. They are read when OK is tapped, not when the alert appears.
// Cancelling leaves the form as it was.
void ZOPLoginViewController::askToVerify() {
    auto alert = std::make_shared<ui::AlertView>(kUnverifiedTitle, kUnverifiedMessage, texts::cancel);
    alert->addButton(texts::ok, core::guard(weak_from_this(), [this] {
                         auto verify = std::make_shared<ZOPCodeLoginViewController>();
                         verify->setMobile(mobile_->text());
                         verify->setPassword(passward_->text());
                         verify->setIsRegist(true);
                         verify->setSuccessBlock(exitBlock());
                         if (auto* navigation = navigationController())
                             navigation->pushViewController(verify, true);
                     }));
    alert->show();
}

// Holds this screen weakly, so a pushed screen can store the block without keeping the login
// screen alive.
std::function<void(std::int64_t)> ZOPLoginViewController::exitBlock() {
    return core::guard(weak_from_this(), [this](std::int64_t type) { loginSuccessWithType(type); });
}

void ZOPLoginViewController::regist() {
    auto screen = std::make_shared<ZOPRegistViewController>();
    screen->setTitle(kRegistTitle);
    screen->setIsRegist(true);
    // The register block takes no argument, so the type is fixed here as kRegisteredAccount, which
    // later brings up the gift. The wrapper needs no guard of its own because `exit` already
    // carries one.
    auto exit = exitBlock();
    screen->setRegisterSuccessBlock([exit] { exit(kRegisteredAccount); });
    navigationController()->pushViewController(screen, true);
}

void ZOPLoginViewController::forgetPassword() {
    services::Analytics::shared().event(kEventForgetPassword);
    auto screen = std::make_shared<ZOPRegistViewController>();
    screen->setTitle(kResetTitle);
    screen->setIsRegist(false);
    // A reset does not sign anyone in; it fills in the number and leaves the resident to log in.
    // checkLoginState is called by hand because the text changes from code, and the button stays
    // disabled while the password is empty.
    screen->setReSetPasswordSuccessBlock(core::guard(weak_from_this(), [this](const std::string& mobile) {
        mobile_->setText(mobile);
        checkLoginState();
    }));
    navigationController()->pushViewController(screen, true);
}

void ZOPLoginViewController::codeLogin() {
    services::Analytics::shared().event(kEventClickSmsLogin);
    auto screen = std::make_shared<ZOPCodeLoginViewController>();
    screen->setIsRegist(false);
    screen->setSuccessBlock(exitBlock());
    navigationController()->pushViewController(screen, true);
}

void ZOPLoginViewController::rq_popBack() {
    if (auto* navigation = navigationController()) navigation->dismissViewController(true);
}

// Without a navigation controller there is nothing to dismiss, and the caller is not told either.
// Otherwise the block and the gift wait for the dismissal to finish, the block first; an empty
// block is skipped, but a new account still gets the gift.
void ZOPLoginViewController::loginSuccessWithType(std::int64_t type) {
    ui::NavigationController* navigation = navigationController();
    if (navigation == nullptr) return;
    // The screen goes with its navigation controller: the completion keeps only what it calls.
    navigation->dismissViewController(true, [success = successBlock_, type] {
        if (success) success(type);
        if (type == kRegisteredAccount) ZOPRegistrationGift::show();
    });
}

bool ZOPLoginViewController::textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                                    const std::string& replacement) {
    // Only the number field is filtered; an edit in the password field is accepted as it comes.
    return &field != mobile_.get() || ZOPPhoneField::allowsChange(field.text(), range, replacement);
}
