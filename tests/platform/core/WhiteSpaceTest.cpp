#include "platform/core/WhiteSpace.h"

#include <gtest/gtest.h>

namespace {

TEST(WhiteSpace, TrimmingDropsEveryUnicodeBlankAtTheEndsAndKeepsTheMiddle) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    for (const Case& c : {
             Case{" 翠苑 ", "翠苑"},
             Case{"\u3000翠苑\u3000", "翠苑"},  // the ideographic space of a Chinese keyboard
             Case{"\t\r\n翠苑\n", "翠苑"},
             Case{"\u00a0\u2003翠苑\u2002\u202f", "翠苑"},  // no-break, em, en and narrow no-break spaces
             Case{" 翠苑 一区 ", "翠苑 一区"}, Case{"\u3000 \u3000", ""}, Case{"", ""}, Case{"翠苑", "翠苑"},
             Case{" \xff翠苑\xfe ", "\xff翠苑\xfe"},  // bytes that are no UTF-8 stay as they are
         }) {
        EXPECT_EQ(core::trimWhiteSpace(c.text), c.trimmed) << c.text;
    }
}

TEST(WhiteSpace, OnlyBlanksAndLineBreaksAreWhiteSpace) {
    for (char32_t c : {U' ', U'\t', U'\n', U'\u3000', U'\u00a0', U'\u2003', U'\u2028'})
        EXPECT_TRUE(core::isWhiteSpace(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'a', U'翠', U'\u200b', U'_', U'\uFFFD'})
        EXPECT_FALSE(core::isWhiteSpace(c)) << static_cast<unsigned>(c);
}

}  // namespace
