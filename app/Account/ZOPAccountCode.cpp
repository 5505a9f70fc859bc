#include "app/Account/ZOPAccountCode.h"

#include <memory>
#include <optional>

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPNetAPIManager.h"

using namespace ZOPAccountTexts;

namespace ZOPAccountCode {

bool mayRequest(ui::ViewController& screen, const std::string& mobile) {
    if (mobile.empty()) {
        hudPostError(*screen.view(), kEnterMobile);
        return false;
    }
    ZOPAccountForm::endEditing(screen);
    if (!isMobilePhoeNumber(mobile)) {
        hudPostError(*screen.view(), kEnterValidMobile);
        return false;
    }
    return true;
}

void beginCountdown(ui::CountdownButton& button) {
    button.setTitle(kCodeButtonStart, ui::Disabled);
    button.setEnabled(false);
    button.startWithSeconds(kCodeSeconds);
}

ZOPNetAPIManager::Task request(ui::ViewController& screen, const std::string& mobile,
                               const std::string& smsType, ui::CountdownButton& button,
                               ui::TextField& codeField) {
    hudPostLoading(*screen.view(), kFetchingCode);
    std::weak_ptr<ui::ViewController> weakScreen = screen.weak_from_this();
    std::weak_ptr<ui::View> weakButton = button.weak_from_this();
    std::weak_ptr<ui::View> weakField = codeField.weak_from_this();
    return ZOPNetAPIManager::sharedManager().verifycodeWithMobile(
        mobile, smsType,
        [weakScreen, weakButton, weakField](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            auto alive = weakScreen.lock();
            auto timeBtn = std::static_pointer_cast<ui::CountdownButton>(weakButton.lock());
            auto field = std::static_pointer_cast<ui::TextField>(weakField.lock());
            if (!alive || !timeBtn || !field) return;
            hudCleanUp(*alive->view());
            if (error) {
                timeBtn->stop();
                return;
            }
            hudPostMessage(*alive->view(), std::optional<std::string>(kCodeSent));
            timeBtn->setEnabled(false);
            timeBtn->startWithSeconds(kCodeSeconds);
            field->becomeFirstResponder();
        });
}

}  // namespace ZOPAccountCode
