/*
 * Measures attributed text through sizeWithMaxWidth and checks the result against boundingSize or
 * against other measurements. Comparing sizes with each other, rather than with fixed numbers,
 * keeps the tests independent of the font's metrics.
 */
#include "app/Foundation/Categories/NSAttributedString+Common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const ui::TextAttributes kFont{.font = ui::Font::system(14)};

// Sets the text in the shared 14-point font; a line count of 0 means no limit.
ui::Size sized(const std::string& text, double maxWidth, unsigned lines) {
    return sizeWithMaxWidth(ui::AttributedString(text, kFont), maxWidth, lines);
}

TEST(NSAttributedStringCommon, WholePointsPlusOne) {
    const ui::Size size = sized("小区门口自提点", 300, 0);
    EXPECT_EQ(size.width, std::floor(size.width));
    EXPECT_EQ(size.height, std::floor(size.height));
    const ui::Size measured = ui::AttributedString("小区门口自提点", kFont).boundingSize(300, 0);
    EXPECT_EQ(size.width, std::ceil(measured.width));
    // The extra point goes to the height alone; the width is just rounded up.
    EXPECT_EQ(size.height, std::ceil(measured.height) + 1);
}

TEST(NSAttributedStringCommon, NeverWiderThanTheMaximum) {
    const std::string longText = "小区门口自提点，下单后两小时内送达，超时可申请退款，详情请咨询店长。";
    for (unsigned lines : {0u, 1u, 2u, 3u}) EXPECT_LE(sized(longText, 100, lines).width, 100) << lines;
    // Without a limit the text wraps; with one line it stays one line.
    EXPECT_GT(sized(longText, 100, 0).height, sized(longText, 100, 1).height);
    EXPECT_EQ(sized(longText, 100, 1).height, sized("小", 100, 1).height);
}

TEST(NSAttributedStringCommon, LineLimitKeepsTheFirstLines) {
    const std::string five = "一\n二\n三\n四\n五";
    EXPECT_EQ(sized(five, 200, 2).height, sized("一\n二", 200, 0).height);
    // A limit above the five lines present changes nothing, so no height is reserved for the
    // missing ones.
    EXPECT_EQ(sized(five, 200, 9).height, sized(five, 200, 0).height);
    EXPECT_GT(sized(five, 200, 0).height, sized(five, 200, 2).height);
    // One line keeps its line breaks.
    EXPECT_EQ(sized("一\n二", 200, 1).height, sized("一\n二", 200, 0).height);
}

}  // namespace
