/*
 * Lays out labels with a 12-point image, a 4-point gap and text of a measured width in a 100 by 20
 * view, and compares the frames of image and text with sums done by hand. The text is grown to a
 * wanted width first, so expected positions follow from the font's measured width and not from
 * fixed numbers. The tap view gets driver taps and a direct call in a bare window, and the last
 * test draws three alignments into a picture.
 */
#include "app/Foundation/Widgets/JTImageLabel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Foundation/Widgets/UITapImageView.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Font.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// A text whose one-line width in the label is close to `points` (never above it).
std::string textOfWidth(ui::Label& label, double points) {
    // Adds one "8" at a time until the next would go past `points`. The label is left holding that
    // longer text, so the caller must set the returned one itself. When even a single "8" is too
    // wide the result is empty.
    std::string text;
    for (;;) {
        label.setText(text + "8");
        if (label.sizeThatFits(ui::Size(0, 0)).width > points) return text;
        text += "8";
    }
}

struct Fixture {
    std::shared_ptr<JTImageLabel> label = std::make_shared<JTImageLabel>(ui::Rect(0, 0, 100, 20));
    double textWidth = 0;

    Fixture(ui::TextAlignment alignment, bool imageRight, double wantedText) {
        label->imageView().setImage(ui::Image::solid(ui::Color::red(), {12, 12}));
        label->setSpace(4);
        label->setImageRight(imageRight);
        label->textLabel().setTextAlignment(alignment);
        label->textLabel().setText(textOfWidth(label->textLabel(), wantedText));
        textWidth = label->textLabel().sizeThatFits(ui::Size(0, 0)).width;
        label->layoutIfNeeded();
    }
    ui::Rect image() const { return label->imageView().frame(); }
    ui::Rect text() const { return label->textLabel().frame(); }
};

TEST(JTImageLabel, ImageBeforeLeftText) {
    Fixture f(ui::TextAlignment::Left, false, 30);
    // The image is centred in height, (20 - 12) / 2 = 4, and left-aligned text takes all the room
    // after image and gap, 100 - 12 - 4 = 84.
    EXPECT_EQ(f.image(), ui::Rect(0, 4, 12, 12));
    EXPECT_EQ(f.text(), ui::Rect(16, 0, 84, 20));
}

TEST(JTImageLabel, ImageBeforeRightAndCentredText) {
    Fixture right(ui::TextAlignment::Right, false, 50);
    // Image, gap and text end on the view's right edge.
    EXPECT_EQ(right.image(), ui::Rect(100 - right.textWidth - 4 - 12, 4, 12, 12));
    EXPECT_EQ(right.text(), ui::Rect(100 - right.textWidth, 0, right.textWidth, 20));
    Fixture centre(ui::TextAlignment::Center, false, 50);
    // Centring leaves the gap out of the sum. For a text 48 wide x0 is (100 - 48 - 12) / 2 = 20,
    // and the text runs from 36 to 84.
    const double x0 = (100 - centre.textWidth - 12) / 2;
    EXPECT_EQ(centre.image(), ui::Rect(x0, 4, 12, 12));
    EXPECT_EQ(centre.text(), ui::Rect(x0 + 16, 0, centre.textWidth, 20));
    Fixture tooLong(ui::TextAlignment::Right, false, 98);
    // The text must be wider than the 84 points beside image and gap; right alignment then gives
    // the same frames as left alignment.
    ASSERT_GT(tooLong.textWidth, 84);
    EXPECT_EQ(tooLong.image(), ui::Rect(0, 4, 12, 12));
    EXPECT_EQ(tooLong.text(), ui::Rect(16, 0, 84, 20));
}

TEST(JTImageLabel, ImageAfterText) {
    Fixture left(ui::TextAlignment::Left, true, 30);
    // The cast to float comes before rounding up, so that a width such as 30.0000000001 counts as
    // 30 and not as 31.
    const double tw = std::ceil(static_cast<float>(left.text().size.width));
    EXPECT_EQ(left.text().origin, ui::Point(0, 0));
    EXPECT_EQ(left.text().size.height, 20);
    EXPECT_NEAR(left.text().size.width, left.textWidth, 1.0);
    EXPECT_EQ(left.image(), ui::Rect(tw + 4, 4, 12, 12));
    Fixture longLeft(ui::TextAlignment::Left, true, 98);
    EXPECT_LE(longLeft.text().size.width, 84);
    EXPECT_GT(longLeft.text().size.width, 70);
    EXPECT_EQ(longLeft.image(), ui::Rect(longLeft.text().size.width + 4, 4, 12, 12));
    Fixture right(ui::TextAlignment::Right, true, 30);
    EXPECT_EQ(right.image(), ui::Rect(88, 4, 12, 12));
    EXPECT_EQ(right.text().origin.x + right.text().size.width, 84);
}

TEST(JTImageLabel, SizeToFitAndRound) {
    Fixture f(ui::TextAlignment::Left, false, 30);
    f.label->sizeToFit();
    const double tw = f.label->textLabel().frame().size.width;
    // The gap counts twice, between image and text and again after the text: a text 28 wide gives
    // 12 + 4 + 28 + 4 = 48.
    EXPECT_EQ(f.label->frame().size.width, std::ceil(static_cast<float>(12 + 4 + tw + 4)));
    EXPECT_EQ(f.label->frame().size.height, 20);
    f.label->imageView().setImage(ui::Image::solid(ui::Color::blue(), {20, 20}));
    f.label->setRound(true);
    f.label->setNeedsLayout();
    f.label->layoutIfNeeded();
    EXPECT_EQ(f.label->imageView().layer().cornerRadius(), 10);
    EXPECT_TRUE(f.label->imageView().clipsToBounds());
}

TEST(UITapImageView, BlockAndOneRecogniser) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    auto view = std::make_shared<UITapImageView>(ui::Rect(10, 10, 60, 60));
    // Interaction starts switched off, so that the later check shows addTapBlock switching it on.
    view->setUserInteractionEnabled(false);
    stage.window().addSubview(view);
    host::TestDriver::tap(*view);
    view->tap();  // no block: nothing happens
    int first = 0;
    int second = 0;
    UITapImageView* seen = nullptr;
    view->addTapBlock([&](UITapImageView&) { ++first; });
    view->addTapBlock([&](UITapImageView& tapped) {
        ++second;
        seen = &tapped;
    });
    // The second block has replaced the first and shares its one recogniser, so a single tap is
    // counted once.
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_TRUE(host::TestDriver::tap(*view));
    host::TestDriver::advance(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(seen, view.get());
}

TEST(Shots, ImageLabel) {
    ui::View board(ui::Rect(0, 0, 200, 100));
    board.setBackgroundColor(ui::Color::white());
    const ui::TextAlignment alignments[] = {ui::TextAlignment::Left, ui::TextAlignment::Center,
                                            ui::TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        // Rows are 28 points apart and 22 high; the third ends at 88, inside the 100-point board.
        auto label = std::make_shared<JTImageLabel>(ui::Rect(10, 10 + 28.0 * i, 180, 22));
        label->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
        label->imageView().setImage(ui::Image::solid(ui::Color::rgb255(255, 200, 0), {14, 14}));
        label->setSpace(4);
        label->setRound(true);
        label->textLabel().setFont(ui::Font::system(13));
        label->textLabel().setText("小区门口自提");
        label->textLabel().setTextAlignment(alignments[i]);
        board.addSubview(label);
    }
    board.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(board, "image_label"));
}

}  // namespace
