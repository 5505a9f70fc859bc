#include "app/Account/ZOPUserAvatarCell.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

namespace {
constexpr double kAvatarSide = 50.0;
}  // namespace

ZOPUserAvatarCell::ZOPUserAvatarCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    const double width = ui::Screen::bounds().width();
    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 20, 100, 30));
    titleLabel_->setFont(theme::font(14));
    titleLabel_->setTextColor(theme::darkText());
    contentView().addSubview(titleLabel_);
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named(ZOPMyTexts::kArrow));
    const ui::Size size = arrow->frame().size;
    arrow->setFrame(ui::Rect(width - 7 - size.width, kHeight / 2 - size.height / 2, size.width, size.height));
    contentView().addSubview(arrow);
    avatarView_ = std::make_shared<ui::ImageView>(
        ui::Rect(arrow->frame().minX() - 4 - kAvatarSide, 10, kAvatarSide, kAvatarSide));
    avatarView_->layer().setCornerRadius(kAvatarSide / 2);
    avatarView_->setClipsToBounds(true);
    contentView().addSubview(avatarView_);
}

void ZOPUserAvatarCell::setAvatar(const std::string& title, const std::string& url,
                                  const ui::Image& placeholder) {
    titleLabel_->setText(title);
    rq_setImageWithURL(*avatarView_, url, placeholder);
}
