#include "app/Account/ZOPReSetPasswardViewController.h"

#include "app/Account/ZOPAccountCheck.h"
#include "app/Account/ZOPAccountCode.h"
#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPAccountTexts;
namespace form = ZOPAccountForm;

namespace {
constexpr double kNoticeHeight = 40.0;
}  // namespace

std::string ZOPReSetPasswardViewController::storedMobile() {
    auto user = ZOPSettings::sharedInstance().currentUser();
    return user ? user->mobile : std::string();
}

void ZOPReSetPasswardViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    setTitle(kSetPasswordTitle);
    addEndEditingGesture(*this);

    noticeLabel_ = rq_labelWithFrame(ui::Rect(0, 0, ui::Screen::bounds().size.width, kNoticeHeight),
                                     theme::font(13), std::nullopt, 1);
    ui::TextAttributes lead;
    lead.color = theme::greyText();
    ui::TextAttributes number;
    number.color = theme::yellow();
    ui::AttributedString notice(kCodeSentTo, lead);
    notice.append(ui::AttributedString(ZOPAccountCheck::maskedMobile(storedMobile()), number));
    noticeLabel_->setAttributedText(notice);
    view()->addSubview(noticeLabel_);

    auto box = form::addFieldBox(*view(), kNoticeHeight, 2);
    auto edited = [this] { checkLoginState(); };
    codeTextField_ = form::field(form::rowFrame(0, form::kBesideCodeButton), nullptr, kCodePlaceholder,
                                 ui::KeyboardType::NumberPad, ui::ReturnKeyType::Next, false, edited);
    box->addSubview(codeTextField_);
    timeBtn_ = form::addCodeButton(*box, core::guard(weak_from_this(), [this] { downTime(); }));
    passwardTextField_ =
        form::addPasswordRow(*box, 1, nullptr, ui::KeyboardType::NumberPad, ui::ReturnKeyType::Done, edited)
            .field;

    loginBtn_ = form::addSubmitButton(*view(), box->frame().maxY() + form::kFormGap, [this] { submit(); });

    downTime();
}

void ZOPReSetPasswardViewController::checkLoginState() {
    loginBtn_->setEnabled(ZOPAccountCheck::hasAtLeast(passwardTextField_->text(), kPasswordMinimum) &&
                          !codeTextField_->text().empty());
}

void ZOPReSetPasswardViewController::downTime() {
    ZOPAccountCode::beginCountdown(*timeBtn_);
    bag().add(ZOPAccountCode::request(*this, storedMobile(), kSmsResetPassword, *timeBtn_, *codeTextField_));
}

void ZOPReSetPasswardViewController::submit() {
    hudPostLoading(*view(), kSettingPassword);
    bag().add(ZOPNetAPIManager::sharedManager().resetpasswordWithMobile(
        storedMobile(), codeTextField_->text(), ZOPAccountCheck::passwordDigest(passwardTextField_->text()),
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            hudCleanUp(*view());
            if (error) return;
            form::announce(kPasswordReset);
            RQNetAPIClient::sharedJsonClient().setHeader("token", "");
            ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        })));
}
