#pragma once

#include <string>

#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/CountdownButton.h"
#include "platform/ui/text/TextField.h"

// Asking for an SMS code, as every account form does it with its countdown button.
namespace ZOPAccountCode {

// Whether a code may be asked for the typed number: an empty number shows "请输入手机号码", an invalid one
// (after editing ends) "请输入正确的手机号码", each as an error HUD over the screen.
bool mayRequest(ui::ViewController& screen, const std::string& mobile);

// Shows "60s", disables the button and counts 60 seconds down.
void beginCountdown(ui::CountdownButton& button);

// Sends the code request ("获取中..." over the screen). A failure stops the count ("重发"); a sent code is
// announced, the count runs again from 60 and the code field takes the focus. The request holds the screen
// weakly; the screen puts the request it returns into its bag.
ZOPNetAPIManager::Task request(ui::ViewController& screen, const std::string& mobile,
                               const std::string& smsType, ui::CountdownButton& button,
                               ui::TextField& codeField);

}  // namespace ZOPAccountCode
