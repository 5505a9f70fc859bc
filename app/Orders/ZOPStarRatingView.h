#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/StarRatingControl.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/text/Label.h"

// One titled rating row of the appraisal: the title between two hairlines, five stars and the verdict under
// them. Every setRating() sends the value-changed event, changed or not, so the screen can follow both rows.
// The row is one adjustable control to a screen reader and the keyboard: named by its title, its value the
// stars and their verdict, set a star up or down by the arrows.
class ZOPStarRatingView : public ui::Control {
  public:
    static constexpr std::int64_t kMaxRating = 5;
    static constexpr double kStarSpacing = 15;
    static constexpr const char* kEmptyStar = "icon_commentDesSelect";
    static constexpr const char* kSolidStar = "icon_commentSelect";
    // What a reader says of a rating: the stars, then the verdict.
    static constexpr const char* kStarsFormat = "{} 星 {}";

    // Built with rating 0.
    ZOPStarRatingView(const ui::Rect& frame, const std::string& title);

    // The verdict of each rating, 0 to 5.
    static const std::array<std::string, kMaxRating + 1>& severArray();

    std::int64_t rating() const { return rating_; }
    // Stores the rating (clamped to 0 ... 5), shows its verdict and sends the value-changed event.
    void setRating(std::int64_t rating);
    // The stars and the verdict as a reader says them; the verdict alone before any star is chosen.
    static std::string spokenRating(std::int64_t rating);

    void accessibilityIncrement() override;
    void accessibilityDecrement() override;

    StarRatingControl& ratingControl() const { return *ratingControl_; }
    ui::Label& tipLabel() const { return *tipLabel_; }
    ui::Label& titleLabel() const { return *titleLabel_; }

  private:
    // The stars, the verdict and what a reader says follow the rating.
    void showRating();

    std::shared_ptr<StarRatingControl> ratingControl_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::int64_t rating_ = 0;
};
