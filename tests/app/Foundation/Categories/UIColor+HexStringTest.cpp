/*
 * Checks colours made from hex text and from integers, and that random colours come from a fixed
 * palette. The text cases separate two kinds of bad input, wrong length and wrong digits, which
 * give different results.
 */
#include "app/Foundation/Categories/UIColor+HexString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string text;
    double alpha;
    ui::Color expected;
};

TEST(UIColorHexString, ColorFromText) {
    const ui::Color orange = ui::Color::rgb255(255, 102, 0);
    // A 0x prefix is removed before a #, so "0X#ff6600" works but "#0Xff6600" doesn't. Anything
    // not six characters long by then gives opaque black, ignoring the alpha passed in. With six
    // characters, each pair is read up to its first bad digit and alpha is kept: FG gives 15, GG
    // gives 0.
    const std::vector<Case> cases = {
        {"#ff6600", 1, orange},
        {"FF6600", 1, orange},
        {"0xff6600", 1, orange},
        {" #FF6600\n", 1, orange},
        {"0X#ff6600", 1, orange},
        {"#ff0000", 0.5, ui::Color::rgb255(255, 0, 0, 0.5)},
        {"#F60", 0.5, ui::Color::black()},
        {"red", 0.5, ui::Color::black()},
        {"", 0.5, ui::Color::black()},
        {"#ff66001", 0.5, ui::Color::black()},
        {"#0Xff6600", 0.5, ui::Color::black()},
        {"价格颜色", 0.5, ui::Color::black()},
        {"GG0000", 0.5, ui::Color(0, 0, 0, 0.5)},
        {"FG00A0", 1, ui::Color::rgb255(15, 0, 160)},
    };
    for (const auto& c : cases) EXPECT_EQ(colorWithHexString(c.text, c.alpha), c.expected) << c.text;
    EXPECT_EQ(colorWithHexString("#ff6600"), orange);
}

TEST(UIColorHexString, ColorFromValue) {
    EXPECT_EQ(colorWithHexValue(0x59C75B), ui::Color::rgb255(0x59, 0xC7, 0x5B));
    EXPECT_EQ(colorWithHexValue(0xFF0000, 0.25), ui::Color::rgb255(255, 0, 0, 0.25));
    // Bits above the lower 24 are ignored, so the leading 0x12 doesn't become an alpha.
    EXPECT_EQ(colorWithHexValue(0x12345678), ui::Color::rgb255(0x34, 0x56, 0x78));
}

TEST(UIColorHexString, RandomColorsComeFromThePalette) {
    const std::vector<ui::Color> palette = {
        colorWithHexValue(0x666666), ui::Color::red(),
        ui::Color::green(),          ui::Color::yellow(),
        colorWithHexValue(0x59C75B), colorWithHexValue(0x9361CE),
        colorWithHexValue(0x67C7D9),
    };
    std::set<std::uint32_t> seen;
    // With seven equally likely colours, missing one in 300 draws is practically impossible, so
    // the final count can require them all.
    for (int i = 0; i < 300; ++i) {
        const ui::Color color = rq_randomColor();
        EXPECT_NE(std::find(palette.begin(), palette.end(), color), palette.end());
        seen.insert(color.argb());
    }
    EXPECT_EQ(seen.size(), palette.size());
}

}  // namespace
