/*
 * Checks two small labels: a bordered tag that takes its width from its text, and a price label
 * with a line through it that follows the text colour and the label's size. Both are tested
 * without a window, by changing a property and reading the frames and colours that result. The
 * last test draws them together.
 */
#include "app/Foundation/Widgets/ZOPCoinLabel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/text/Font.h"

namespace {

const ui::Color kOrange = ui::Color::rgb255(255, 120, 0);

TEST(ZOPCoinLabel, WidthFollowsTextPlusSix) {
    for (const std::string text : {"配送到家", "库存紧张", "限量抢购", "A", ""}) {
        // Starts 100 wide so that the new width is seen to come from the text, while origin and
        // height stay.
        ZOPCoinLabel tag(ui::Rect(10, 20, 100, 14));
        tag.setText(text);
        const double expected =
            text.empty() ? 6.0 : std::ceil(static_cast<float>(ui::Font::system(9).widthOfText(text) + 6.0));
        EXPECT_EQ(tag.frame(), ui::Rect(10, 20, expected, 14)) << text;
        // The expected width uses the same measurement as the label, so a font that measured
        // nothing would go unnoticed; this lower bound catches it.
        EXPECT_GT(tag.frame().size.width, text.empty() ? 5.0 : 12.0) << text;
        EXPECT_EQ(tag.layer().borderColor(), kOrange);
        EXPECT_EQ(tag.textColor(), kOrange);
        EXPECT_EQ(tag.layer().borderWidth(), 0.5);
    }
}

TEST(UILabelStrikeThrough, LineFollowsColourAndWidth) {
    UILabelStrikeThrough price(ui::Rect(0, 0, 40, 20));
    ASSERT_NE(price.line(), nullptr);
    EXPECT_EQ(price.line()->backgroundColor(), ui::Color::rgb255(129, 129, 129));
    EXPECT_EQ(price.line()->frame().size.height, 0.5);
    EXPECT_EQ(price.line()->center().y, 10);
    price.setTextColor(ui::Color::red());
    EXPECT_EQ(price.line()->backgroundColor(), ui::Color::red());
    price.setText("¥1024.00 原价");
    // The width is set to 0 first, so what sizeToFit leaves is the text's own.
    price.setFrame(ui::Rect(0, 0, 0, 20));
    price.sizeToFit();
    EXPECT_GT(price.frame().size.width, 40);
    EXPECT_EQ(price.line()->frame().size.width, std::ceil(static_cast<float>(price.frame().size.width)));
    EXPECT_EQ(price.line()->center().y, std::ceil(static_cast<float>(price.frame().size.height / 2)));
    price.setFrame(ui::Rect(0, 0, 200, 30));
    // After a plain frame change the line is read once layout has run: full width, and centred at
    // 30 / 2 = 15.
    price.layoutIfNeeded();
    EXPECT_EQ(price.line()->frame().size.width, 200);
    EXPECT_EQ(price.line()->center().y, 15);
}

TEST(Shots, Tags) {
    ui::View board(ui::Rect(0, 0, 260, 60));
    board.setBackgroundColor(ui::Color::white());
    double x = 10;
    for (const char* text : {"库存紧张", "配送到家", "限量抢购", "管家配送"}) {
        auto tag = std::make_shared<ZOPCoinLabel>(ui::Rect(x, 10, 0, 14));
        tag->setText(text);
        board.addSubview(tag);
        // Setting the text has already widened the tag from 0, so its width can place the next one
        // 6 points further on.
        x += tag->frame().size.width + 6;
    }
    auto price = std::make_shared<UILabelStrikeThrough>(ui::Rect(10, 34, 0, 0));
    price->setFont(ui::Font::system(12));
    price->setText("¥24.00");
    // Comes after the font and the text, since it measures what the label holds at that moment.
    price->sizeToFit();
    board.addSubview(price);
    auto red = std::make_shared<UILabelStrikeThrough>(ui::Rect(80, 34, 0, 0));
    red->setFont(ui::Font::system(12));
    red->setTextColor(ui::Color::red());
    red->setText("¥128.50");
    red->sizeToFit();
    board.addSubview(red);
    EXPECT_TRUE(host::Screenshot::writeShot(board, "tags"));
}

}  // namespace
