/*
 * Builds a picture pop-up over the key window and acts on a tap according to its kind.
 * showWithType() stores the kind as the view's tag, picks a card size, a picture address and a
 * fallback image, and createViewWithFrame() makes the views and starts the opening animation. The
 * titles and tapImageView() later read the kind back from the tag. The banner record and the
 * images must be set before showing, because the card is built from them once.
 */
#include "app/Shared/ZOPPopWindowsView.h"

#include <cmath>
#include <limits>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Shared/ZOPPopInAnimation.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/services/Analytics.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kRegistPicParameter = "regist_pic";
constexpr const char* kRegistUrlParameter = "regist_url";
// What the registration gift's picture says, tuned with the picture: the pop-up is read by it.
constexpr const char* kRegistTitleParameter = "regist_title";
constexpr const char* kAdPlaceholder = "default_image2";
constexpr const char* kHongbaoPlaceholder = "hongbao_default";
constexpr const char* kRegistPlaceholder = "icon_regist";
constexpr const char* kCloseImage = "icon_clear_button";
constexpr double kDimAlpha = 0.5;
constexpr double kPictureCornerRadius = 4.0;

// With the 45 points above the picture taken off, the advertisement cards leave 300 x 400 and 250
// x 333.3 for it, a ratio of 3 to 4, and the other cards leave squares of 270 and 250.
const ui::Size kLargeAdCard{300, 445};
const ui::Size kLargeCard{270, 315};
const ui::Size kSmallAdCard{250, 1135.0 / 3.0};
const ui::Size kSmallCard{250, 295};

bool nearlyEqual(double a, double b) {
    // The tolerance is absolute and tiny, so at heights such as 667 this amounts to exact
    // equality.
    return std::fabs(a - b) < std::numeric_limits<double>::epsilon();
}

ui::Rect keyWindowBounds() {
    const ui::Window* window = ui::Window::keyWindow();
    // Without a key window the pop-up takes the screen's size.
    return window != nullptr ? window->bounds() : ui::Screen::bounds();
}

}  // namespace

ZOPPopWindowsView::ZOPPopWindowsView() {
    setFrame(keyWindowBounds());
    setBackgroundColor(theme::dim(kDimAlpha));
}

ui::Size ZOPPopWindowsView::cardSize(std::int64_t type, std::string_view deviceModel, double screenHeight) {
    // Both the model and the height must match: an "iPhone" of height 667 gets 300 x 445 for an
    // advertisement, one of height 568 gets 250 x 378.3, and an "iPad" gets the small card at any
    // height.
    const bool largePhone = (deviceModel == "iPhone" || deviceModel == "iPhone Simulator") &&
                            (nearlyEqual(screenHeight, 667) || nearlyEqual(screenHeight, 736));
    if (type == kAdvertisement) return largePhone ? kLargeAdCard : kSmallAdCard;
    return largePhone ? kLargeCard : kSmallCard;
}

void ZOPPopWindowsView::showWithType(std::int64_t type) {
    // sharedFromThis() needs the pop-up to be owned by a shared pointer already. Without a key
    // window the card is still built, but the pop-up is not attached here.
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    const ui::Size size = cardSize(type, currentDeviceModel(), ui::Screen::bounds().height());
    // Must be set before the card is built, since createViewWithFrame() and the titles it asks for
    // depend on the tag.
    setTag(type);
    // On a 375 x 667 screen and window, a 300 x 445 card starts at x 37.5 and y 111.
    const ui::Rect card((ui::Screen::bounds().width() - size.width) / 2,
                        (bounds().height() - size.height) / 2, size.width, size.height);
    switch (type) {
        case kAdvertisement: {
            // A missing record or banner gives an empty address, which makes createViewWithFrame()
            // show the fallback image instead of loading one.
            const bool hasAd = ad_ && ad_->ad;
            createViewWithFrame(card, hasAd ? ad_->ad->pic : std::string(),
                                placeorder_.isEmpty() ? ui::Image::named(kAdPlaceholder) : placeorder_);
            break;
        }
        case kHongbao:
            createViewWithFrame(card, ad_ && ad_->hongbao ? ad_->hongbao->pic : std::string(),
                                ui::Image::named(kHongbaoPlaceholder));
            break;
        case kQrCode:
            createViewWithFrame(card, std::string(), qrImage_);
            break;
        // Takes kRegistGift and any unlisted number; for the latter a tap just closes, as
        // tapImageView() has no action for it.
        default:
            createViewWithFrame(card, services::Analytics::shared().configParams(kRegistPicParameter),
                                ui::Image::named(kRegistPlaceholder));
            break;
    }
}

