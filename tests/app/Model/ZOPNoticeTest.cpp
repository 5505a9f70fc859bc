/*
 * Checks that a notice's type word gives its kind and label, and that pictures and the nested
 * steward survive the mapping from JSON.
 */
#include <gtest/gtest.h>

#include "app/Model/ZOPNotice.h"

namespace {

TEST(ZOPNotice, TypeWordGivesKindAndLabel) {
    const struct {
        const char* type;
        std::int64_t kind;
        const char* label;
    } cases[] = {{"community", 0, "小区公告"}, {"operation", 1, "官方"}, {"Community", 2, ""}, {"", 2, ""}};
    for (const auto& c : cases) {
        ZOPNotice notice;
        notice.type = c.type;
        EXPECT_EQ(notice.noticeType(), c.kind) << c.type;
        EXPECT_EQ(notice.typeStr(), c.label) << c.type;
    }
}

TEST(ZOPNotice, MapsPicturesAndSteward) {
    auto notice = ZOPNotice::fromJSON(nlohmann::json::parse(
        R"({"id": 1, "type": "community", "images": ["a.png", "b.png"], "steward": {"name": "王", "id": 4}})"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->images, (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_TRUE(notice->steward);
    EXPECT_EQ(notice->steward->name, "王");
}

}  // namespace
