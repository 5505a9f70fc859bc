#pragma once

#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CountdownButton.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"

// "设置密码": the signed-in resident sets a new password with an SMS code sent to the account's own number,
// asked for as soon as the screen is built. Success signs the resident out; the screen stays until the
// resident goes back.
class ZOPReSetPasswardViewController : public ZOPBaseViewController {
  public:
    ui::Label& noticeLabel() { return *noticeLabel_; }
    ui::TextField& codeTextField() { return *codeTextField_; }
    ui::TextField& passwardTextField() { return *passwardTextField_; }
    ui::CountdownButton& timeBtn() { return *timeBtn_; }
    ui::Button& loginBtn() { return *loginBtn_; }

    void viewDidLoad() override;

  private:
    // The signed-in resident's number (empty when nobody is signed in).
    static std::string storedMobile();
    void checkLoginState();
    void downTime();
    void submit();

    std::shared_ptr<ui::Label> noticeLabel_;
    std::shared_ptr<ui::TextField> codeTextField_;
    std::shared_ptr<ui::TextField> passwardTextField_;
    std::shared_ptr<ui::CountdownButton> timeBtn_;
    std::shared_ptr<ui::Button> loginBtn_;
};
