#include "app/Shared/ZOPShopCarButton.h"

#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/views/Accessibility.h"

ZOPShopCarButton::ZOPShopCarButton(ui::Point origin, bool hiddenWhenEmpty)
    : ui::Button(ui::Rect(origin, ui::Size(kSize, kSize))), hiddenWhenEmpty_(hiddenWhenEmpty) {
    picture_ = std::make_shared<ui::ImageView>(bounds());
    picture_->setImage(ui::Image::named("icon_shop_car"));
    picture_->setClipsToBounds(true);
    picture_->layer().setCornerRadius(kSize / 2);
    picture_->setUserInteractionEnabled(false);
    addSubview(picture_);
    numberChange();
    // The observer dies with the button, so `this` stays valid while it is called.
    observer_ = core::NotificationCenter::defaultCenter().addObserver(
        kZOPShopCarChangeNotify, [this](const core::Notification&) { numberChange(); });
}

namespace {

// What the button is read as: what it opens and the number its badge shows.
std::string reading(std::int64_t quantity) {
    return quantity > 0 ? std::string(texts::cart) + " " + std::to_string(quantity)
                        : std::string(texts::cart);
}

}  // namespace

void ZOPShopCarButton::announceCount() {
    ui::accessibilityAnnounce(reading(ZOPSettings::sharedInstance().shopCar()->quantity()));
}

void ZOPShopCarButton::numberChange() {
    const std::int64_t quantity = ZOPSettings::sharedInstance().shopCar()->quantity();
    // A screen reader reads what the button opens and the number its badge shows, in its name (the badge's
    // own reading after the name would say the number twice).
    ui::setAccessibilityLabel(*this, reading(quantity));
    setBadgeNumberWithInt(*this, static_cast<std::uint64_t>(std::max<std::int64_t>(quantity, 0)));
    ui::setAccessibilityValue(*this, "");
    if (auto badge = badgeView(*this)) {
        setBadgeOrgin(*this, ui::Point(bounds().width() + 1 - badge->frame().width(), 0));
    }
    setHidden(quantity == 0 && hiddenWhenEmpty_);
}
