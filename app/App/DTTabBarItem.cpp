/*
 * Draws one tab button by overriding where the platform's button puts its icon and title, and by
 * laying a badge view over them. Icon, title and hint all start from the same content offset, so
 * they move together. The hint is derived from the stored kind and the current bounds, and is
 * built anew whenever the kind is set or the item is laid out.
 */
#include "app/App/DTTabBarItem.h"

#include "app/App/DTBadgeView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/ContentMode.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/gestures/LongPressGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"

namespace {

constexpr const char* kHintImage = "tab_hint";
constexpr const char* kBadgeImage = "tab_reddot";
constexpr double kDotSize = 12.0;

}  // namespace

DTTabBarItem::DTTabBarItem(const ui::Rect& frame) : ui::Button(frame) {
    imageView().setContentMode(ui::ContentMode::ScaleAspectFit);
    titleLabel().setTextAlignment(ui::TextAlignment::Center);
    titleLabel().setFont(theme::font(kTitleFontSize));
    setTitleColor(theme::greyText(), ui::Normal);
    setTitleColor(theme::barYellow(), ui::Selected);
    setAdjustsImageWhenHighlighted(false);

    badge_ = std::make_shared<DTBadgeView>();
    addSubview(badge_);

    // A long press counts as a tap, however far the finger wanders.
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    press->setAllowableMovement(1e9);
    press->addAction([this](ui::GestureRecognizer& recognizer) {
        // Fires once, when the press is recognised; without the test the later states of the same
        // press would send the action again.
        if (recognizer.state() == ui::GestureState::Began) {
            sendActionsForControlEvents(ui::TouchUpInside);
        }
    });
    addGestureRecognizer(press);
}

DTTabBarItem::~DTTabBarItem() = default;

std::shared_ptr<DTTabBarItem> DTTabBarItem::tabBarItemWithTitle(const std::string& title,
                                                                const ui::Image& image,
                                                                const ui::Image& selectedImage) {
    auto item = std::make_shared<DTTabBarItem>();
    item->setTitle(title);
    item->setImage(image);
    item->setSelectedImage(selectedImage);
    return item;
}

void DTTabBarItem::setTitle(const std::string& title) {
    title_ = title;
    // Named with its class because this class's own setTitle() hides the button's.
    ui::Button::setTitle(title, ui::Normal);
}

void DTTabBarItem::setImage(const ui::Image& image) {
    image_ = image;
    ui::Button::setImage(image, ui::Normal);
}

void DTTabBarItem::setSelectedImage(const ui::Image& image) {
    selectedImage_ = image;
    ui::Button::setImage(image, ui::Selected);
}

void DTTabBarItem::setContentOffset(ui::Point offset) {
    contentOffset_ = offset;
    // Both content rectangles and the hint depend on the offset, so a new layout moves them all.
    setNeedsLayout();
}

void DTTabBarItem::setHintType(std::int64_t type) {
    hintType_ = type;
    refreshHintView();
}

void DTTabBarItem::setHighlighted(bool) {}

ui::Rect DTTabBarItem::imageRectForContentRect(const ui::Rect&) const {
    // Centred across the item, one point from the top. An item 75 wide with no offset puts the
    // icon at x (75 - 32) / 2 = 21.5. The rectangle passed in is ignored in favour of the bounds.
    return {(bounds().width() - kIconSize) / 2 + contentOffset_.x, 1 + contentOffset_.y, kIconSize,
            kIconSize};
}

ui::Rect DTTabBarItem::titleRectForContentRect(const ui::Rect&) const {
    // Starts 32 points down, at full width. An item 49 high gives a title 11 high, ending at 43
    // and leaving 6 points below.
    return {contentOffset_.x, kIconSize + contentOffset_.y, bounds().width(), bounds().height() - 38};
}

void DTTabBarItem::layoutSubviews() {
    ui::Button::layoutSubviews();
    // Comes after the button's own layout, since the hint is placed by the item's new size.
    refreshHintView();
}

// What the hint shows is read after the tab's name: the dot as something unread, the word as it is.
void DTTabBarItem::refreshHintView() {
    // Cleared first, so a kind that shows nothing leaves neither a badge nor a spoken value from
    // the kind before.
    badge_->setBadgeValue(std::nullopt);
    ui::setAccessibilityValue(*this, "");
    const ui::Rect icon = imageRectForContentRect(bounds());
    if (hintType_ == kHintDot) {
        badge_->setImage(ui::Image::named(kHintImage));
        // For an item 75 wide without offset the icon's middle is (37.5, 17), so the dot stands at
        // (48.5, 1) and reaches 7 points past the icon's right edge.
        badge_->setFrame({icon.midX() + 11, icon.midY() - 16, kDotSize, kDotSize});
        ui::setAccessibilityValue(*this, texts::unread);
    } else if (hintType_ == kHintNew) {
        showBadgeText(kNewBadgeText);
        ui::setAccessibilityValue(*this, kNewBadgeText);
    }
    // Keeps the hint above the icon and title, which it overlaps.
    bringSubviewToFront(badge_.get());
}

void DTTabBarItem::showBadgeText(const std::string& text) {
    if (text.empty()) {
        badge_->setBadgeValue(std::nullopt);
        return;
    }
    // The insets keep the image's ends unstretched while its middle widens with the text.
    badge_->setImage(ui::Image::named(kBadgeImage).resizable(ui::EdgeInsets{0, 10, 0, 9}));
    badge_->setBadgeValue(text);
    const ui::Rect icon = imageRectForContentRect(bounds());
    // Placed by its centre, so a longer text spreads evenly to both sides of this point.
    badge_->setCenter({icon.maxX() + 1, icon.minY() + 10});
}
