#include "app/Account/ZOPWXLoginView.h"

#include "app/Account/Public/ZOPWXAuthorization.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kButtonInset = 30;
constexpr double kButtonTop = 16;
constexpr double kButtonHeight = 40;
constexpr double kNoteGap = 10;
constexpr double kNoteHeight = 14;
constexpr const char* kButtonImage = "icon_wxLogin";
const ui::Color kWeChatGreen = theme::weChatGreen();

}  // namespace

std::shared_ptr<ZOPWXLoginView> ZOPWXLoginView::shareLoginView() {
    return std::make_shared<ZOPWXLoginView>();
}

ZOPWXLoginView::ZOPWXLoginView() = default;

void ZOPWXLoginView::show() {
    const double w = ui::Screen::bounds().width();
    ui::View& panel = makePanel(kPanelHeight);

    loginButton_ =
        std::make_shared<ui::Button>(ui::Rect(kButtonInset, kButtonTop, w - kButtonInset * 2, kButtonHeight));
    loginButton_->setBackgroundColor(kWeChatGreen);
    loginButton_->layer().setCornerRadius(4);
    loginButton_->setImage(ui::Image::named(kButtonImage));
    loginButton_->setTitle(std::string(kButtonTitle));
    loginButton_->titleLabel().setFont(theme::font(15));
    loginButton_->setTitleColor(ui::Color::white());
    loginButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { wxLogin(); });
    panel.addSubview(loginButton_);

    auto note = rq_labelWithFrame(ui::Rect(0, bottom(*loginButton_) + kNoteGap, w, kNoteHeight),
                                  theme::font(12), theme::greyText(), 1);
    note->setText(kNote);
    panel.addSubview(note);
    ui::setAccessibilityLabel(*this, kNote);

    present();
}

void ZOPWXLoginView::wxLogin() {
    auto self = sharedFromThis();
    ZOPWXAuthorization::shared().sendAuthRequest();
    removeFromSuperview();
}
