/*
 * Checks how text is measured: by a font, by an attributed string and by a label that sizes itself
 * to its text. Most expected sizes are worked out from the width of one Chinese character and the
 * line height, so they follow the font and need few fixed numbers. The tests share no fixture and
 * need no window.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/Utf16.h"
#include "tests/support/LogCapture.h"

namespace ui {
namespace {

TEST(Font, MeasuresChineseWithTheSystemFont) {
    const Font font = Font::system(16);
    EXPECT_EQ(font.family(), "Noto Sans CJK SC");
    // Chinese characters are one em wide in Noto Sans CJK.
    EXPECT_DOUBLE_EQ(font.widthOfText("确定"), 32.0);
    const Size s = font.sizeOfText("确定");
    EXPECT_DOUBLE_EQ(s.height, font.lineHeight());
    EXPECT_GT(font.lineHeight(), 16.0);
    // The descender is negative, so subtracting it adds the part below the baseline.
    EXPECT_NEAR(font.ascender() - font.descender(), font.lineHeight(), 0.01);
    EXPECT_LT(Font::system(16).widthOfText("Hello"), Font::boldSystem(16).widthOfText("Hello"));
    EXPECT_DOUBLE_EQ(Font::system(32).widthOfText("确定"), 64.0);
}

TEST(Font, WrapsIntoAWidthAndStopsAtTheLineLimit) {
    const Font font = Font::system(10);
    const std::string text = "一二三四五六七八九十";  // 100 points on one line
    // Measured instead of taken as 10, because the real width may differ by a small fraction; the
    // exact comparisons below use this value.
    const double em = font.widthOfText("一");
    EXPECT_NEAR(em, 10, 0.02);
    const Size one = font.boundingSize(text, 1000);
    EXPECT_DOUBLE_EQ(one.width, 10 * em);
    EXPECT_DOUBLE_EQ(one.height, font.lineHeight());
    const Size wrapped = font.boundingSize(text, 35);  // three characters a line: four lines
    // The width is that of the widest line, about 30, and not the 35 that was asked for. Ten
    // characters break into 3 + 3 + 3 + 1.
    EXPECT_DOUBLE_EQ(wrapped.width, 3 * em);
    EXPECT_NEAR(wrapped.height, 4 * font.lineHeight(), 1e-6);
    // The third argument caps the lines, so the height stops at two of the four.
    const Size limited = font.boundingSize(text, 35, 2);
    EXPECT_NEAR(limited.height, 2 * font.lineHeight(), 1e-6);
    // At a width of 1000 nothing wraps, so the second line comes from the line break alone.
    EXPECT_NEAR(font.boundingSize("第一行\n第二行", 1000).height, 2 * font.lineHeight(), 1e-6);
    // Empty text has no height either, not that of one blank line.
    EXPECT_EQ(font.boundingSize("", 100), Size(0, 0));
}

TEST(Font, ThePhonesHelveticaFacesAreDrawnByTheirMetricTwin) {
    for (const char* name : {"HelveticaNeue", "Helvetica"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Font::named(name, 14).family(), "Nimbus Sans");
        EXPECT_FALSE(Font::named(name, 14).isBold());
        EXPECT_TRUE(Font::named(std::string(name) + "-Bold", 14).isBold());
    }
    // Helvetica's digits are 0.556 em wide, narrower than the system font's.
    EXPECT_NEAR(Font::named("HelveticaNeue", 100).widthOfText("0123456789"), 556, 2);
}

TEST(Font, AFamilyWithoutFaceOrStandInFallsBackToTheSystemFamilyAndIsLoggedOnce) {
    // Has to exist before the first lookup, or the message would be missed.
    testsupport::LogCapture log;
    // A family no other test asks for, so that this one sees its first use.
    EXPECT_EQ(Font::named("NoSuchFaceSC-Medium", 14), Font::boldSystem(14));
    // Another weight and size of the same family adds no second message, so the log goes by family
    // and not by full name.
    EXPECT_EQ(Font::named("NoSuchFaceSC-Regular", 12), Font::system(12));
    const std::string text = log.text();
    const auto first = text.find("NoSuchFaceSC is not installed");
    // Must stop the test here: npos + 1 wraps to 0, and the search below would then start over and
    // pass on a log without any message.
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("NoSuchFaceSC is not installed", first + 1), std::string::npos) << text;
}

TEST(AttributedString, RunsMergeOverlappingAttributes) {
    AttributedString s("¥12.50 原价", TextAttributes{.color = Color::red()});
    // One unit for "¥", five for "12.50", one for the space and two for "原价".
    EXPECT_EQ(s.length(), 9u);
    s.addAttributes({1, 2}, {.font = Font::boldSystem(20)});
    s.addAttributes({7, 10}, {.strikethrough = true});  // clamped to the text
    const auto runs = s.runs();
    // The two ranges cut the text into "¥", "12", ".50 " and "原价". The third run has no attributes
    // beyond the red it started with.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].range, (TextRange{0, 1}));
    EXPECT_EQ(runs[1].range, (TextRange{1, 2}));
    EXPECT_EQ(runs[1].attributes.font, Font::boldSystem(20));
    // Adding a font leaves the colour in place: new attributes are merged into the old ones.
    EXPECT_EQ(runs[1].attributes.color, Color::red());
    // The range asked for ran from 7 to 17; only the 2 units up to the end of the text are left.
    EXPECT_EQ(runs[3].range, (TextRange{7, 2}));
    EXPECT_TRUE(runs[3].attributes.strikethrough);
}

TEST(AttributedString, BiggerRunsMakeTheLineTallerAndKerningWider) {
    AttributedString plain("价格");
    AttributedString big("价格");
    big.addAttributes({0, 1}, {.font = Font::system(30)});
    // A width of 0 sets no limit here, and the font passed in serves characters that have none of
    // their own.
    EXPECT_GT(big.boundingSize(0, 0, Font::system(12)).height,
              plain.boundingSize(0, 0, Font::system(12)).height);
    AttributedString kerned("价格", {.kern = 5});
    // Kerning is added after each character, the last one included: 2 * 5 = 10.
    EXPECT_NEAR(
        kerned.boundingSize(0, 0, Font::system(12)).width - plain.boundingSize(0, 0, Font::system(12)).width,
        10, 0.1);
}

TEST(Utf16, CountsSurrogatePairsAsTwo) {
    EXPECT_EQ(Utf16::length("abc"), 3u);
    EXPECT_EQ(Utf16::length("确定"), 2u);
    // The character lies outside the basic plane and takes a surrogate pair. Ranges and limits
    // count such units, not characters.
    EXPECT_EQ(Utf16::length("😀"), 2u);
    EXPECT_EQ(Utf16::substring("a确定b", 1, 2), "确定");
}

TEST(Label, SizeThatFitsFollowsTheLineLimit) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::system(10));
    label->setText("一二三四五六七八九十");
    const double em = Font::system(10).widthOfText("一");
    // A new label has one line, so all ten characters are measured side by side. Sizes are rounded
    // up to whole points.
    EXPECT_EQ(label->sizeThatFits({0, 0}),
              Size(std::ceil(10 * em), std::ceil(Font::system(10).lineHeight())));
    label->setNumberOfLines(0);
    // The height of 0 does not cut anything: the label reports the four lines it needs at this
    // width.
    const Size wrapped = label->sizeThatFits({35, 0});
    EXPECT_EQ(wrapped.width, std::ceil(3 * em));
    EXPECT_EQ(wrapped.height, std::ceil(4 * Font::system(10).lineHeight()));
    // The label was never given a frame, so there is no width to wrap at and the text stays on one
    // line even without a line limit.
    label->sizeToFit();
    EXPECT_EQ(label->bounds().size, Size(std::ceil(10 * em), std::ceil(Font::system(10).lineHeight())));
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({100, 100}), Size(0, 0));
}

// As on the phone: a one-line label sized to fit shows its whole text, whatever width it had before (a
// reused row's narrower text must not cut the next one), as it measures on one line whatever width is asked.
TEST(Label, AOneLineLabelSizedToFitTakesItsWholeTextsWidth) {
    const Font font = Font::system(13);
    const Size whole(std::ceil(font.widthOfText("昨天 12:05")), std::ceil(font.lineHeight()));
    auto label = std::make_shared<Label>(Rect(5, 6, 20, 15));
    label->setFont(font);
    label->setText("昨天 12:05");
    label->sizeToFit();
    // Only the size changes; the origin stays at 5, 6.
    EXPECT_EQ(label->frame(), Rect(Point(5, 6), whole));
    label->setText("刚刚");
    // Shrinks the label to a short text first, so the next sizing starts from bounds too narrow
    // for the longer one.
    label->sizeToFit();
    label->setText("12月11日");
    label->sizeToFit();
    EXPECT_EQ(label->bounds().width(), std::ceil(font.widthOfText("12月11日")));

    EXPECT_EQ(label->sizeThatFits(Size(20, 15)).width, std::ceil(font.widthOfText("12月11日")));

    // Wrapping labels keep wrapping at their width.
    label->setNumberOfLines(0);
    // Too narrow for the text at 13 points, as the two Chinese characters alone take 26.
    label->setFrame(Rect(0, 0, 30, 10));
    label->sizeToFit();
    EXPECT_LE(label->bounds().width(), 30);
    EXPECT_GT(label->bounds().height(), std::ceil(font.lineHeight()));
}

}  // namespace
}  // namespace ui
