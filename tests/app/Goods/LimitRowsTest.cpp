// The limits row and the coupon row of the item page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPTeamActivityCell.h"
#include "app/Goods/ZOPTeamHongBaoCell.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Fills the cell that lists an item's purchase limits, and the coupon cell, and compares what they
// show with the model fields they were given. The fixture sizes a limits cell by the height its
// class reports for the item, puts it on the stage and lets it settle; the tests then read back
// texts, frames and taps. The coupon cell is checked without a stage, straight after its data is
// set.
class LimitRowsTest : public ::testing::Test {
  protected:
    std::shared_ptr<ZOPTeamActivityCell> filled(const std::shared_ptr<ZOPTeam>& team) {
        auto cell = std::make_shared<ZOPTeamActivityCell>(ui::TableViewCell::Style::Default, "limits");
        // The floor of 1 matters for an item without limits: its reported height is 0, and the
        // cell would otherwise get an empty frame.
        cell->setFrame(ui::Rect(0, 100, ui::Screen::bounds().width(),
                                std::max(1.0, ZOPTeamActivityCell::RQCellHeightWithModel(team))));
        cell->setData(team);
        stage.top()->view()->addSubview(cell);
        stage.settle(0.1);
        return cell;
    }
    // The detail texts of the row's lines, top to bottom.
    static std::vector<std::string> lines(ZOPTeamActivityCell& cell) {
        std::vector<std::string> texts;
        // Looks exactly two levels down, at the lines and their direct children, so a label nested
        // deeper would not be collected.
        for (const auto& line : cell.contentView().subviews()) {
            const auto& parts = line->subviews();
            for (const auto& part : parts) {
                auto* label = dynamic_cast<ui::Label*>(part.get());
                // Labels that start left of x = 50 are skipped, which leaves just the detail texts
                // in the result.
                if (label && label->frame().x() >= 50) texts.push_back(label->text());
            }
        }
        return texts;
    }

