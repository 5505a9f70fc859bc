/*
 * Pins down when two categories count as equal, how their hash is computed and how a nested answer
 * becomes a tree. The equality cases compare id, name, exact class and object identity, and the
 * last test follows one branch from root to item.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Model/ZOPCategory.h"

namespace {

ZOPCategory category(std::int64_t id, const std::string& name) {
    ZOPCategory c;
    c.id = id;
    c.name = name;
    return c;
}

// A category of another class, to check that equality wants the exact class.
class SpecialCategory : public ZOPCategory {};

TEST(ZOPCategory, EqualByIdAndName) {
    const ZOPCategory fruit = category(3, "水果");
    const struct {
        ZOPCategory other;
        bool equal;
    } cases[] = {
        {category(3, "水果"), true},
        {category(4, "水果"), false},
        {category(3, "蔬菜"), false},
        {category(3, ""), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fruit.isEqual(&c.other), c.equal) << c.other.id << " " << c.other.name;
        // Asked from both sides, since the answer must not depend on which category is asked.
        EXPECT_EQ(c.other.isEqual(&fruit), c.equal) << c.other.id << " " << c.other.name;
    }
    EXPECT_FALSE(fruit.isEqual(nullptr));
}

// An empty name matches no other object, even with the same id 3, so identity has to be tested
// before the names.
TEST(ZOPCategory, UnnamedCategoriesDifferFromEachOtherButNotFromThemselves) {
    const ZOPCategory a = category(3, "");
    const ZOPCategory b = category(3, "");
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_TRUE(a.isEqual(&a)) << "the same object is always equal to itself";
}

TEST(ZOPCategory, OtherObjectOfASubclassIsNotEqual) {
    SpecialCategory special;
    special.id = 3;
    special.name = "水果";
    const ZOPCategory fruit = category(3, "水果");
    EXPECT_FALSE(fruit.isEqual(&special));
}

TEST(ZOPCategory, HashMixesIdAndNameWithWrapping) {
    // The hash is id * 1000 plus the name's string hash, so id 3 contributes 3000.
    EXPECT_EQ(category(3, "水果").hash(), 3000u + std::hash<std::string>{}("水果"));
    EXPECT_EQ(category(3, "水果").hash(), category(3, "水果").hash());
    // Id -1 contributes -1000, which as an unsigned 64-bit value is 2^64 - 1000; the sum then
    // wraps modulo 2^64.
    EXPECT_EQ(category(-1, "").hash(), static_cast<std::uint64_t>(-1000) + std::hash<std::string>{}(""));
}

TEST(ZOPCategory, MapsTheTree) {
    auto tree = ZOPCategory::fromJSON(nlohmann::json::parse(
        R"({"id": 1, "name": "生鲜", "sub": [{"id": 2, "parent_id": 1, "name": "水果", "teams": [{"id": 5}]}]})"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->sub.size(), 1u);
    EXPECT_EQ(tree->sub[0]->parent_id, 1);
    ASSERT_EQ(tree->sub[0]->teams.size(), 1u);
    EXPECT_EQ(tree->sub[0]->teams[0]->id, 5);
}

}  // namespace
