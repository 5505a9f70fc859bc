#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CountdownButton.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// One form, two modes, pushed from the login screen (which sets the title): registration (number, SMS code of
// type "reg", new password; the new account is signed in) and the forgotten password (type "rstpw"; the form
// hands the number back and pops itself so the resident signs in with the new password).
class ZOPRegistViewController : public ZOPBaseViewController, public ui::TextFieldDelegate {
  public:
    bool isRegist() const { return isRegist_; }
    void setIsRegist(bool isRegist) { isRegist_ = isRegist; }
    void setRegisterSuccessBlock(std::function<void()> block) { registerSuccessBlock_ = std::move(block); }
    void setReSetPasswordSuccessBlock(std::function<void(const std::string& mobile)> block) {
        reSetPasswordSuccessBlock_ = std::move(block);
    }

    ui::TextField& mobileTextField() { return *mobileTextField_; }
    ui::TextField& codeTextField() { return *codeTextField_; }
    ui::TextField& passwordTextField() { return *passwordTextField_; }
    ui::CountdownButton& timeBtn() { return *timeBtn_; }
    ui::Button& loginBtn() { return *loginBtn_; }
    // The service-contract footer; none when resetting a password.
    ui::Button* bottomBtn() { return bottomBtn_.get(); }

    void viewDidLoad() override;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override;

  private:
    void checkRegisterState();
    void downTime();
    void submit();
    void regist();
    void resetPassword();

    bool isRegist_ = false;
    std::function<void()> registerSuccessBlock_;
    std::function<void(const std::string&)> reSetPasswordSuccessBlock_;
    std::shared_ptr<ui::TextField> mobileTextField_;
    std::shared_ptr<ui::TextField> codeTextField_;
    std::shared_ptr<ui::TextField> passwordTextField_;
    std::shared_ptr<ui::CountdownButton> timeBtn_;
    std::shared_ptr<ui::Button> loginBtn_;
    std::shared_ptr<ui::Button> bottomBtn_;
};