    // Declared before the stage, so it is set up first and outlives the stage's teardown.
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(LimitRowsTest, LinesAndHeightsFollowTheItem) {
    struct Case {
        nlohmann::json fields;
        std::vector<std::string> texts;
    };
    // Zero amounts give no line even when a page is set, and new_user_only counts at 1 but not at
    // 2. With taggroup 1 beside tag 3 the daily figure is 1, so the group wording replaces the
    // tag's own number, while the total still comes from taguser. The last case fixes the order:
    // activity, new user, group.
    const std::vector<Case> cases = {
        {nlohmann::json::object(), {}},
        {{{"operation", {{"day_amount", 0}, {"total_amount", 0}, {"activity_url", "quilvane://vuz"}}}}, {}},
        {{{"operation", {{"day_amount", 2}, {"total_amount", 10}}}},
         {"同场活动商品每人每天选购2份,共可购10份"}},
        {{{"operation", {{"total_amount", 10}}}}, {"同场活动商品共可购10份"}},
        {{{"new_user_only", 2}}, {}},
        {{{"tag", 2}, {"taguser", 5}}, {"本商品每人每天限购2份,共可购5份"}},
        {{{"taggroup", 1}, {"tag", 3}, {"taguser", 3}}, {"同组商品每人每天限购1份,共可购3份"}},
        {{{"taguser", 4}}, {"本商品共可购4份"}},
        {{{"new_user_only", 1}, {"tag", 1}}, {"新用户专享优惠", "本商品每人每天限购1份"}},
        {{{"operation", {{"day_amount", 1}}}, {"new_user_only", 1}, {"taggroup", 1}},
         {"同场活动商品每人每天选购1份", "新用户专享优惠", "同组商品每人每天限购1份"}},
    };
    for (const auto& c : cases) {
        auto team = goodstest::team(c.fields);
        // Each line adds 35, so no texts means 0 and the three-line case means 105.
        EXPECT_EQ(ZOPTeamActivityCell::RQCellHeightWithModel(team),
                  35.0 * static_cast<double>(c.texts.size()))
            << c.fields;
        auto cell = filled(team);
        EXPECT_EQ(lines(*cell), c.texts) << c.fields;
        for (std::size_t i = 0; i < cell->contentView().subviews().size(); ++i) {
            EXPECT_EQ(cell->contentView().subviews()[i]->frame().y(), 35.0 * static_cast<double>(i))
                << c.fields;
        }
    }
}

class OperationDelegate : public ZOPTeamCellDelegate {
  public:
    // Keeps the shared pointer itself, so a test can check that the very item shown was handed
    // over and not an equal one.
    void teamOperation(const std::shared_ptr<ZOPTeam>& team) override { taps.push_back(team); }
    std::vector<std::shared_ptr<ZOPTeam>> taps;
};

TEST_F(LimitRowsTest, OnlyAnActivityWithAPageHasAnArrowAndTakesTaps) {
    const double w = ui::Screen::bounds().width();
    auto withPage = goodstest::team({{"operation", {{"day_amount", 2}, {"activity_url", "quilvane://vuz"}}}});
    auto cell = filled(withPage);
    auto* line = cell->contentView().subviews().at(0).get();
    auto arrows = host::TestDriver::findAll<ui::ImageView>(*line);
    ASSERT_EQ(arrows.size(), 1u);
    // The arrow ends 7 short of the screen's right edge, and the text has to end where the arrow
    // begins so that the two never overlap.
    EXPECT_EQ(right(*arrows[0]), w - 7);
    auto* detail = host::TestDriver::findText(*line, "同场活动商品每人每天选购2份");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(right(*detail), left(*arrows[0]));

    auto delegate = std::make_shared<OperationDelegate>();
    cell->setDelegate(delegate);
    // The point is given in the line's own coordinates, about halfway down its 35, and converted
    // before the tap is sent to the window.
    ASSERT_TRUE(host::TestDriver::tapAt(stage.window(), line->convertPointTo(ui::Point(100, 17), nullptr)));
    ASSERT_EQ(delegate->taps.size(), 1u);
    EXPECT_EQ(delegate->taps[0], withPage);
    // A delegate that does not answer gets nothing.
    auto silent = std::make_shared<ZOPTeamCellDelegate>();
    cell->setDelegate(silent);
    // The tap still lands on a view, so its result proves nothing about the delegate; the
    // recorder's unchanged count does.
    EXPECT_TRUE(host::TestDriver::tapAt(stage.window(), line->convertPointTo(ui::Point(100, 17), nullptr)));
    EXPECT_EQ(delegate->taps.size(), 1u);

    // Shares the first cell's position and is added after it, with that cell still on the stage.
    auto noPage = filled(goodstest::team({{"operation", {{"day_amount", 2}}}}));
    auto* plain = noPage->contentView().subviews().at(0).get();
    EXPECT_TRUE(host::TestDriver::findAll<ui::ImageView>(*plain).empty());
    auto* full = host::TestDriver::findText(*plain, "同场活动商品每人每天选购2份");
    ASSERT_NE(full, nullptr);
    // With no arrow to make room for, the text runs to the screen's edge.
    EXPECT_EQ(right(*full), w);
    noPage->setDelegate(delegate);
    EXPECT_TRUE(host::TestDriver::tapAt(stage.window(), plain->convertPointTo(ui::Point(100, 17), nullptr)));
    // The recorder already held one tap from the first cell, so a count of 1 means this cell added
    // none.
    EXPECT_EQ(delegate->taps.size(), 1u);
}

TEST_F(LimitRowsTest, TheCouponRowIsSixtyHighAndShowsTheClaimState) {
    auto coupon = std::make_shared<ZOPHongBao>();
    coupon->amount = "5.00";
    coupon->threshold = 30;
    EXPECT_EQ(ZOPTeamHongBaoCell::RQCellHeightWithModel(coupon), 60);
    ZOPTeamHongBaoCell cell(ui::TableViewCell::Style::Default, "coupon");
    cell.setData(coupon);
    // The coupon takes 50 of the row's 60, leaving a gap of 10 beneath it.
    EXPECT_EQ(cell.hongbaoView().frame(), ui::Rect(0, 0, ui::Screen::bounds().width(), 50));
    // Searches for the phrase instead of comparing the whole text, so other characters in the
    // label do not matter.
    EXPECT_NE(cell.stateLabel().text().find("立即领取"), std::string::npos);
    coupon->obtained = 1;
    // Changing the model is followed by setting it again on the same cell, which must replace the
    // earlier claim state.
    cell.setData(coupon);
    EXPECT_NE(cell.stateLabel().text().find("已领取"), std::string::npos);
}

}  // namespace
