// The flash-sale item page follows its name row's countdown: the end loads the item again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Goods/ZOPVuzProductNameCell.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/ui/lists/IndexPath.h"
#include "tests/app/Goods/support/TeamPageStage.h"

namespace {

constexpr const char* kDetail = "zop.g.detail";

// Null when the first row is missing or of another class. The row is looked up again after each
// answer, since a reload may put another cell in its place.
ZOPVuzProductNameCell* nameRow(const ZOPTeamViewController& page) {
    return dynamic_cast<ZOPVuzProductNameCell*>(page.tableView().cellForRow(ui::IndexPath(0, 0)).get());
}

TEST(SaleCountdownPageTest, TheEndOfTheCountdownReloadsTheItemOnceAndTheRowMovesOn) {
    goodstest::TeamPageStage s;
    // Sets the server two hours behind the device. A row that read the device's clock would find
    // the sale already over, as 7200 seconds is far beyond the 90 until its end.
    ZOPSettings::sharedInstance().setServerTime(-7200);
    auto page = s.open(nullptr, 5);
    // Opening lets the page settle for a while; the sale's times count from here.
    const std::int64_t now = ZOPResidentState::serverNow();
    ASSERT_TRUE(s.answer(
        kDetail, goodstest::detailAnswer(5, 1, {{"begin_time", now + 3}, {"expire_time", now + 90}})));
    auto* row = nameRow(*page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tipLabel().text(), "离开始还有");
    EXPECT_EQ(row->timeLabel().textLabel().text(), "00:00:03");

    s.stage.advance(2);
    EXPECT_EQ(s.count(kDetail), 1u);
    // In all 3.5 seconds have passed, just over the 3 until the start.
    s.stage.advance(1.5);
    EXPECT_EQ(s.count(kDetail), 2u) << "the end loads the item again";
    s.stage.advance(5);
    // The second request is still unanswered here. The ended countdown must not ask again while
    // the page waits.
    EXPECT_EQ(s.count(kDetail), 2u) << "once";

    ASSERT_TRUE(s.answer(
        kDetail, goodstest::detailAnswer(5, 1, {{"begin_time", now + 3}, {"expire_time", now + 90}})));
    row = nameRow(*page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tipLabel().text(), "距结束仅剩");
    EXPECT_TRUE(row->timerL().isCounting());
    const std::int64_t left = now + 90 - ZOPResidentState::serverNow();
    // Above 70 the seconds after the minute have two digits, so no zero has to be put in front.
    // With 81 left the text is 00:01:21.
    ASSERT_GT(left, 70);
    EXPECT_EQ(row->timeLabel().textLabel().text(), "00:01:" + std::to_string(left - 60));

    // The sale's end loads it once more and the row reads late.
    s.stage.advance(88);
    EXPECT_EQ(s.count(kDetail), 3u);
    ASSERT_TRUE(s.answer(
        kDetail, goodstest::detailAnswer(5, 1, {{"begin_time", now + 3}, {"expire_time", now + 90}})));
    s.stage.advance(1.5);
    row = nameRow(*page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tipLabel().text(), "来晚了");
    EXPECT_FALSE(row->timerL().isCounting());
    s.stage.advance(10);
    EXPECT_EQ(s.count(kDetail), 3u);
    // The offset is kept in a singleton and would shift the clock of later tests.
    ZOPSettings::sharedInstance().setServerTime(0);
}

}  // namespace
