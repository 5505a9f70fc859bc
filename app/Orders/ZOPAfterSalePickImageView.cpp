/*
 * Shows the evidence photos and keeps images_ as the one list everything else is built from.
 * Adding or removing a photo changes that list and then calls updateUI, which throws away the
 * photo and button views and makes new ones in index order. Each delete button carries its photo's
 * index as its tag, so the tags stay right only because every change is followed by that rebuild.
 */
#include "app/Orders/ZOPAfterSalePickImageView.h"

#include <algorithm>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Orders/ZOPEvidencePhotoReading.h"
#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/views/Accessibility.h"

namespace {
// A photo is 40 wide, so a step of 60 leaves 20 between neighbours, enough for the half of a
// delete button that hangs over the photo's right edge.
constexpr double kInset = 10;
constexpr double kStep = 60;
}  // namespace

// The height of the given frame is ignored; kHeight replaces it.
ZOPAfterSalePickImageView::ZOPAfterSalePickImageView(const ui::Rect& frame)
    : ui::View(ui::Rect(frame.x(), frame.y(), frame.width(), kHeight)) {
    createUI();
}

void ZOPAfterSalePickImageView::createUI() {
    const double w = width(*this);
    dashBgLayer_ = std::make_shared<ui::ShapeLayer>();
    dashBgLayer_->setFrame(ui::Rect(0, 0, w, kHeight));
    dashBgLayer_->setPath(ui::BezierPath::rect(ui::Rect(0, 0, w, kHeight)));
    dashBgLayer_->setStrokeColor(theme::greyText());
    dashBgLayer_->setFillColor(ui::Color::white());
    dashBgLayer_->setLineDashPattern({4});
    dashBgLayer_->setLineWidth(0.5);
    layer().addSublayer(dashBgLayer_);

    takePhotoBtn_ = std::make_shared<ui::Button>(ui::Rect(kInset, kInset, 40, 40));
    takePhotoBtn_->setImage(ui::Image::named("camera"));
    ui::setAccessibilityLabel(*takePhotoBtn_, texts::uploadEvidence);
    addSubview(takePhotoBtn_);

    placeHolder_ = rq_labelWithFrame(ui::Rect(kInset, kInset, w - 2 * kInset, 40), theme::font(14),
                                     theme::disabledGrey(), 2);
    placeHolder_->setText(kPlaceholder);
    addSubview(placeHolder_);
}

void ZOPAfterSalePickImageView::addNewImage(const ui::Image& image) {
    images_.push_back(image);
    updateUI();
}

void ZOPAfterSalePickImageView::removeImage(const ui::Image& image) {
    // Only the first match goes, so an image added twice stays in the strip once.
    const auto found = std::find(images_.begin(), images_.end(), image);
    if (found != images_.end()) images_.erase(found);
    updateUI();
}

void ZOPAfterSalePickImageView::pressDeleteBtn(ui::Button& button) {
    const std::int64_t index = button.tag();
    if (delegate_) delegate_->pickImageViewDidDeleteImageAtIndex(index);
    // A tag outside the list removes nothing. With three photos, tag 1 takes the middle one and
    // the rebuild gives the last photo tag 1 in place of 2.
    if (index >= 0 && index < static_cast<std::int64_t>(images_.size()))
        images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
    updateUI();
}

void ZOPAfterSalePickImageView::updateUI() {
    placeHolder_->setHidden(!images_.empty());
    // The strip holds these views as subviews too, so clearing the vectors alone would leave the
    // old ones on screen.
    for (const auto& view : imageViews_) view->removeFromSuperview();
    for (const auto& button : deleteBtns_) button->removeFromSuperview();
    imageViews_.clear();
    deleteBtns_.clear();
    const double w = width(*this);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        // The 50 is the photo's 40 plus the inset of 10. In a strip 280 wide the photos start at x
        // 230, 170 and 110.
        auto photo = std::make_shared<ui::ImageView>(
            ui::Rect(w - 50 - kStep * static_cast<double>(i), kInset, kPhotoSide, kPhotoSide));
        photo->setImage(images_[i]);
        photo->setContentMode(ui::ContentMode::ScaleToFill);
        photo->setBackgroundColor(ui::Color::gray());
        ZOPEvidencePhotoReading::nameShown(*photo, i, images_.size());
        addSubview(photo);
        imageViews_.push_back(photo);

        auto remove = std::make_shared<ui::Button>(ui::Rect(0, 0, kDeleteSide, kDeleteSide));
        remove->setImage(ui::Image::named("delete_img"));
        // Centred on the corner at y 10, the 20-point button spans y 0 to 20 and so stays inside
        // the strip.
        remove->setCenter(ui::Point(right(*photo), top(*photo)));
        remove->setTag(static_cast<std::int64_t>(i));
        ZOPEvidencePhotoReading::nameDelete(*remove, i);
        remove->addTarget(this, ui::TouchUpInside, [this](ui::Control& control) {
            pressDeleteBtn(static_cast<ui::Button&>(control));
        });
        addSubview(remove);
        deleteBtns_.push_back(remove);
    }
}
