/*
 * Checks percent encoding and decoding as inverse operations on bytes. Encoding takes a character
 * set that decides which bytes stay as they are; decoding comes in a strict form that answers
 * nullopt for bad input and a lossy form that returns text regardless. The last test compares the
 * two output forms, appending to a string and writing to a buffer, against the same expected text.
 */
#include "platform/core/PercentEncoding.h"

#include <gtest/gtest.h>

using core::percentDecode;
using core::percentDecodeLossy;
using core::percentEncode;
using core::UrlCharset;

TEST(PercentEncoding, EncodesWithTheChosenCharacterSet) {
    const std::string text = "a-b_c.d~e !*'();:@&=+$,/?%#[]号";
    EXPECT_EQ(percentEncode(text, UrlCharset::Unreserved),
              "a-b_c.d~e%20%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%E5%8F%B7");
    // The query set keeps separators such as & = + and ?, so it suits a whole query, not a single
    // value that may contain them. It still escapes %, # and the square brackets.
    EXPECT_EQ(percentEncode(text, UrlCharset::QueryAllowed),
              "a-b_c.d~e%20!*'();:@&=+$,/?%25%23%5B%5D%E5%8F%B7");
    EXPECT_EQ(percentEncode("Ab9-_.~", UrlCharset::Alphanumerics), "Ab9%2D%5F%2E%7E");
    // The explicit length keeps the zero byte in the string. Encoding does not require valid
    // UTF-8, unlike strict decoding.
    EXPECT_EQ(percentEncode(std::string("\0\xff", 2), UrlCharset::Unreserved), "%00%FF");
    EXPECT_EQ(percentEncode("", UrlCharset::QueryAllowed), "");
}

TEST(PercentEncoding, StrictDecodingRefusesBrokenEscapesAndInvalidUtf8) {
    struct Case {
        const char* in;
        // nullopt means refused, which differs from the empty string that empty input gives. A
        // plus sign stays a plus and is not read as a space.
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"%E5%8F%B7", "号"},
        {"a+b%20c", "a+b c"},
        {"%e5%8f%b7", "号"},
        {"100%", std::nullopt},
        {"%4", std::nullopt},
        {"%G0", std::nullopt},
        {"%FF", std::nullopt},
        {"%C0%AF", std::nullopt},        // overlong "/"
        {"%ED%A0%80", std::nullopt},     // surrogate
        {"%F4%90%80%80", std::nullopt},  // above U+10FFFF
        {"%E5%8F", std::nullopt},        // cut short
        {"\xE5\x8F\xB7", "号"},          // raw UTF-8 passes
        {"\xFF", std::nullopt},          // raw invalid byte
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(percentDecode(c.in), c.out) << c.in;
}

TEST(PercentEncoding, LossyDecodingNeverFails) {
    EXPECT_EQ(percentDecodeLossy("100%"), "100%");
    // A malformed escape is kept literally and decoding goes on after it, so %41 still becomes A.
    EXPECT_EQ(percentDecodeLossy("%zz%41"), "%zzA");
    // The byte FF becomes U+FFFD. The expected literal is split because "\xBDb" would take the b
    // as another hex digit.
    EXPECT_EQ(percentDecodeLossy("a%FFb"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(percentDecodeLossy("%E5%8F%B7"), "号");
}

TEST(PercentEncoding, RoundTripOfEveryByteValue) {
    std::string all;
    for (int c = 0; c < 128; ++c) all += static_cast<char>(c);
    // Bytes from 128 up come in as valid UTF-8 characters, since strict decoding would refuse them
    // standing alone.
    all += "号码😀";
    for (const auto set : {UrlCharset::QueryAllowed, UrlCharset::Unreserved, UrlCharset::Alphanumerics})
        EXPECT_EQ(percentDecode(percentEncode(all, set)), all);
}

// Bytes that stand as they are are taken in runs (several at a time): an escaped byte at any place of a run,
// and a run of any length, comes out the same, after what the text held before.
TEST(PercentEncoding, EscapesAByteWhereverItStandsInARun) {
    for (std::size_t length = 0; length <= 9; ++length) {
        const std::string run(length, 'x');
        EXPECT_EQ(percentEncode(run, UrlCharset::Unreserved), run);
        // With length 3 and at 1, "x&xx" must become "x%26xx"; at equal to length puts the escape
        // at the very end.
        for (std::size_t at = 0; at <= length; ++at) {
            const std::string text = run.substr(0, at) + "&" + run.substr(at);
            const std::string expected = run.substr(0, at) + "%26" + run.substr(at);
            std::string out = "head=";
            core::appendPercentEncoded(out, text, UrlCharset::Unreserved);
            EXPECT_EQ(out, "head=" + expected) << text;
            // The longest output is 9 plain bytes and one three-byte escape, 12 in all. The
            // returned pointer marks the end, so the length comes from it and not from a
            // terminator.
            char buffer[32];
            const char* end = core::percentEncodeTo(buffer, text, UrlCharset::Unreserved);
            const std::string written(buffer, static_cast<std::size_t>(end - buffer));
            EXPECT_EQ(written, expected) << text;
        }
    }
}
