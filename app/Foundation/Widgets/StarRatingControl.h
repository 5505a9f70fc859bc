#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Size.h"

namespace ui {
class Touch;
}

// A row of stars showing a rating that the resident sets by touching or dragging along the row. Stars come
// from two images (empty and solid; a fractional rating shows part of the solid one over the empty one) or,
// without images, are drawn as "☆" and "★" in two colours. Touches give whole stars; the owner hears of each
// change while the finger moves and of the rating when it lifts. The control sends no control events of its
// own.
class StarRatingControl : public ui::Control {
  public:
    // The rating as the blocks receive it: cut to a whole, unsigned number.
    using RatingBlock = std::function<void(std::uint64_t rating)>;

    static constexpr std::uint64_t kDefaultStarWidthAndHeight = 30;
    static constexpr std::uint64_t kDefaultStarFontSize = 20;
    // Touches left of this x clear the rating.
    static constexpr double kClearingEdge = 10.0;
    static constexpr const char* kSolidStar = "★";
    static constexpr const char* kEmptyStar = "☆";

    // Each places the control at `location`, `maxRating` cells of 30 points wide and 30 high; no image,
    // colour or rating given means none (drawn stars, black) and 0.
    StarRatingControl(ui::Point location, std::int64_t maxRating);
    StarRatingControl(ui::Point location, const ui::Image& emptyImage, const ui::Image& solidImage,
                      std::int64_t maxRating);
    StarRatingControl(ui::Point location, const ui::Image& emptyImage, const ui::Image& solidImage,
                      float initialRating, std::int64_t maxRating);
    StarRatingControl(ui::Point location, const std::optional<ui::Color>& emptyColor,
                      const std::optional<ui::Color>& solidColor, std::int64_t maxRating);
    StarRatingControl(ui::Point location, const ui::Image& emptyImage, const ui::Image& solidImage,
                      const std::optional<ui::Color>& emptyColor, const std::optional<ui::Color>& solidColor,
                      std::int64_t maxRating);
    // The initial rating is kept as given.
    StarRatingControl(ui::Point location, const ui::Image& emptyImage, const ui::Image& solidImage,
                      const std::optional<ui::Color>& emptyColor, const std::optional<ui::Color>& solidColor,
                      float initialRating, std::int64_t maxRating);
    // A control laid out by its owner's interface description: the given frame, no stars yet, drawn stars.
    explicit StarRatingControl(const ui::Rect& frame);

    std::int64_t maxRating() const { return maxRating_; }
    // Lowers a rating above the new maximum to it and resizes the control.
    void setMaxRating(std::int64_t maxRating);
    float rating() const { return rating_; }
    // Clamped to 0 ... maxRating.
    void setRating(float rating);
    std::uint64_t starWidthAndHeight() const { return starWidthAndHeight_; }
    void setStarWidthAndHeight(std::uint64_t side);
    std::uint64_t starSpacing() const { return starSpacing_; }
    void setStarSpacing(std::uint64_t spacing);
    std::uint64_t starFontSize() const { return starFontSize_; }
    void setStarFontSize(std::uint64_t size) { starFontSize_ = size; }
    const RatingBlock& editingChangedBlock() const { return editingChangedBlock_; }
    void setEditingChangedBlock(RatingBlock block) { editingChangedBlock_ = std::move(block); }
    const RatingBlock& editingDidEndBlock() const { return editingDidEndBlock_; }
    void setEditingDidEndBlock(RatingBlock block) { editingDidEndBlock_ = std::move(block); }

    // Whether the owner places the control by its frame (the default: size changes resize the frame) or by
    // its intrinsic size, as a layout-constraint user does (the frame is left alone).
    bool translatesAutoresizingMaskIntoConstraints() const { return placedByFrame_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool placedByFrame) { placedByFrame_ = placedByFrame; }
    // The stars and the gaps between them, one star high.
    ui::Size intrinsicContentSize() const;
    // Follows a change of the star count or geometry: the frame takes the intrinsic size, keeping its origin,
    // unless the control is placed by constraints.
    void adjustFrame();

    // A finger at `x` (control coordinates): left of 10 clears the rating, right of the control gives the
    // most, on a star gives that many; a gap between stars changes nothing.
    void handleTouch(double x);
    // The left part of `image`, `fraction` of its width, at the image's scale.
    static ui::Image partialImage(const ui::Image& image, float fraction);

    bool beginTracking(const ui::Touch& touch) override;
    bool continueTracking(const ui::Touch& touch) override;
    void endTracking(const ui::Touch& touch) override;
    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    void initialize(const ui::Image& emptyImage, const ui::Image& solidImage,
                    const std::optional<ui::Color>& emptyColor, const std::optional<ui::Color>& solidColor,
                    float initialRating, std::int64_t maxRating);
    void drawStar(ui::GraphicsContext& context, double x, bool solid) const;
    std::uint64_t wholeRating() const;
    double starStep() const;

    std::int64_t maxRating_ = 0;
    float rating_ = 0;
    std::uint64_t starWidthAndHeight_ = kDefaultStarWidthAndHeight;
    std::uint64_t starSpacing_ = 0;
    std::uint64_t starFontSize_ = kDefaultStarFontSize;
    RatingBlock editingChangedBlock_;
    RatingBlock editingDidEndBlock_;
    ui::Image emptyImage_;
    ui::Image solidImage_;
    std::optional<ui::Color> emptyColor_;
    std::optional<ui::Color> solidColor_;
    bool placedByFrame_ = true;
};
