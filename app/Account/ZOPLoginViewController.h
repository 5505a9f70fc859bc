#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// The one sign-in entry: the password login, presented modally in a navigation controller of its own, from
// which the resident may also sign in by SMS code, register or reset a forgotten password. Whichever road
// signs the resident in, the whole modal stack goes away and then the caller's block hears how (1 an existing
// account, 2 a new one, followed by the registration gift). Leaving without signing in calls nothing.
class ZOPLoginViewController : public ZOPBaseViewController,
                               public ui::TextFieldDelegate,
                               public ui::GestureRecognizerDelegate {
  public:
    using Success = std::function<void(std::int64_t type)>;

    // Presents a new login screen over `from`, animated; returns it.
    static std::shared_ptr<ZOPLoginViewController> login(const std::shared_ptr<ui::ViewController>& from,
                                                         bool isFromLaunch, Success success);
    static std::shared_ptr<ZOPLoginViewController> login(const std::shared_ptr<ui::ViewController>& from,
                                                         Success success) {
        return login(from, false, std::move(success));
    }

    bool isFromLaunch() const { return fromLaunch_; }
    void setFromLaunch(bool fromLaunch) { fromLaunch_ = fromLaunch; }
    const Success& successBlock() const { return successBlock_; }
    void setSuccessBlock(Success block) { successBlock_ = std::move(block); }

    ui::TextField& mobile() { return *mobile_; }
    ui::TextField& passward() { return *passward_; }
    ui::Button& loginBtn() { return *loginBtn_; }
    ui::Button& secureBtn() { return *secureBtn_; }
    ui::Button& strollBtn() { return *strollBtn_; }

    // The single exit after a sign-in: dismisses the modal stack, then tells the caller and, for a new
    // account, shows the registration gift.
    void loginSuccessWithType(std::int64_t type);
    // Leaves without signing in.
    void rq_popBack();
    // Signs in with the typed number and password (the login button and the password's return key).
    void login();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                             const ui::Touch& touch) override;

  private:
    void checkLoginState();
    void regist();
    void forgetPassword();
    void codeLogin();
    void askToVerify();
    // A screen pushed from here that signs the resident in reports through this block.
    std::function<void(std::int64_t)> exitBlock();

    bool fromLaunch_ = false;
    Success successBlock_;
    std::shared_ptr<ui::TextField> mobile_;
    std::shared_ptr<ui::TextField> passward_;
    std::shared_ptr<ui::Button> loginBtn_;
    std::shared_ptr<ui::Button> secureBtn_;
    std::shared_ptr<ui::Button> strollBtn_;
};
