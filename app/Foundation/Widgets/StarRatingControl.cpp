/*
 * Turns touches along a row of stars into a rating and draws that rating as solid, partial and
 * empty cells. The constructors all end in initialize, which fills the fields directly. Tracking
 * passes each finger position to handleTouch, which updates rating_ and reports a change, and
 * endTracking reports the final value. Drawing and touch handling both advance by starStep, so a
 * touched cell matches the drawn one. Setters that alter the star count, size or spacing go
 * through adjustFrame before asking for a redraw.
 */
#include "app/Foundation/Widgets/StarRatingControl.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Touch.h"

StarRatingControl::StarRatingControl(ui::Point location, std::int64_t maxRating)
    : StarRatingControl(location, ui::Image(), ui::Image(), std::nullopt, std::nullopt, 0.0f, maxRating) {}

StarRatingControl::StarRatingControl(ui::Point location, const ui::Image& emptyImage,
                                     const ui::Image& solidImage, std::int64_t maxRating)
    : StarRatingControl(location, emptyImage, solidImage, std::nullopt, std::nullopt, 0.0f, maxRating) {}

StarRatingControl::StarRatingControl(ui::Point location, const ui::Image& emptyImage,
                                     const ui::Image& solidImage, float initialRating, std::int64_t maxRating)
    : StarRatingControl(location, emptyImage, solidImage, std::nullopt, std::nullopt, initialRating,
                        maxRating) {}

StarRatingControl::StarRatingControl(ui::Point location, const std::optional<ui::Color>& emptyColor,
                                     const std::optional<ui::Color>& solidColor, std::int64_t maxRating)
    : StarRatingControl(location, ui::Image(), ui::Image(), emptyColor, solidColor, 0.0f, maxRating) {}

StarRatingControl::StarRatingControl(ui::Point location, const ui::Image& emptyImage,
                                     const ui::Image& solidImage, const std::optional<ui::Color>& emptyColor,
                                     const std::optional<ui::Color>& solidColor, std::int64_t maxRating)
    : StarRatingControl(location, emptyImage, solidImage, emptyColor, solidColor, 0.0f, maxRating) {}

StarRatingControl::StarRatingControl(ui::Point location, const ui::Image& emptyImage,
                                     const ui::Image& solidImage, const std::optional<ui::Color>& emptyColor,
                                     const std::optional<ui::Color>& solidColor, float initialRating,
                                     std::int64_t maxRating)
    : ui::Control(ui::Rect(location.x, location.y,
                           static_cast<double>(maxRating) * static_cast<double>(kDefaultStarWidthAndHeight),
                           static_cast<double>(kDefaultStarWidthAndHeight))) {
    initialize(emptyImage, solidImage, emptyColor, solidColor, initialRating, maxRating);
}

StarRatingControl::StarRatingControl(const ui::Rect& frame) : ui::Control(frame) {
    initialize(ui::Image(), ui::Image(), std::nullopt, std::nullopt, 0.0f, 0);
}

void StarRatingControl::initialize(const ui::Image& emptyImage, const ui::Image& solidImage,
                                   const std::optional<ui::Color>& emptyColor,
                                   const std::optional<ui::Color>& solidColor, float initialRating,
                                   std::int64_t maxRating) {
    setBackgroundColor(ui::Color::clear());
    setOpaque(false);
    emptyImage_ = emptyImage;
    solidImage_ = solidImage;
    emptyColor_ = emptyColor;
    solidColor_ = solidColor;
    // Written without setMaxRating or setRating, so nothing is clamped and the frame given at
    // creation stays.
    maxRating_ = maxRating;
    rating_ = initialRating;
    starFontSize_ = kDefaultStarFontSize;
    starWidthAndHeight_ = kDefaultStarWidthAndHeight;
    starSpacing_ = 0;
}

void StarRatingControl::setMaxRating(std::int64_t maxRating) {
    maxRating_ = maxRating;
    // Lowering the maximum from 5 to 3 turns a rating of 4.5 into 3. The change block is not
    // called, as it only hears of touches.
    if (rating_ > static_cast<float>(maxRating_)) rating_ = static_cast<float>(maxRating_);
    adjustFrame();
    setNeedsDisplay();
}

void StarRatingControl::setRating(float rating) {
    // The lower limit is applied last, so even a negative maximum gives a rating of 0.
    rating_ = std::max(0.0f, std::min(rating, static_cast<float>(maxRating_)));
    setNeedsDisplay();
}

void StarRatingControl::setStarWidthAndHeight(std::uint64_t side) {
    starWidthAndHeight_ = side;
    adjustFrame();
    setNeedsDisplay();
}

void StarRatingControl::setStarSpacing(std::uint64_t spacing) {
    starSpacing_ = spacing;
    adjustFrame();
    setNeedsDisplay();
}

