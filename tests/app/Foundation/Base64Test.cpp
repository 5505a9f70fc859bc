/*
 * Checks Base64 decoding and encoding with known pairs, malformed text and a round trip over every
 * byte value.
 */
#include "app/Foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::string text;
    std::string bytes;
};

TEST(Base64, DecodesRfc4648Vectors) {
    // CRLF and LF are skipped. An unpadded tail is dropped without an error: "TWFuTW" decodes its
    // first four characters to "Man" and ignores the "TW".
    const std::vector<Case> cases = {
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"TWFu\r\nTWFu", "ManMan"},
        {"TWFu\nTWE=", "ManMa"},
        {"TWFuTW", "Man"},
        {"TWFuTWE", "Man"},
        {"TWFuTQ==\r\n", "ManM"},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64::decodeString(c.text), c.bytes) << c.text;
}

TEST(Base64, InvalidTextGivesEmptyData) {
    // A failure and an empty input give the same result. A lone CR, the URL-safe characters and
    // text after padding are refused; the explicit length keeps the NUL inside the string.
    const std::vector<std::string> invalid = {
        "",      "\r\n\n",     "TW*u",         "TQ==TQ==",
        "TQ===", "TWFu\rTWFu", "TWFu\xC3\xA9", "TW-u",
        "TW_u",  "TQ=x",       "TWFu ",        std::string("TW\0u", 4),
    };
    for (const auto& text : invalid) EXPECT_EQ(Base64::decodeString(text), "") << text;
}

TEST(Base64, EncodesWithPaddingAndWithoutLineBreaks) {
    EXPECT_EQ(Base64::encodeData(""), "");
    EXPECT_EQ(Base64::encodeData("f"), "Zg==");
    EXPECT_EQ(Base64::encodeData("fooba"), "Zm9vYmE=");
    // 200 bytes encode to 268 characters, long enough for a line-wrapping encoder to insert a
    // break.
    const std::string long_(200, 'x');
    EXPECT_EQ(Base64::encodeData(long_).find('\n'), std::string::npos);
}

TEST(Base64, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // The lengths cover all three remainders modulo 3, and 256 includes each byte value once.
    for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u}) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64::decodeString(Base64::encodeData(part)), part) << length;
    }
}

}  // namespace
