/*
 * Exercises the array helpers on literal vectors: joining elements into comma-separated text,
 * comparing two arrays as sets, and taking an intersection or difference. The expected values fix
 * the order and repeats of each result.
 */
#include "app/Foundation/Categories/NSArray+Extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

TEST(NSArrayExtend, StringJoinsDescriptions) {
    // JSON strings join without quotes, so "a" appears as a bare a.
    EXPECT_EQ(string(std::vector<json>{1, "a"}), "1,a");
    EXPECT_EQ(string(std::vector<json>{}), "");
    EXPECT_EQ(string(std::vector<json>{2.5, true, "价"}), "2.5,true,价");
    EXPECT_EQ(string(std::vector<std::string>{"x", "", "y"}), "x,,y");
    EXPECT_EQ(string(std::vector<std::int64_t>{12, -3}), "12,-3");
}

TEST(NSArrayExtend, CompareIgnoresOrderAndRepeats) {
    using V = std::vector<int>;
    EXPECT_TRUE(compareIgnoreObjectOrderWithArray(V{1, 2, 3}, V{3, 1, 2}));
    EXPECT_TRUE(compareIgnoreObjectOrderWithArray(V{1, 1, 2}, V{2, 1}));
    EXPECT_TRUE(compareIgnoreObjectOrderWithArray(V{}, V{}));
    // The unequal pairs come both ways round, so a one-way containment check would wrongly accept
    // one of them.
    EXPECT_FALSE(compareIgnoreObjectOrderWithArray(V{1, 2}, V{1, 2, 3}));
    EXPECT_FALSE(compareIgnoreObjectOrderWithArray(V{1, 2, 3}, V{1, 2}));
    EXPECT_FALSE(compareIgnoreObjectOrderWithArray(V{}, V{1}));
}

TEST(NSArrayExtend, IntersectionKeepsOrderAndRepeats) {
    using V = std::vector<int>;
    EXPECT_EQ(arrayForIntersectionWithOtherArray(V{3, 1, 2, 1}, V{1, 3}), (V{3, 1, 1}));
    EXPECT_EQ(arrayForIntersectionWithOtherArray(V{1, 2}, V{}), V{});
    // An empty first array gives no value at all, while an empty second array gives an empty
    // result.
    EXPECT_EQ(arrayForIntersectionWithOtherArray(V{}, V{1}), std::nullopt);
}

TEST(NSArrayExtend, MinusRemovesEveryEqualElement) {
    using V = std::vector<int>;
    EXPECT_EQ(arrayForMinusWithOtherArray(V{1, 2, 2, 3}, V{2}), (V{1, 3}));
    EXPECT_EQ(arrayForMinusWithOtherArray(V{1, 2}, V{}), (V{1, 2}));
    EXPECT_EQ(arrayForMinusWithOtherArray(std::vector<std::string>{"a", "b"}, {"a", "b"}),
              std::vector<std::string>{});
}

}  // namespace
