#include "app/Account/ZOPUserCell.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPMyTexts;

namespace {
constexpr double kAvatarSide = 41.0;
constexpr double kAvatarLeft = 10.0;
constexpr double kAvatarTop = 15.0;
constexpr double kTitleTop = 18.0;
constexpr double kLineHeight = 20.0;
}  // namespace

ZOPUserCell::ZOPUserCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double width = ui::Screen::bounds().width();
    image_ = std::make_shared<ui::ImageView>(ui::Rect(kAvatarLeft, kAvatarTop, kAvatarSide, kAvatarSide));
    image_->layer().setCornerRadius(kAvatarSide / 2);
    image_->setClipsToBounds(true);
    contentView().addSubview(image_);
    arrow_ = std::make_shared<ui::ImageView>(ui::Image::named(kArrow));
    const ui::Size arrow = arrow_->frame().size;
    arrow_->setFrame(
        ui::Rect(width - 7 - arrow.width, (RQCellHeight() - arrow.height) / 2, arrow.width, arrow.height));
    contentView().addSubview(arrow_);
    const double titleLeft = image_->frame().maxX() + 10;
    title_ = std::make_shared<ui::Label>(
        ui::Rect(titleLeft, kTitleTop, width - arrow.width - 15 - titleLeft, kLineHeight));
    title_->setFont(theme::font(15));
    title_->setTextColor(theme::darkText());
    contentView().addSubview(title_);
    detail_ = std::make_shared<ui::Label>(ui::Rect(titleLeft, title_->frame().maxY() + 4, 200, kLineHeight));
    detail_->setFont(theme::font(11));
    detail_->setTextColor(theme::greyText());
    contentView().addSubview(detail_);
}

std::string ZOPUserCell::greeting(const std::optional<std::string>& realname) {
    // "亲" stands only for a name never given; an empty name is used as it is.
    std::string text = kGreeting;
    return text.replace(text.find("%@"), 2, realname.value_or(kGreetingNoName));
}

void ZOPUserCell::updateUI() {
    const auto user = ZOPSettings::sharedInstance().currentUser();
    const ui::Rect title = title_->frame();
    if (user) {
        rq_setImageWithURL(*image_, user->avatar, ui::Image::named(kDefaultAvatar));
        title_->setText(greeting(user->realname));
        title_->setFrame(ui::Rect(title.origin.x, 35 - kLineHeight / 2, title.width(), kLineHeight));
        detail_->setHidden(true);
    } else {
        image_->setImage(ui::Image::named(kDefaultAvatar));
        title_->setText(kSignInPrompt);
        title_->setFrame(ui::Rect(title.origin.x, kTitleTop, title.width(), kLineHeight));
        detail_->setText(kSignInBenefit);
        detail_->setHidden(false);
    }
}
