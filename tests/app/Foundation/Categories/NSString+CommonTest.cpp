/*
 * Runs the text helpers over tables of input and expected output: money and number parsing,
 * validation, trimming, pinyin, URL coding, coloured markup, the user agent and digests. Most
 * helpers are pure functions, so their cases are independent of each other. The user agent test
 * differs, because it reads the kernel and the process-wide bundle, which it swaps for a while and
 * then restores. Several groups turn on the unit being counted, which may be bytes, UTF-16 units
 * or whole characters.
 */
#include "app/Foundation/Categories/NSString+Common.h"

#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "platform/core/Bundle.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

struct FlagCase {
    std::string input;
    bool expected;
};

TEST(NSStringCommon, StringWithCountFillsTheFirstPlaceholderOnly) {
    EXPECT_EQ(stringWithCount("该商品仅剩%zd份", 3), "该商品仅剩3份");
    // The second placeholder stays in the text as written, since one count fills one place.
    EXPECT_EQ(stringWithCount("%zd of %zd", -12), "-12 of %zd");
    EXPECT_EQ(stringWithCount("没有数字", 5), "没有数字");
}

TEST(NSStringCommon, MoneyStringDropsTrailingZeros) {
    const std::vector<TextCase> cases = {
        {"12.50", "12.5"},   {"12.00", "12"},     {"0.05", "0.05"},     {"3.10", "3.1"},
        {"", "0"},           {"abc", "0"},        {"  7.5yuan", "7.5"}, {"-3.40", "-3.4"},
        {"12.344", "12.34"}, {"12.346", "12.35"}, {"1e3", "1000"},      {".5", "0.5"},
        {"100", "100"},      {"+2.30", "2.3"},    {"\n 8", "8"},        {"0", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyString(c.input), c.expected) << "input: " << c.input;
}

TEST(NSStringCommon, LargeAmountsKeepTheirCents) {
    // Read in double precision: single precision would turn these into 1234567.88 and 131072.02.
    EXPECT_EQ(moneyString("1234567.89"), "1234567.89");
    // Single-precision values just above 131072 lie 1/64 apart, so .01 would move to .015625 and
    // print as .02.
    EXPECT_EQ(moneyString("131072.01"), "131072.01");
    EXPECT_EQ(moneyString("99999999.99"), "99999999.99");
    EXPECT_DOUBLE_EQ(moneyFloatValue(std::string_view("1234567.89")), 1234567.89);
}

TEST(NSStringCommon, MoneyFormsWithTwoDecimals) {
    EXPECT_EQ(moneyFloat(12.5), "12.50");
    EXPECT_EQ(moneyFloat(3), "3.00");
    EXPECT_EQ(moneyFloat(-0.5), "-0.50");
    EXPECT_EQ(moneyMarkFloat(3), "¥3.00");
    EXPECT_EQ(moneyMarkFloat(12.5), "¥12.50");
    // The mark is put in front of the text unchanged: 3.5 gains no second decimal, and an empty
    // text leaves the mark alone.
    EXPECT_EQ(moneyMarkString("3.5"), "¥3.5");
    EXPECT_EQ(moneyMarkString(""), "¥");
}

TEST(NSStringCommon, MoneyFloatValueRoundsToCents) {
    EXPECT_DOUBLE_EQ(moneyFloatValue(12.345678), 12.35);
    EXPECT_DOUBLE_EQ(moneyFloatValue(0.004), 0.0);
    // The explicit string_view selects the overload that parses text; the lines above use the one
    // that takes a number.
    EXPECT_DOUBLE_EQ(moneyFloatValue(std::string_view("19.999")), 20.0);
    EXPECT_DOUBLE_EQ(moneyFloatValue(std::string_view("-1.234")), -1.23);
    EXPECT_DOUBLE_EQ(moneyFloatValue(std::string_view("no number")), 0.0);
}

TEST(NSStringCommon, LeadingDoubleValueStopsAtTheFirstForeignCharacter) {
    // Starts at a value that no case expects, so a call that left it unset would show.
    std::size_t consumed = 99;
    EXPECT_DOUBLE_EQ(leadingDoubleValue("  12.5kg", &consumed), 12.5);
    // The count includes skipped leading blanks: two spaces plus the four characters of 12.5 make
    // 6.
    EXPECT_EQ(consumed, 6u);
    EXPECT_DOUBLE_EQ(leadingDoubleValue("3e", &consumed), 3.0);
    // An e without exponent digits isn't part of the number, so reading stops after the 3.
    EXPECT_EQ(consumed, 1u);
    EXPECT_DOUBLE_EQ(leadingDoubleValue("-", &consumed), 0.0);
    // A count of 0 tells "no number" apart from a real zero, as both return 0.0.
    EXPECT_EQ(consumed, 0u);
    // Hexadecimal isn't recognised: the 0 is read and the x ends the number. The count argument
    // may be left out.
    EXPECT_DOUBLE_EQ(leadingDoubleValue("0x10"), 0.0);
    EXPECT_DOUBLE_EQ(leadingDoubleValue("2.5e-1"), 0.25);
}

TEST(NSStringCommon, SizeDisplayWithByte) {
    // The unit is chosen before rounding. 1048575 is still below 1048576, so it stays in KB, and
    // 1023.999 then prints as 1024.00. G is the largest unit, so 1024 G isn't promoted further.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0.00 bytes"},      {1023, "1023.00 bytes"},        {1024, "1.00 KB"},
        {1536, "1.50 KB"},      {1048575, "1024.00 KB"},        {1048576, "1.00 M"},
        {1073741824, "1.00 G"}, {1099511627776.0, "1024.00 G"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(sizeDisplayWithByte(bytes), expected) << bytes;
}

TEST(NSStringCommon, MobileNumberIsElevenAsciiDigitsStartingWithOne) {
    // The whole text has to match, so a blank at either end fails. Digits of other scripts are
    // refused even where a Unicode-aware digit test would accept them.
    const std::vector<FlagCase> cases = {
        {"13812345678", true},
        {"10000000000", true},
        {"1381234567", false},
        {"138123456789", false},
        {" 13812345678", false},
        {"13812345678 ", false},
        {"23812345678", false},
        {"1381234567a", false},
        {"", false},
        {"1٣٨١٢٣٤٥٦٧٨", false},            // Arabic-Indic digits
        {"1３８１２３４５６７８", false},  // full-width digits
    };
    for (const auto& c : cases) EXPECT_EQ(isMobilePhoeNumber(c.input), c.expected) << c.input;
}

TEST(NSStringCommon, ContainsEmoji) {
    // The accepted set is narrower than Unicode's: U+2934 counts while its neighbour U+2933
    // doesn't, and the thinking face is not matched. A sign is judged with its combining marks, so
    // © followed by an accent no longer counts, although © alone does.
    const std::vector<FlagCase> cases = {
        {"", false},         {"hello", false},
        {"中文价格", false}, {"©", true},
        {"a®b", true},       {"😀", true},
        {"价🚀", true},       {"🤔", false},
        {"1\u20E3", true},   {"™", true},
        {"✨", true},         {"\u2B50", true},
        {"\u3030", true},    {"\u00A9\u0301", false},
        {"\u2933", false},   {"\u2934", true},
    };
    for (const auto& c : cases) EXPECT_EQ(containsEmoji(c.input), c.expected) << c.input;
}

TEST(NSStringCommon, EmptyAndPureNumberTests) {
    // The ideographic space U+3000 counts as blank, like the ASCII whitespace.
    const std::vector<FlagCase> empty = {{"", true}, {" \n\t", true}, {"\u3000", true}, {" a ", false}};
    for (const auto& c : empty) EXPECT_EQ(isEmpty(c.input), c.expected) << c.input;

    // Blanks around the number and a sign are allowed, but the rest must be digits; a blank
    // between digits or a lone sign fails.
    const std::vector<FlagCase> ints = {{"12", true}, {" -12 \n", true}, {"+5", true}, {"12.5", false},
                                        {"", false},  {"12a", false},    {"-", false}, {"1 2", false}};
    for (const auto& c : ints) EXPECT_EQ(isPureInt(c.input), c.expected) << c.input;

    // The number must reach the end of the text: in "1e" the e is left over, and in "1.2.3" the
    // second point. Digits on one side of the point are enough, but a point alone is not.
    const std::vector<FlagCase> floats = {{"12.5", true}, {" .5\n", true}, {"1e5", true}, {"-3", true},
                                          {"1e", false},  {"abc", false},  {"", false},   {"1.2.3", false},
                                          {".", false},   {"5.", true}};
    for (const auto& c : floats) EXPECT_EQ(isPureFloat(c.input), c.expected) << c.input;
}

TEST(NSStringCommon, TrimmingCountsUtf16Units) {
    const CharacterSet x = [](char32_t c) { return c == U'x'; };
    // Ranges are a start and a length. Trimming the left of " ab " starts at 1 and keeps 3 units,
    // the trailing blank included.
    EXPECT_EQ(rangeByTrimmingLeftCharactersInSet(" ab ", isWhitespaceOrNewline), (TextRange{1, 3}));
    // With everything trimmed, the left version gives an empty range at the end of the text, and
    // the right version one at the start.
    EXPECT_EQ(rangeByTrimmingLeftCharactersInSet("   ", isWhitespaceOrNewline), (TextRange{3, 0}));
    EXPECT_EQ(rangeByTrimmingRightCharactersInSet(" ab ", isWhitespaceOrNewline), (TextRange{0, 3}));
    EXPECT_EQ(rangeByTrimmingRightCharactersInSet("   ", isWhitespaceOrNewline), (TextRange{0, 0}));
    EXPECT_EQ(rangeByTrimmingLeftCharactersInSet("xx😀", x), (TextRange{2, 2}));
    // The emoji takes two UTF-16 units and 价 one, so the kept part is 3 units long although it has
    // two characters.
    EXPECT_EQ(rangeByTrimmingRightCharactersInSet("😀价x", x), (TextRange{0, 3}));
    EXPECT_EQ(stringByTrimmingLeftCharactersInSet("xxabcxx", x), "abcxx");
    EXPECT_EQ(stringByTrimmingRightCharactersInSet("xxabcxx", x), "xxabc");
    EXPECT_EQ(stringByTrimmingRightCharactersInSet("xxx", x), "");
    EXPECT_EQ(trimWhitespace("\u3000 价格 \n"), "价格");
    EXPECT_EQ(trimWhitespace(" a b "), "a b");
}

TEST(NSStringCommon, PrefixWithinUtf16UnitsNeverSplitsACharacter) {
    struct Case {
        std::string text;
        std::size_t units;
        std::string expected;
    };
    // Puts the emoji across a limit of 140: its units are the 140th and 141st, so it is dropped
    // whole at 140 and kept at 141.
    const std::string a139(139, 'a');
    for (const Case& c : std::vector<Case>{{"", 3, ""},
                                           {"abc", 3, "abc"},
                                           {"abcd", 3, "abc"},
                                           {"价格表", 2, "价格"},
                                           {"a😀b", 2, "a"},  // the emoji's second unit would be cut off
                                           {"a😀b", 3, "a😀"},
                                           {"😀", 1, ""},
                                           {a139 + "😀", 140, a139},
                                           {a139 + "😀", 141, a139 + "😀"},
                                           {a139 + "好😀", 140, a139 + "好"}}) {
        EXPECT_EQ(prefixWithinUtf16Units(c.text, c.units), c.expected) << c.text << " / " << c.units;
    }
}

TEST(NSStringCommon, RemoveSpaceAndNewline) {
    // The apostrophe and the six-per-em space U+2006 go as well as blanks and line breaks, whereas
    // the next case shows that tabs and U+3000 stay.
    EXPECT_EQ(removeSpaceAndNewline("a b\r\nc'd\u2006e"), "abcde");
    EXPECT_EQ(removeSpaceAndNewline("\t价\u3000"), "\t价\u3000");
}

TEST(NSStringCommon, TransformToPinyin) {
    EXPECT_EQ(transformToPinyin(""), "");
    // Syllables are separated by spaces, tone marks are removed and letters are upper case;
    // accented Latin letters lose their accents in the same way.
    EXPECT_EQ(transformToPinyin("你好"), "NI HAO");
    EXPECT_EQ(transformToPinyin("Café"), "CAFE");
    EXPECT_EQ(transformToPinyin("北京"), "BEI JING");
}

TEST(NSStringCommon, UrlEncodingEscapesAllButUnreserved) {
    // Escaping works on UTF-8 bytes, so the three-byte 号 becomes three escapes. A space becomes
    // %20 rather than a plus.
    const std::vector<TextCase> cases = {
        {"a b&c", "a%20b%26c"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"号", "%E5%8F%B7"},
        {"", ""},
        {"{\n  \"a\" : 1\n}", "%7B%0A%20%20%22a%22%20%3A%201%0A%7D"},
    };
    for (const auto& c : cases) EXPECT_EQ(URLEncoding(c.input), c.expected) << c.input;
}

TEST(NSStringCommon, UrlDecodingTurnsPlusIntoSpaceFirst) {
    // The order matters: if escapes were decoded first, the plus from %2B would also turn into a
    // space.
    EXPECT_EQ(URLDecoding("a+b%2Bc"), std::optional<std::string>("a b+c"));
    EXPECT_EQ(URLDecoding("%E5%8F%B7"), std::optional<std::string>("号"));
    EXPECT_EQ(URLDecoding("plain"), std::optional<std::string>("plain"));
    EXPECT_EQ(URLDecoding(URLEncoding("满50减10 & more")), std::optional<std::string>("满50减10 & more"));
    // Escapes that are not UTF-8 or are malformed give no text.
    EXPECT_FALSE(URLDecoding("%FF").has_value());
    // These are the first two of the three bytes of 号, so the character is cut short.
    EXPECT_FALSE(URLDecoding("%E5%8F").has_value());
    EXPECT_FALSE(URLDecoding("%C0%AF").has_value());  // overlong "/"
    EXPECT_FALSE(URLDecoding("%4").has_value());
}

TEST(NSStringCommon, MarkupBecomesColouredSpans) {
    const ui::AttributedString text = attrStringFromMarkup("买<font color='#ff0000'>10</font>送1");
    EXPECT_EQ(text.string(), "买10送1");
    EXPECT_FALSE(text.attributesAt(0).color.has_value());
    // Positions 1 and 2 are the characters of "10"; the tags take up no positions in the result.
    EXPECT_EQ(text.attributesAt(1).color, ui::Color::rgb255(255, 0, 0));
    EXPECT_EQ(text.attributesAt(2).color, ui::Color::rgb255(255, 0, 0));
    EXPECT_FALSE(text.attributesAt(3).color.has_value());
    // Markup sets colours alone, so the font is left unset.
    EXPECT_FALSE(text.attributesAt(3).font.has_value());

    const ui::AttributedString plain = attrStringFromMarkup("没有标记");
    EXPECT_EQ(plain.string(), "没有标记");
    EXPECT_EQ(plain.runs().size(), 1u);
    EXPECT_FALSE(plain.attributesAt(0).color.has_value());

    // An element without a colour still loses its tags, but its text stays uncoloured.
    const ui::AttributedString noColour = attrStringFromMarkup("a<font size='2'>b</font>c");
    EXPECT_EQ(noColour.string(), "abc");
    EXPECT_FALSE(noColour.attributesAt(1).color.has_value());
}

TEST(NSStringCommon, UserAgentNamesAppMachineSystemAndScale) {
    const core::Bundle& bundle = core::Bundle::main();
    struct utsname system {};
    ASSERT_EQ(uname(&system), 0);
    EXPECT_EQ(userAgentStr(), bundle.executableName() + "/" + bundle.buildNumber() + " (" + platform() +
                                  "; iOS " + system.release + "; Scale/2.00)");
    // With an empty executable name, the bundle identifier takes its place at the front of the
    // user agent.
    core::Bundle::setMainForTesting({.shortVersion = "1.0",
                                     .buildNumber = "7",
                                     .identifier = "com.example.app",
                                     .executableName = "",
                                     .resourcesPath = "/"});
    EXPECT_EQ(userAgentStr().rfind("com.example.app/7 (", 0), 0u);
    // The replaced bundle is process-wide, so it must be reset before other tests read it.
    core::Bundle::resetMainForTesting();
}

TEST(NSStringCommon, Md5MatchesRfc1321) {
    const std::vector<TextCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Str(c.input), c.expected) << c.input;
    // The text's digest stops at a NUL character.
    EXPECT_EQ(md5Str(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(NSStringCommon, Sha1MatchesFips180) {
    const std::vector<TextCase> cases = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto& c : cases) EXPECT_EQ(sha1Str(c.input), c.expected) << c.input;
    // Unlike md5Str, this digest covers the bytes after a NUL, so the two inputs differ.
    EXPECT_NE(sha1Str(std::string("abc\0def", 7)), sha1Str("abc"));
}

}  // namespace
