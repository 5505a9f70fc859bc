/*
 * Draws the callout of the destination pin and passes taps on its navigate button to a delegate.
 * Setting an annotation sizes the view for the annotation's state and then rebuilds the bubble,
 * its texts and the button. The annotation is shared with its owner, who may change it in place,
 * so each layout compares it with a copy of the values last drawn and rebuilds on a difference.
 * The pin image is made once and only moved afterwards.
 */
#include "app/Location/RegionAnnotationView.h"

#include <algorithm>
#include <tuple>

#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/ImageView.h"

namespace {

// The bubble's 46 plus the 10 of the small pointer under it; the pin starts right below, at 56.
constexpr double kContainerHeight = 56.0;
constexpr double kBubbleHeight = 46.0;
constexpr double kButtonWidth = 65.0;

std::shared_ptr<ui::Label> whiteLabel(const ui::Rect& frame, const std::string& text, double size) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(theme::font(size));
    label->setTextColor(ui::Color::white());
    label->setText(text);
    return label;
}

}  // namespace

RegionAnnotationView::RegionAnnotationView() {
    setBackgroundColor(ui::Color::clear());
}

void RegionAnnotationView::setRegionAnnotaytion(std::shared_ptr<RegionAnnotation> annotation) {
    regionAnnotaytion_ = std::move(annotation);
    addCallView();
}

// An empty line counts as 0 wide. With a title of 120 and a subtitle of 180 the result is 180;
// with both empty the minimum of 80 applies.
double RegionAnnotationView::lineWidth(const RegionAnnotation& annotation) {
    auto measured = [](const std::string& text, double size) {
        return text.empty() ? 0.0 : theme::font(size).boundingSize(text, kMaxLineWidth).width;
    };
    return std::max({measured(annotation.title, 14), measured(annotation.subtitle, 12), kMinLineWidth});
}

ui::Size RegionAnnotationView::sizeFor(const RegionAnnotation& annotation) {
    // The 75 is 5 of margin on each side of the text plus the 65 of the button. For w = 180 the
    // view is 255 wide and the button spans 190 to 255. In the other states the button starts at
    // 120 and ends at 185, which is kFixedWidth.
    if (annotation.annotationStatus == RegionAnnotation::kStateFound)
        return ui::Size(lineWidth(annotation) + 75, kHeight);
    return ui::Size(kFixedWidth, kHeight);
}

void RegionAnnotationView::addCallView() {
    if (!regionAnnotaytion_) return;
    // The view is resized around its centre, so the callout does not shift sideways when its width
    // changes: with the centre at x = 200, going from 255 to 185 wide moves the left edge from
    // 72.5 to 107.5.
    const ui::Point centre = center();
    const ui::Size size = sizeFor(*regionAnnotaytion_);
    setFrame(ui::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
    initUI();
}

void RegionAnnotationView::layoutSubviews() {
    ui::View::layoutSubviews();
    // Rebuilt only when what it shows changed, so that building it does not lay it out again for ever.
    if (regionAnnotaytion_ &&
        shown_ != std::tie(regionAnnotaytion_->annotationStatus, regionAnnotaytion_->title,
                           regionAnnotaytion_->subtitle, isBroker_))
        addCallView();
}

void RegionAnnotationView::initUI() {
    if (regionDetailView_) regionDetailView_->removeFromSuperview();
    const RegionAnnotation& annotation = *regionAnnotaytion_;
    // Recorded before any subview is added, so a layout that the building causes finds nothing
    // changed.
    shown_ = {annotation.annotationStatus, annotation.title, annotation.subtitle, isBroker_};
    const double width = bounds().width();
    regionDetailView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kContainerHeight));
    regionDetailView_->setBackgroundColor(ui::Color::clear());

    auto bubble = std::make_shared<ui::ImageView>(ui::Image::named("wl_map_icon_5").stretchable(28, 16));
    bubble->setFrame(ui::Rect(0, 0, width, kBubbleHeight));
    regionDetailView_->addSubview(bubble);
    auto pointer = std::make_shared<ui::ImageView>(ui::Image::named("wl_map_icon_4"));
    pointer->setFrame(ui::Rect(width / 2 - 8, kBubbleHeight, 16, 10));
    regionDetailView_->addSubview(pointer);

    double buttonX = 120;
    switch (annotation.annotationStatus) {
        case RegionAnnotation::kStateLookingUp: {
            auto spinner =
                std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::White);
            spinner->setFrame(ui::Rect(0, 0, 30, kBubbleHeight));
            spinner->startAnimating();
            regionDetailView_->addSubview(spinner);
            regionDetailView_->addSubview(
                whiteLabel(ui::Rect(30, 0, 90, kBubbleHeight), texts::loadingAddress, 14));
            break;
        }
        case RegionAnnotation::kStateFound: {
            const double w = lineWidth(annotation);
            regionDetailView_->addSubview(whiteLabel(ui::Rect(5, 5, w, 15), annotation.title, 14));
            regionDetailView_->addSubview(whiteLabel(ui::Rect(5, 25, w, 15), annotation.subtitle, 12));
            buttonX = w + 10;
            break;
        }
        // Any status other than looking up and found ends here. The text is fixed; the
        // annotation's own title is not drawn.
        default: {
            auto failed = whiteLabel(ui::Rect(0, 0, 120, kBubbleHeight), "加载地址失败", 14);
            failed->setTextAlignment(ui::TextAlignment::Center);
            regionDetailView_->addSubview(failed);
            break;
        }
    }

    auto navigate = std::make_shared<ui::Button>(ui::Rect(buttonX, 0, kButtonWidth, kBubbleHeight));
    navigate->setBackgroundColor(ui::Color::clear());
    navigate->setImage(ui::Image::named(isBroker_ ? "wl_map_icon_1" : "wl_map_icon_2"));
    navigate->setImage(ui::Image::named(isBroker_ ? "wl_map_icon_1_press" : "wl_map_icon_2_press"),
                       ui::Highlighted);
    ui::setAccessibilityLabel(*navigate, texts::navigate);
    navigate->addAction(ui::TouchUpInside, [this](auto&&...) {
        // The delegate is a plain pointer that this view does not own, so it must stay alive as
        // long as taps can arrive, or be set back to null, in which case a tap does nothing.
        if (acSheetDelegate_) acSheetDelegate_->naviClick();
    });
    regionDetailView_->addSubview(navigate);
    addSubview(regionDetailView_);

    if (!pin_) {
        pin_ = std::make_shared<ui::ImageView>(ui::Image::named("wl_map_icon_pin"));
        addSubview(pin_);
    }
    // Moved on every rebuild, since the middle depends on the width; half of the pin's 16 points
    // is the 8 taken off.
    pin_->setFrame(ui::Rect(width / 2 - 8, kContainerHeight, 16, 33));
}
