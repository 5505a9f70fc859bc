/*
 * Checks a star rating control from three sides: touches sent through a window, values and sizes
 * set from code, and the pixels it draws. Touch tests use a fixture that records what the two
 * editing blocks report, so a test can compare the rating with the reports made so far. Drawing
 * tests take a snapshot and measure how much of a cell has the solid or the empty colour. The last
 * test draws three kinds of row on one board for a screenshot.
 */
#include "app/Foundation/Widgets/StarRatingControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Red and blue differ by about 0.75 in two channels, far more than the 0.1 tolerance used when
// pixels are counted, so no pixel can count as both.
const ui::Color kRed = ui::Color::rgb255(230, 40, 40);
const ui::Color kBlue = ui::Color::rgb255(40, 40, 230);

// Five 30-point stars 15 points apart, at x 50 of a window, with every block call recorded.
struct Row {
    std::shared_ptr<StarRatingControl> stars;
    std::vector<std::uint64_t> changed;
    std::vector<std::uint64_t> ended;

    // A control passed in gets the same spacing and blocks as the default one, but it must sit at
    // 50, 100 with 30-point stars for the tap positions to fit.
    explicit Row(std::shared_ptr<StarRatingControl> control = nullptr) {
        stars = control ? std::move(control) : std::make_shared<StarRatingControl>(ui::Point(50, 100), 5);
        stars->setStarSpacing(15);
        window.addSubview(stars);
        // Both blocks capture this fixture by address, which is why copying it is deleted: a
        // copy's control would still report into the original's lists.
        stars->setEditingChangedBlock([this](std::uint64_t r) { changed.push_back(r); });
        stars->setEditingDidEndBlock([this](std::uint64_t r) { ended.push_back(r); });
    }
    ~Row() { stars->removeFromSuperview(); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    // A point of the row, in window coordinates.
    ui::Point at(double x) const { return ui::Point(50 + x, 115); }
    bool tap(double x) { return host::TestDriver::tapAt(window, at(x)); }
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(StarRatingControl, TouchesMapToWholeStars) {
    Row row;
    ASSERT_EQ(row.stars->frame(), ui::Rect(50, 100, 210, 30));
    struct Step {
        double x;
        float rating;
        std::vector<std::uint64_t> changed;  // every change so far
    };
    // Star cells: 0-30, 45-75, 90-120, 135-165, 180-210; a touch counts strictly inside a cell.
    const std::vector<Step> steps{
        {5, 0, {}},                 // left of 10 on a rating of 0: no change
        {20, 1, {1}},               // on the first star
        {35, 1, {1}},               // in the gap after it: nothing
        {50, 2, {1, 2}},            // on the second star
        {50, 2, {1, 2}},            // the current rating's star again: no change
        {209, 5, {1, 2, 5}},        // on the last star
        {8, 0, {1, 2, 5, 0}},       // near the left edge: cleared
        {80, 0, {1, 2, 5, 0}},      // in the second gap
        {105, 3, {1, 2, 5, 0, 3}},  // on the third star
        {135, 3, {1, 2, 5, 0, 3}},  // on the fourth star's left edge: not inside
        {165, 3, {1, 2, 5, 0, 3}},  // on its right edge: not inside either
    };
    std::size_t taps = 0;
    // The steps share one control, so each expectation depends on the taps before it. The x of 5
    // lies inside the first cell and still gives 0, because the strip at the left edge clears the
    // rating before cells matter.
    for (const Step& s : steps) {
        ASSERT_TRUE(row.tap(s.x)) << s.x;
        ++taps;
        EXPECT_FLOAT_EQ(row.stars->rating(), s.rating) << "x " << s.x;
        EXPECT_EQ(row.changed, s.changed) << "x " << s.x;
        // The end block fires once per tap, also when the tap hit a gap or changed nothing, so its
        // count has to match the taps exactly.
        ASSERT_EQ(row.ended.size(), taps) << "lifting the finger always reports";
        EXPECT_EQ(row.ended.back(), static_cast<std::uint64_t>(s.rating));
    }
}

TEST(StarRatingControl, DraggingFollowsTheFingerPastBothEnds) {
    Row row;
    // Runs from the first star to 50 points beyond the row's right edge at 210. Each star is
    // reported once on the way, the part outside keeps 5, and only lifting the finger reports an
    // end.
    ASSERT_TRUE(host::TestDriver::drag(row.window, row.at(20), row.at(260), 12, 0.3));
    EXPECT_FLOAT_EQ(row.stars->rating(), 5);
    EXPECT_EQ(row.changed, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(row.ended, std::vector<std::uint64_t>{5});
    // Back over the row and out past the left edge (negative x in the control).
    ASSERT_TRUE(host::TestDriver::drag(row.window, row.at(200), row.at(-30), 4, 0.3));
    EXPECT_FLOAT_EQ(row.stars->rating(), 0);
    // Only the last change is compared, so the ratings passed on the way back are left open.
    EXPECT_EQ(row.changed.back(), 0u);
    EXPECT_EQ(row.ended, (std::vector<std::uint64_t>{5, 0}));
}

TEST(StarRatingControl, SetRatingClampsAndMaxRatingShrinks) {
    Row row;
    // Values outside 0 to 5 are clamped to the nearest end, while fractions inside the range are
    // kept: 3.5 is not rounded, unlike ratings set by touch, which are whole.
    const std::vector<std::pair<float, float>> cases{{-1, 0}, {7, 5}, {3.5f, 3.5f}, {0, 0}, {5, 5}};
    for (const auto& [given, kept] : cases) {
        row.stars->setRating(given);
        EXPECT_FLOAT_EQ(row.stars->rating(), kept) << given;
    }
    EXPECT_TRUE(row.changed.empty()) << "only touches report";
    row.stars->setRating(4);
    // Lowering the maximum pulls the rating of 4 down to 3 and resizes the row at once to 3 x 30 +
    // 2 x 15 = 120. The origin stays where it was.
    row.stars->setMaxRating(3);
    EXPECT_FLOAT_EQ(row.stars->rating(), 3);
    EXPECT_EQ(row.stars->frame(), ui::Rect(50, 100, 3 * 30 + 2 * 15, 30));
    row.stars->setStarSpacing(0);
    row.stars->setStarWidthAndHeight(20);
    EXPECT_EQ(row.stars->frame(), ui::Rect(50, 100, 60, 20));
    // The rating of 3 already fits, so only the width changes: 6 x 20 = 120 with no spacing.
    row.stars->setMaxRating(6);
    EXPECT_FLOAT_EQ(row.stars->rating(), 3) << "a larger maximum keeps the rating";
    EXPECT_EQ(row.stars->frame(), ui::Rect(50, 100, 120, 20));
}

TEST(StarRatingControl, ConstraintPlacedControlKeepsItsFrame) {
    Row row;
    // From here on, the layout owns the frame. Later changes show up only in the intrinsic size,
    // 150 by 40, while the frame keeps the 210 by 30 it had.
    row.stars->setTranslatesAutoresizingMaskIntoConstraints(false);
    row.stars->setMaxRating(3);
    row.stars->setStarWidthAndHeight(40);
    EXPECT_EQ(row.stars->frame(), ui::Rect(50, 100, 210, 30));
    EXPECT_EQ(row.stars->intrinsicContentSize(), ui::Size(3 * 40 + 2 * 15, 40));
}

TEST(StarRatingControl, AnEmptyRowHasNoWidth) {
    auto stars = std::make_shared<StarRatingControl>(ui::Point(0, 0), 0);
    // With no stars there are no gaps either. Counting gaps as stars minus one would give -15
    // here, so the width has to stop at 0, while the height remains one star.
    stars->setStarSpacing(15);
    EXPECT_EQ(stars->intrinsicContentSize(), ui::Size(0, 30));
    EXPECT_EQ(stars->frame(), ui::Rect(0, 0, 0, 30));
}

TEST(StarRatingControl, CreationKeepsTheInitialRatingAsGiven) {
    const ui::Image empty = ui::Image::solid(kBlue, ui::Size(30, 30));
    const ui::Image solid = ui::Image::solid(kRed, ui::Size(30, 30));
    // The constructor stores 7 although the maximum is 5, whereas the rating setter would clamp it
    // to 5.
    auto stars = std::make_shared<StarRatingControl>(ui::Point(7, 9), empty, solid, 7.0f, 5);
    EXPECT_EQ(stars->frame(), ui::Rect(7, 9, 150, 30));
    EXPECT_FLOAT_EQ(stars->rating(), 7);
    EXPECT_EQ(stars->starWidthAndHeight(), 30u);
    EXPECT_EQ(stars->starSpacing(), 0u);
    EXPECT_EQ(stars->starFontSize(), 20u);
    EXPECT_FALSE(stars->isOpaque());
    EXPECT_EQ(stars->backgroundColor(), ui::Color::clear());
    // A rating below zero reaches the blocks as 0.
    Row row(std::make_shared<StarRatingControl>(ui::Point(50, 100), empty, solid, -2.0f, 5));
    ASSERT_TRUE(row.tap(35));  // a gap: the rating stays as given
    EXPECT_FLOAT_EQ(row.stars->rating(), -2);
    EXPECT_EQ(row.ended, std::vector<std::uint64_t>{0});
}

TEST(StarRatingControl, PartialImageIsTheLeftPartAtTheImageScale) {
    // At scale 2 this is 60 by 40 pixels. Half the width is 30 pixels, or 15 points, and the
    // height is untouched.
    const ui::Image image = ui::Image::solid(kRed, ui::Size(30, 20), 2.0);
    const ui::Image half = StarRatingControl::partialImage(image, 0.5f);
    EXPECT_EQ(half.pixelWidth(), 30);
    EXPECT_EQ(half.pixelHeight(), 40);
    EXPECT_DOUBLE_EQ(half.scale(), 2.0);
    EXPECT_EQ(half.size(), ui::Size(15, 20));
}

// The share of a cell's pixels (in a 2x snapshot) that are close to `color`.
double shareOf(const ui::Image& shot, const ui::Rect& cell, const ui::Color& color) {
    int hits = 0;
    int all = 0;
    for (int y = static_cast<int>(cell.y() * 2); y < static_cast<int>(cell.maxY() * 2); ++y) {
        for (int x = static_cast<int>(cell.x() * 2); x < static_cast<int>(cell.maxX() * 2); ++x) {
            const ui::Color c = shot.pixel(x, y);
            ++all;
            // Mostly transparent pixels are left out whatever their colour channels hold, so a
            // clear gap counts for neither colour.
            if (c.alpha() > 0.5 && std::abs(c.r() - color.r()) < 0.1 && std::abs(c.g() - color.g()) < 0.1 &&
                std::abs(c.b() - color.b()) < 0.1) {
                ++hits;
            }
        }
    }
    // A cell without any pixels gives 0 instead of dividing by zero.
    return all == 0 ? 0.0 : static_cast<double>(hits) / all;
}

TEST(StarRatingControl, ImageStarsShowAPartialStar) {
    auto stars =
        std::make_shared<StarRatingControl>(ui::Point(0, 0), ui::Image::solid(kBlue, ui::Size(30, 30)),
                                            ui::Image::solid(kRed, ui::Size(30, 30)), 5);
    stars->setStarSpacing(15);
    stars->setRating(3.5f);
    const ui::Image shot = ui::Renderer::snapshot(*stars);
    // Cells start every 30 + 15 = 45 points. The fourth therefore begins at 135, and a rating of
    // 3.5 splits it at 150 into the two halves checked next.
    for (int i = 0; i < 3; ++i) EXPECT_GT(shareOf(shot, ui::Rect(45.0 * i, 0, 30, 30), kRed), 0.99) << i;
    EXPECT_GT(shareOf(shot, ui::Rect(135, 0, 15, 30), kRed), 0.99) << "the solid half";
    EXPECT_GT(shareOf(shot, ui::Rect(150, 0, 15, 30), kBlue), 0.99) << "the empty half";
    EXPECT_GT(shareOf(shot, ui::Rect(180, 0, 30, 30), kBlue), 0.99);
    // Shares cannot be negative, so a sum of exactly 0 means that neither colour appears in the
    // first gap.
    EXPECT_EQ(shareOf(shot, ui::Rect(30, 0, 15, 30), kRed) + shareOf(shot, ui::Rect(30, 0, 15, 30), kBlue),
              0.0)
        << "gaps stay clear";
}

TEST(StarRatingControl, DrawnStarsLeaveThePartialCellEmpty) {
    auto stars = std::make_shared<StarRatingControl>(ui::Point(0, 0), kBlue, kRed, 5);
    // The spacing is left at 0 here, so cell i starts at 30 x i. Cell 3 holds the fractional part
    // and stays blank, unlike the image stars, which show a cut one.
    stars->setRating(3.5f);
    const ui::Image shot = ui::Renderer::snapshot(*stars);
    std::vector<double> solid;
    std::vector<double> empty;
    for (int i = 0; i < 5; ++i) {
        solid.push_back(shareOf(shot, ui::Rect(30.0 * i, 0, 30, 30), kRed));
        empty.push_back(shareOf(shot, ui::Rect(30.0 * i, 0, 30, 30), kBlue));
    }
    for (int i = 0; i < 3; ++i) {
        // A glyph fills only part of its cell, so the threshold is far lower than the 0.99 used
        // for image stars that cover theirs.
        EXPECT_GT(solid[i], 0.05) << "a solid star in cell " << i;
        EXPECT_EQ(empty[i], 0.0) << i;
    }
    EXPECT_EQ(solid[3] + empty[3], 0.0) << "no partial drawn star";
    EXPECT_EQ(solid[4], 0.0);
    EXPECT_GT(empty[4], 0.0) << "an empty star in the last cell";
    EXPECT_LT(empty[4], solid[0]) << "an outline covers less than a filled star";
}

// A star picture for the shot: the glyph in a colour, rendered to an image.
ui::Image starPicture(const char* glyph, const ui::Color& color) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, 30, 30));
    label->setText(glyph);
    label->setFont(ui::Font::boldSystem(26));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clear());
    return ui::Renderer::snapshot(*label);
}

