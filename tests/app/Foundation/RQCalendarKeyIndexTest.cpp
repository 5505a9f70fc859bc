#include "app/Foundation/RQCalendarKeyIndex.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/UserDefaults.h"

namespace {

constexpr const char* kName = "ZOPFBICalenderKey_idx";

class RQCalendarKeyIndexTest : public ::testing::Test {
  protected:
    void SetUp() override { core::UserDefaults::standard().remove(kName); }
    void TearDown() override { core::UserDefaults::standard().remove(kName); }
    static nlohmann::json stored() { return core::UserDefaults::standard().object(kName).value_or(nullptr); }
};

TEST(RQCalendarKeyIndex, DictionaryNameIsThePartBeforeTheFirstUnderscore) {
    const std::pair<const char*, const char*> cases[] = {
        {"zoptohometeams_4102444800", "ZOPFBICalenderKey_zoptohometeams"},
        {"sale_1_2", "ZOPFBICalenderKey_sale"},
        {"plain", "ZOPFBICalenderKey_plain"},
        {"_5", "ZOPFBICalenderKey_"},
        {"", "ZOPFBICalenderKey_"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(RQCalendarKeyIndex::dictionaryName(key), name) << key;
}

TEST(RQCalendarKeyIndex, TimeOfKeyReadsTheLeadingWholeNumber) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const std::pair<const char*, std::int64_t> cases[] = {
        {"a_4102444800", 4102444800},
        {"a_12x", 12},
        {"a_x12", 0},
        {"a", 0},
        {"a_", 0},
        {"a_ 7", 7},
        {"a_-5", -5},
        {"a_+9", 9},
        {"a_1_2", 1},
        {"a_99999999999999999999", kMax},
        {"a_-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [key, time] : cases) EXPECT_EQ(RQCalendarKeyIndex::timeOfKey(key), time) << key;
}

TEST_F(RQCalendarKeyIndexTest, EntriesRoundTripAndRemoveAlone) {
    EXPECT_FALSE(RQCalendarKeyIndex::entry("idx_1"));
    RQCalendarKeyIndex::setEntry("idx_1", {"E1", "R1"});
    RQCalendarKeyIndex::setEntry("idx_2", {"E2", ""});
    const auto first = RQCalendarKeyIndex::entry("idx_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->eventIdentifier, "E1");
    EXPECT_EQ(first->reminderIdentifier, "R1");
    EXPECT_EQ(stored()["idx_2"], (nlohmann::json{{"event", "E2"}, {"reminder", ""}}));
    RQCalendarKeyIndex::removeEntry("idx_1");
    EXPECT_FALSE(RQCalendarKeyIndex::entry("idx_1"));
    EXPECT_TRUE(RQCalendarKeyIndex::entry("idx_2"));
}

TEST_F(RQCalendarKeyIndexTest, DamagedRecordsAreNoEntries) {
    core::UserDefaults::standard().set(kName, {{"idx_1", "E1"}, {"idx_2", {{"event", 5}}}});
    EXPECT_FALSE(RQCalendarKeyIndex::entry("idx_1"));
    ASSERT_TRUE(RQCalendarKeyIndex::entry("idx_2"));
    EXPECT_EQ(RQCalendarKeyIndex::entry("idx_2")->eventIdentifier, "");
    core::UserDefaults::standard().set(kName, "not a dictionary");
    EXPECT_FALSE(RQCalendarKeyIndex::entry("idx_2"));
    RQCalendarKeyIndex::setEntry("idx_3", {"E3", ""});
    EXPECT_TRUE(RQCalendarKeyIndex::entry("idx_3"));
}

TEST_F(RQCalendarKeyIndexTest, PruneDropsPastKeysOnly) {
    for (const char* key : {"idx_999", "idx_1000", "idx_1001", "idx", "idx_none", "idx_-3"}) {
        RQCalendarKeyIndex::setEntry(key, {"E", ""});
    }
    RQCalendarKeyIndex::prune(kName, 1000);
    const nlohmann::json dictionary = stored();
    std::vector<std::string> kept;
    for (const auto& [key, value] : dictionary.items()) kept.push_back(key);
    // Equal to now is not past; a key without a number reads as time 0.
    EXPECT_EQ(kept, (std::vector<std::string>{"idx", "idx_1000", "idx_1001"}));
}

}  // namespace