void ZOPPopWindowsView::createViewWithFrame(const ui::Rect& frame, const std::string& imageUrl,
                                            const ui::Image& placeholder) {
    const double w = frame.width();
    const double h = frame.height();
    advertisementView_ = std::make_shared<ui::View>(frame);
    advertisementView_->setBackgroundColor(ui::Color::clear());
    addSubview(advertisementView_);

    closeButton_ = std::make_shared<ui::Button>(ui::Rect(w - kCloseSide, 0, kCloseSide, kCloseSide));
    closeButton_->setImage(ui::Image::named(kCloseImage));
    ui::setAccessibilityLabel(*closeButton_, texts::close);
    // Captures the bare pointer because the pop-up owns the button: a shared pointer here would
    // form a cycle and keep the pop-up alive.
    closeButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { clear(); });
    advertisementView_->addSubview(closeButton_);

    // The picture starts 45 points down and the button ends at 30, so 15 points stay free between
    // them.
    pictureView_ = rq_imageViewWithFrame(ui::Rect(0, kPictureTop, w, h - kPictureTop));
    pictureView_->layer().setCornerRadius(kPictureCornerRadius);
    if (imageUrl.empty()) {
        pictureView_->setImage(placeholder);
    } else {
        rq_setImageWithURL(*pictureView_, imageUrl, placeholder);
    }
    pictureView_->setUserInteractionEnabled(true);
    pictureView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) tapImageView();
        }));
    advertisementView_->addSubview(pictureView_);
    // The pop-up is read as a dialog by what its picture shows, as the focus comes into it.
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
    ui::setAccessibilityLabel(*this, bannerTitle());
    // The picture is pressed for what it shows (a code only shows itself; a tap on it closes).
    if (tag() != kQrCode) {
        ui::setAccessibilityLabel(*pictureView_, pictureTitle());
        ui::setAccessibilityTraits(*pictureView_, ui::AccessibilityTraitButton);
    }

    // The picture alone is scaled, not the view around it, so the close button keeps its place
    // while it waits to fade in.
    ZOPPopInAnimation::run(pictureView_, closeButton_);
}

std::string ZOPPopWindowsView::bannerTitle() const {
    if (tag() == kRegistGift) return services::Analytics::shared().configParams(kRegistTitleParameter);
    // A missing record, a missing banner and a kind without a banner all end as null here and give
    // an empty title.
    const auto banner = !ad_                      ? nullptr
                        : tag() == kAdvertisement ? ad_->ad
                        : tag() == kHongbao       ? ad_->hongbao
                                                  : nullptr;
    return banner ? banner->title : std::string();
}

std::string ZOPPopWindowsView::pictureTitle() const {
    // An empty title, as from a banner without one, falls through to the wording for the tap's
    // action.
    if (std::string title = bannerTitle(); !title.empty()) return title;
    return tag() == kHongbao ? texts::grabRedEnvelope : texts::seeDetail;
}

void ZOPPopWindowsView::tapImageView() {
    auto self = sharedFromThis();  // the window may hold the last reference
    switch (tag()) {
        case kAdvertisement:
            ZOPUrlHandle::sharedInstance().handelUrl(ad_ && ad_->ad ? ad_->ad->url : std::string());
            break;
        case kHongbao:
            // The block is optional; without one the tap still closes the pop-up.
            if (sendHongBaoBlock_) sendHongBaoBlock_();
            break;
        case kRegistGift:
            ZOPUrlHandle::sharedInstance().handelUrl(
                services::Analytics::shared().configParams(kRegistUrlParameter));
            break;
        default:
            break;
    }
    removeFromSuperview();
}

void ZOPPopWindowsView::clear() {
    // Leaving the window may release the last other reference while a handler owned by this view
    // is still running, so this one keeps the object alive until the method returns.
    auto self = sharedFromThis();
    removeFromSuperview();
}

bool ZOPPopWindowsView::accessibilityPerformEscape() {
    clear();
    return true;
}