ui::Size StarRatingControl::intrinsicContentSize() const {
    const double side = static_cast<double>(starWidthAndHeight_);
    const double stars = static_cast<double>(std::max<std::int64_t>(maxRating_, 0));
    // No star has no gap after it: an empty row is empty, not narrower than nothing.
    const double gaps = std::max(stars - 1.0, 0.0);
    // Five stars of side 30 with spacing 6 need 150 for the stars and 24 for four gaps, 174 in
    // all.
    return ui::Size(stars * side + gaps * static_cast<double>(starSpacing_), side);
}

void StarRatingControl::adjustFrame() {
    // A constraint user reads intrinsicContentSize on its next layout pass; nothing to do here.
    if (!placedByFrame_) return;
    setFrame(ui::Rect(frame().origin, intrinsicContentSize()));
}

// Distance between the left edges of neighbouring stars.
double StarRatingControl::starStep() const {
    return static_cast<double>(starWidthAndHeight_) + static_cast<double>(starSpacing_);
}

std::uint64_t StarRatingControl::wholeRating() const {
    // A rating given at creation is kept as given, so it may be below zero.
    return rating_ > 0.0f ? static_cast<std::uint64_t>(rating_) : 0;
}

void StarRatingControl::handleTouch(double x) {
    const float before = rating_;
    // Tested before the stars, because the clearing edge lies inside the first one: with side 30,
    // x 5 clears the rating while x 12 gives one star.
    if (x < kClearingEdge) {
        rating_ = 0.0f;
    } else if (x > bounds().width()) {
        rating_ = static_cast<float>(maxRating_);
    } else {
        const double side = static_cast<double>(starWidthAndHeight_);
        for (std::int64_t i = 0; i < maxRating_; ++i) {
            const double left = static_cast<double>(i) * starStep();
            // With side 30 and spacing 6 the second star spans 36 to 66, so x 50 gives 2. At x 33,
            // in the gap, no star matches and the loop ends with the rating as it was.
            if (left < x && x < left + side) {
                rating_ = static_cast<float>(i + 1);
                break;
            }
        }
    }
    // Compares the stored floats, so sliding within one star reports nothing further. Going from
    // 2.5 to 2 does count as a change, although both are reported as 2.
    if (rating_ != before && editingChangedBlock_) editingChangedBlock_(wholeRating());
    setNeedsDisplay();
}

bool StarRatingControl::beginTracking(const ui::Touch& touch) {
    handleTouch(touch.locationInView(this).x);
    // Returning true keeps the control tracking, so continueTracking goes on receiving the drag.
    return true;
}

bool StarRatingControl::continueTracking(const ui::Touch& touch) {
    handleTouch(touch.locationInView(this).x);
    return true;
}

void StarRatingControl::endTracking(const ui::Touch&) {
    // Runs even when the touch left the rating unchanged.
    if (editingDidEndBlock_) editingDidEndBlock_(wholeRating());
}

ui::Image StarRatingControl::partialImage(const ui::Image& image, float fraction) {
    // The crop is measured in pixels, not points: fraction 0.5 of an image 60 pixels wide keeps
    // the left 30.
    const double width = static_cast<double>(fraction) * static_cast<double>(image.pixelWidth());
    return image.cropped(ui::Rect(0, 0, width, static_cast<double>(image.pixelHeight())));
}

void StarRatingControl::drawStar(ui::GraphicsContext& context, double x, bool solid) const {
    const ui::Image& image = solid ? solidImage_ : emptyImage_;
    // Chosen separately for solid and empty stars, so a control given only a solid image still
    // draws its empty stars as text.
    if (!image.isEmpty()) {
        context.drawImage(image, ui::Point(x, 0));
        return;
    }
    const std::optional<ui::Color>& color = solid ? solidColor_ : emptyColor_;
    context.drawText(solid ? kSolidStar : kEmptyStar, ui::Point(x, 0),
                     theme::boldFont(static_cast<double>(starFontSize_)), color.value_or(ui::Color::black()));
}

void StarRatingControl::drawRect(ui::GraphicsContext& context, const ui::Rect&) {
    // With both images set, a rating of 3.5 out of 5 gives three solid stars and one half-filled
    // cell.
    const float full = std::floor(rating_);
    const float fraction = rating_ - full;
    double x = 0.0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(full); ++i) {
        drawStar(context, x, true);
        x += starStep();
    }
    if (fraction > 0.0f) {
        if (!emptyImage_.isEmpty()) context.drawImage(emptyImage_, ui::Point(x, 0));
        if (!solidImage_.isEmpty()) context.drawImage(partialImage(solidImage_, fraction), ui::Point(x, 0));
        x += starStep();
    }
    // Rounding down leaves out the cell already used by the fraction: 5 minus 3.5 is 1.5, so one
    // empty star follows and the row has five cells.
    const float empties = std::floor(static_cast<float>(maxRating_) - rating_);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(empties); ++i) {
        drawStar(context, x, false);
        x += starStep();
    }
}