TEST(Shots, StarRatingControl) {
    auto board = std::make_shared<ui::View>(ui::Rect(0, 0, 260, 150));
    board->setBackgroundColor(ui::Color::white());
    const ui::Color accent = ui::Color::rgb255(255, 200, 0);
    const ui::Color grey = ui::Color::rgb255(200, 200, 195);
    // The first two rows both show 3.5 but differ in the fourth cell: the image row cuts its star
    // in half, the drawn row leaves the cell blank. The colour constructor takes no rating, so
    // that row gets its value from the setter.
    auto images = std::make_shared<StarRatingControl>(
        ui::Point(20, 15), starPicture(StarRatingControl::kEmptyStar, grey),
        starPicture(StarRatingControl::kSolidStar, accent), 3.5f, 5);
    images->setStarSpacing(15);
    auto drawn = std::make_shared<StarRatingControl>(ui::Point(20, 60), grey, accent, 5);
    drawn->setStarSpacing(15);
    drawn->setRating(3.5f);
    auto plain = std::make_shared<StarRatingControl>(ui::Point(20, 105), 5);
    plain->setStarSpacing(15);
    plain->setRating(2);
    for (const auto& stars : {images, drawn, plain}) board->addSubview(stars);
    EXPECT_TRUE(host::Screenshot::writeShot(*board, "star_rating_control"));
}

}  // namespace
