#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CountdownButton.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// "验证手机号": signs the resident in with a code sent by SMS (type "login"), or, after the password login
// found the number not yet verified, verifies it with a code of type "reg" and registers the account with the
// password typed there. Ends by calling its success block with 1 (an existing account) or 2 (a new one); the
// login screen then dismisses everything.
class ZOPCodeLoginViewController : public ZOPBaseViewController, public ui::TextFieldDelegate {
  public:
    using Success = std::function<void(std::int64_t type)>;

    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string mobile) { mobile_ = std::move(mobile); }
    // The plain password carried from the login screen (verification only); it is digested before it is sent.
    void setPassword(std::string password) { password_ = std::move(password); }
    bool isRegist() const { return isRegist_; }
    void setIsRegist(bool isRegist) { isRegist_ = isRegist; }
    void setSuccessBlock(Success block) { successBlock_ = std::move(block); }

    ui::TextField& mobileTextField() { return *mobileTextField_; }
    ui::TextField& codeTextField() { return *codeTextField_; }
    ui::CountdownButton& timeBtn() { return *timeBtn_; }
    ui::Button& loginBtn() { return *loginBtn_; }
    ui::Button& bottomBtn() { return *bottomBtn_; }

    void viewDidLoad() override;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override;

  private:
    void checkLoginState();
    void downTime();
    void sendCode();
    void submit();
    void registWithCode();
    void loginWithCode();

    std::string mobile_;
    std::string password_;
    bool isRegist_ = false;
    Success successBlock_;
    std::shared_ptr<ui::TextField> mobileTextField_;
    std::shared_ptr<ui::TextField> codeTextField_;
    std::shared_ptr<ui::CountdownButton> timeBtn_;
    std::shared_ptr<ui::Button> loginBtn_;
    std::shared_ptr<ui::Button> bottomBtn_;
};
