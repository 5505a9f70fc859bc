/*
 * Builds a dimmed backdrop, a card and a close button at construction, then animates them in and
 * out. The constructor does the whole layout, so show() only attaches the view and starts the
 * animation. The action button and the escape gesture both end in close(), as the close button
 * does, and a single flag makes the closing happen once. The view hands out shared pointers to
 * itself, so it must be owned by one before show() or close() is called.
 */
#include "app/App/ZOPPopNoticeView.h"

#include <utility>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPPopInAnimation.h"
#include "platform/services/Analytics.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kPlaceholder = "default_image2";
constexpr const char* kCloseImage = "icon_clear_button";
constexpr double kDimAlpha = 0.5;
constexpr double kCloseSeconds = 0.2;
constexpr double kCardWidth = 240;
constexpr double kCardHeight = 290;
constexpr double kCloseSide = 30;
constexpr double kCloseGap = 10;  // unscaled: between the close button and the card
constexpr double kPictureInset = 40;
constexpr double kPictureTop = 20;
constexpr double kButtonInset = 20;
constexpr double kButtonBottom = 60;
constexpr double kButtonHeight = 40;
constexpr double kNarrowScreen = 320;

const ui::Color kButtonColor = theme::yellow();

}  // namespace

ZOPPopNoticeView::ZOPPopNoticeView(std::string image, std::string title, std::function<void()> complete)
    : image_(std::move(image)), title_(std::move(title)), completeBlock_(std::move(complete)) {
    // Without a key window the view takes the screen's size, so the layout still has a frame.
    const ui::Window* window = ui::Window::keyWindow();
    setFrame(window != nullptr ? window->bounds() : ui::Screen::bounds());
    setUserInteractionEnabled(true);
    createBasicUI();
}

void ZOPPopNoticeView::createBasicUI() {
    const ui::Rect screen = ui::Screen::bounds();
    // The scale for the lengths below: 1 on a screen 375 wide, 1.104 on one 414 wide, where the
    // card becomes about 265 by 320.
    const double k = screen.width() / 375.0;

    shadowView_ = std::make_shared<ui::View>(ui::Rect(0, 0, screen.width(), screen.height()));
    shadowView_->setBackgroundColor(ui::Color::black());
    shadowView_->setAlpha(kDimAlpha);
    addSubview(shadowView_);

    const double cardW = kCardWidth * k;
    const double cardH = kCardHeight * k;
    backgroundView_ = std::make_shared<ui::View>(
        ui::Rect((screen.width() - cardW) / 2, (screen.height() - cardH) / 2, cardW, cardH));
    backgroundView_->setBackgroundColor(ui::Color::white());
    auto& card = backgroundView_->layer();
    card.setCornerRadius(8);
    card.setShadowColor(ui::Color::black());
    card.setShadowOpacity(0.2);
    card.setShadowRadius(2);
    card.setShadowOffset({1, 1});
    addSubview(backgroundView_);

    const ui::Rect cardFrame = backgroundView_->frame();
    const double side = kCloseSide * k;
    // Right edges line up, and the button's bottom is 10 points above the card. On a 375 by 667
    // screen the card starts at (67.5, 188.5), so the button stands at (277.5, 148.5) with side
    // 30.
    closeButton_ = std::make_shared<ui::Button>(
        ui::Rect(cardFrame.maxX() - side, cardFrame.y() - side - kCloseGap, side, side));
    closeButton_->setImage(ui::Image::named(kCloseImage));
    ui::setAccessibilityLabel(*closeButton_, texts::close);
    closeButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { close(); });
    // Starts invisible; show() hands it to the opening animation.
    closeButton_->setAlpha(0);
    addSubview(closeButton_);

    // The picture is square: at scale 1 its side is 240 - 2 * 40 = 160, which puts its bottom at
    // 180 in the card.
    const double pictureSide = cardW - kPictureInset * 2 * k;
    imageView_ = std::make_shared<ui::ImageView>(
        ui::Rect(kPictureInset * k, kPictureTop * k, pictureSide, pictureSide));
    rq_setImageWithURL(*imageView_, image_, ui::Image::named(kPlaceholder));
    backgroundView_->addSubview(imageView_);

    btn_ = std::make_shared<ui::Button>(ui::Rect(kButtonInset * k, cardH - kButtonBottom * k,
                                                 cardW - kButtonInset * 2 * k, kButtonHeight * k));
    btn_->layer().setCornerRadius(4);
    btn_->setClipsToBounds(true);
    btn_->setTitle(std::string(kButtonTitle));
    btn_->setTitleColor(ui::Color::white());
    btn_->setBackgroundColor(kButtonColor);
    // 17 points on screens wider than 320, 15 on a screen of 320 or less.
    btn_->titleLabel().setFont(theme::font(screen.width() > kNarrowScreen ? 17 : 15));
    btn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { pressBtn(); });
    backgroundView_->addSubview(btn_);

    // The title fills what is left between picture and button, so both must be laid out before it.
    // At scale 1 that is from 180 to 230, 50 points high.
    const double titleTop = imageView_->frame().maxY();
    titleLabel_ = rq_labelWithFrame(
        ui::Rect(btn_->frame().x(), titleTop, btn_->frame().width(), btn_->frame().y() - titleTop),
        theme::font(14), theme::darkText(), 1);
    titleLabel_->setText(title_);
    backgroundView_->addSubview(titleLabel_);
}

void ZOPPopNoticeView::show() {
    // The window's reference is what keeps the card alive once the caller lets go of its own.
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    // The backdrop was built at its final alpha, so it is set to zero here for the animation to
    // fade it in.
    shadowView_->setAlpha(0);
    ZOPPopInAnimation::run(backgroundView_, closeButton_,
                           [shadow = shadowView_] { shadow->setAlpha(kDimAlpha); });
}

void ZOPPopNoticeView::pressBtn() {
    // A tap during the closing animation must not run the block again.
    if (closing_) return;
    // Runs while the card is still open. If the block closes the card itself, the close() that
    // follows returns at once.
    if (completeBlock_) completeBlock_();
    close();
}

void ZOPPopNoticeView::close() {
    if (closing_) return;
    // Set before anything else, so a second tap within the 0.2 seconds neither counts the event
    // twice nor starts another animation.
    closing_ = true;
    services::Analytics::shared().event(kCloseEvent);
    // Held by the completion block, so the card outlives the animation even if the window drops it
    // earlier; the animation block can therefore use plain this.
    auto self = sharedFromThis();
    ui::ViewAnimation::animate(
        kCloseSeconds,
        [this] {
            shadowView_->setAlpha(0);
            backgroundView_->setTransform(
                ui::AffineTransform::scale(ZOPPopInAnimation::kStartScale, ZOPPopInAnimation::kStartScale));
        },
        [self](bool) { self->removeFromSuperview(); });
}

bool ZOPPopNoticeView::accessibilityPerformEscape() {
    close();
    // Tells the caller that the gesture was handled, also when the card was already closing.
    return true;
}
