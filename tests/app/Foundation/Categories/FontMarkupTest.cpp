/*
 * Feeds markup strings to parseFontMarkup and compares the whole returned span list, text and
 * colour together, so a missing, extra or reordered span fails. The table covers how font elements
 * are cut out of plain text, where a colour is taken from, and which tags stay in the text as
 * written.
 */
#include "app/Foundation/Categories/FontMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Spans = std::vector<FontMarkupSpan>;

struct Case {
    std::string markup;
    Spans spans;
};

TEST(FontMarkup, SpansOfTheMarkup) {
    // A colour is a # with six hex digits anywhere from the tag through its content: size=2
    // followed by "#123456 text" gives 123456. Seven digits give the first six, five give none. An
    // element ends at the nearest closing tag, so a nested opening tag remains text.
    const std::vector<Case> cases = {
        {"买<font color='#ff0000'>10</font>送1", {{"买", {}}, {"10", "ff0000"}, {"送1", {}}}},
        {"no elements here", {{"no elements here", {}}}},
        {"", {}},
        {"<font color='red'>plain</font>", {{"plain", {}}}},
        {"<FONT COLOR=\"#00Ff00\">a</Font>b", {{"a", "00Ff00"}, {"b", {}}}},
        {"<font size=2>#123456 text</font>", {{"#123456 text", "123456"}}},
        {"<font c='#12345'>x</font>", {{"x", {}}}},
        {"<font c='#1234567'>x</font>", {{"x", "123456"}}},
        {"<font a='#111111' b='#222222'>x</font>", {{"x", "111111"}}},
        {"<font color='#ff0000'>one\ntwo</font>", {{"one\ntwo", "ff0000"}}},
        {"<font\ncolor='#ff0000'>x</font>", {{"x", "ff0000"}}},
        {"<font color='#ff0000'>a<font color='#00ff00'>b</font>c</font>",
         {{"a<font color='#00ff00'>b", "ff0000"}, {"c</font>", {}}}},
        {"a<font color='#ff0000'>unclosed", {{"a<font color='#ff0000'>unclosed", {}}}},
        {"<font>x</font><font c='#0000ff'>y</font>", {{"<font>x</font>", {}}, {"y", "0000ff"}}},
        {"<font c='#0000ff'></font>end", {{"end", {}}}},
        {"1<font c='#0000ff'>2</font>3<font c='#ff00ff'>4</font>5",
         {{"1", {}}, {"2", "0000ff"}, {"3", {}}, {"4", "ff00ff"}, {"5", {}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFontMarkup(c.markup), c.spans) << c.markup;
}

}  // namespace
