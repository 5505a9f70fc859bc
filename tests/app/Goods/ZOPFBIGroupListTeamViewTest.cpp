/*
 * Covers the goods tile: how an item's sale state, tag and prices appear on it, what a screen
 * reader is told, how its size follows the screen, how removed tiles are pooled for reuse, and
 * which touches reach its delegate. Tiles stand on a staged screen, so taps go through the
 * window's real hit testing. The pool is shared by all tiles: removeFromSuperview puts a tile in,
 * resuseGroupTeamViewWithOrigin takes one out, and a memory warning empties it. For that reason
 * the fixture empties it before and after each test.
 */
#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

class Recorder : public ZOPFBIGroupListTeamViewDelegate {
  public:
    // Only the add is overridden, so this recorder leaves the tile tap to the base class.
    void addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point point, ui::View& view) override {
        adds.push_back(team);
        points.push_back(point);
        // The address is kept for an identity check only; it doesn't keep the view alive.
        views.push_back(&view);
    }
    std::vector<std::shared_ptr<ZOPTeam>> adds;
    std::vector<ui::Point> points;
    std::vector<ui::View*> views;
};

// Answers the tile tap too.
class TapRecorder : public Recorder {
  public:
    void groupListTeamViewTapWithTeam(const std::shared_ptr<ZOPTeam>& team) override { taps.push_back(team); }
    std::vector<std::shared_ptr<ZOPTeam>> taps;
};

class GoodsTileTest : public ::testing::Test {
  protected:
    // Tests that count pooled tiles, or expect a new one, need to start from an empty pool.
    void SetUp() override { ZOPFBIGroupListTeamView::receiveMemoryWarning(); }
    void TearDown() override {
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // A tile placed on the stage's screen, showing `item`.
    std::shared_ptr<ZOPFBIGroupListTeamView> placed(const std::shared_ptr<ZOPTeam>& item,
                                                    bool cartable = true) {
        auto tile = std::make_shared<ZOPFBIGroupListTeamView>(ui::Point(10, 80));
        tile->setTeam(item, cartable);
        // The tile has to be in the window before a tap can find it by hit testing.
        stage.top()->view()->addSubview(tile);
        stage.settle(0.1);
        return tile;
    }

    // A tap on the tile's title, through the window's hit testing.
    bool tapTile(ZOPFBIGroupListTeamView& tile) {
        // The point lies 10 points inside the title's corner, well away from the plus button,
        // which takes touches of its own. The title's frame is in the tile's coordinates, and a
        // null target converts the point to the window's.
        const ui::Rect title = tile.titleLabel()->frame();
        // True means that the touch was delivered, not that the delegate heard of it: tests expect
        // true with the tap off as well.
        return host::TestDriver::tapAt(
            stage.window(), tile.convertPointTo(ui::Point(title.x() + 10, title.y() + 10), nullptr));
    }

    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(GoodsTileTest, SaleStateSetsThePlusButtonAndTheStamp) {
    residentstate::setPoint(1);
    struct Case {
        std::int64_t state;
        bool enabled;
        const char* disabledImage;
        // Null means that no stamp is shown.
        const char* stamp;
        std::string why;  // what a screen reader hears beside the button's name
    };
    // One row for each state from 0 to 5. Only state 4 can be bought; states 1 to 3 are explained
    // by a stamp, while 0 and 5 are explained by the button's own disabled picture.
    const std::vector<Case> cases = {
        {0, false, "chosenum_ready_to_begin", nullptr, "即将开始"},
        // A stamp is told by the words it draws (resources/make-goods-pictures.py).
        {1, false, "chosenum_plus_gray", "vuz_small_late", "来晚了"},
        {2, false, "chosenum_plus_gray", "vuz_small_sold_out", "已售完"},
        {3, false, "chosenum_plus_gray", "vuz_small_unsupport", "暂不支持配送"},
        {4, true, "chosenum_plus_gray", nullptr, ""},
        {5, false, "chosenum_rightnow", nullptr, "立即抢购"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto item = goodstest::team(goodstest::fieldsForState(c.state));
        // Makes sure that the fields really lead to the intended state; otherwise the checks below
        // would test another one.
        ASSERT_EQ(ZOPResidentState::teamState(*item), c.state);
        auto tile = placed(item);
        EXPECT_EQ(tile->joinBtn()->isEnabled(), c.enabled);
        EXPECT_FALSE(tile->joinBtn()->isHidden());
        // The disabled picture is checked in state 4 too, though the enabled button doesn't show
        // it then.
        EXPECT_EQ(tile->joinBtn()->imageForState(ui::Disabled), ui::Image::named(c.disabledImage));
        EXPECT_EQ(tile->soldOutImage()->isHidden(), c.stamp == nullptr);
        if (c.stamp) EXPECT_EQ(tile->soldOutImage()->image(), ui::Image::named(c.stamp));
        EXPECT_EQ(host::ViewRoles::description(*tile->joinBtn()), c.why);
        // The stamp is read with the tile, in its name.
        if (c.stamp) EXPECT_EQ(host::ViewRoles::name(*tile->soldOutImage()), c.why);
    }
}

TEST_F(GoodsTileTest, ATileIsReadByItsNameFirstAndItsButtonNamesIt) {
    residentstate::setPoint(1);
    struct Case {
        std::int64_t state;
        std::string tag;
        std::string reading;  // the tile's name as a screen reader reads it
    };
    // The order read is title, price, market price, stamp, tag, and last the state drawn by the
    // button. So 已售完 comes before 热卖, but 立即抢购 comes after it.
    const std::vector<Case> cases = {
        {4, "", "香蕉 ¥6.5 ¥8"},
        {4, "热卖", "香蕉 ¥6.5 ¥8 热卖"},
        {2, "", "香蕉 ¥6.5 ¥8 已售完"},
        {2, "热卖", "香蕉 ¥6.5 ¥8 已售完 热卖"},
        // A state its button's picture draws is read with the tile as a stamp is.
        {0, "", "香蕉 ¥6.5 ¥8 即将开始"},
        {5, "热卖", "香蕉 ¥6.5 ¥8 热卖 立即抢购"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        auto fields = goodstest::fieldsForState(c.state);
        fields["title"] = "香蕉";
        // The trailing zeros are dropped when read: 6.50 becomes ¥6.5 and 8.00 becomes ¥8.
        fields["team_price"] = "6.50";
        fields["market_price"] = "8.00";
        fields["team_tag_value"] = c.tag;
        auto tile = placed(goodstest::team(fields));
        tile->enableTap();
        EXPECT_EQ(host::ViewRoles::name(*tile), c.reading);
        EXPECT_EQ(host::ViewRoles::name(*tile->joinBtn()), "加入购物车 香蕉");
        // Its texts are its name, not objects of their own; its button is one.
        EXPECT_FALSE(host::ViewTree::isObject(*tile->titleLabel()));
        EXPECT_FALSE(host::ViewTree::isObject(*tile->moneyLabel()));
        EXPECT_TRUE(host::ViewTree::isObject(*tile->joinBtn()));
    }
}

// State 0 leaves its own disabled picture and state 2 leaves a stamp and a disabled button.
// setTeam has to undo both, because pooled tiles get a new item without being rebuilt.
TEST_F(GoodsTileTest, AReusedTileForgetsItsLastState) {
    auto tile = placed(goodstest::team(goodstest::fieldsForState(0)));
    tile->setTeam(goodstest::team(goodstest::fieldsForState(2)));
    tile->setTeam(goodstest::team());
    EXPECT_TRUE(tile->soldOutImage()->isHidden());
    EXPECT_TRUE(tile->joinBtn()->isEnabled());
    EXPECT_EQ(tile->joinBtn()->imageForState(ui::Disabled), ui::Image::named("chosenum_plus_gray"));
}

TEST_F(GoodsTileTest, NotCartableHidesThePlusButtonWhateverTheState) {
    // State 4 matters most here, as its button would otherwise be enabled; the others are disabled
    // in any case.
    for (std::int64_t s : {0, 2, 4, 5}) {
        auto tile = placed(goodstest::team(goodstest::fieldsForState(s)), false);
        EXPECT_TRUE(tile->joinBtn()->isHidden()) << s;
    }
}

TEST_F(GoodsTileTest, TheMarkShowsOnlyWithATag) {
    auto tile = placed(goodstest::team({{"team_tag_value", "新品"}}));
    EXPECT_FALSE(tile->markImage()->isHidden());
    EXPECT_EQ(tile->markLabel()->text(), "新品");
    // An empty tag and, below, an item without the field both hide the mark.
    tile->setTeam(goodstest::team({{"team_tag_value", ""}}));
    EXPECT_TRUE(tile->markImage()->isHidden());
    tile->setTeam(goodstest::team());
    EXPECT_TRUE(tile->markImage()->isHidden());
}

TEST_F(GoodsTileTest, PricesReadShortAndSitBelowTheTitle) {
    auto tile = placed(goodstest::team({{"team_price", "12.50"}, {"market_price", "12.50"}}));
    EXPECT_EQ(tile->moneyLabel()->text(), "¥12.5");
    // The market price shows even when it equals the price.
    EXPECT_EQ(tile->oldMoneyLabel()->text(), "¥12.5");
    EXPECT_FALSE(tile->oldMoneyLabel()->isHidden());
    EXPECT_EQ(left(*tile->moneyLabel()), 0);
    // The positions are chained: the price's bottom is 36 below the title's, and the market price
    // is placed from the price, 4 to its right with its bottom 2 higher. Each result is rounded up
    // to a whole point, so the expected values use the same ceilToPoint.
    EXPECT_EQ(bottom(*tile->moneyLabel()), ceilToPoint(bottom(*tile->titleLabel()) + 36));
    EXPECT_EQ(left(*tile->oldMoneyLabel()), ceilToPoint(right(*tile->moneyLabel()) + 4));
    EXPECT_EQ(bottom(*tile->oldMoneyLabel()), ceilToPoint(bottom(*tile->moneyLabel()) - 2));
    EXPECT_EQ(tile->titleLabel()->text(), "手工水饺 一斤装");
}

// Two tiles and 30 points of space fill the screen's width: (320 - 30) / 2 = 145 and (375 - 30) /
// 2 = 172.5. The height is the width plus 90, and the cell height is 10 less than that, so 145
// gives 235 and 225.
TEST_F(GoodsTileTest, SizeFollowsTheScreenWidth) {
    struct Case {
        double screen, w, h, cell;
    };
    for (const Case c : {Case{320, 145, 235, 225}, Case{375, 172.5, 262.5, 252.5}}) {
        // The height stays 667 in both cases, so the width alone accounts for the difference. It
        // is set before the tile is built, because the tile takes its size on construction.
        ui::Screen::setSizeForTesting(ui::Size(c.screen, 667));
        ZOPFBIGroupListTeamView tile(ui::Point(15, 3));
        EXPECT_EQ(tile.frame(), ui::Rect(15, 3, c.w, c.h)) << c.screen;
        EXPECT_EQ(ZOPFBIGroupListTeamView::RQCellHeight(), c.cell) << c.screen;
        // The picture is a square as wide as the tile, and the button's top is 38 below its lower
        // edge.
        EXPECT_EQ(tile.imageView()->frame(), ui::Rect(0, 0, c.w, c.w)) << c.screen;
        EXPECT_EQ(tile.joinBtn()->frame(), ui::Rect(c.w - 40, c.w + 38, 40, 44)) << c.screen;
    }
}

TEST_F(GoodsTileTest, ThePoolGivesBackRemovedTilesMovedAndWithTheirTapOff) {
    // The pool is empty, so both calls make a new tile, even for the same origin.
    auto first = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(5, 6));
    EXPECT_EQ(first->frame().origin, ui::Point(5, 6));
    auto second = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(5, 6));
    EXPECT_NE(first, second);

    first->setTeam(goodstest::team());
    first->enableTap();
    stage.top()->view()->addSubview(first);
    // Removal does two things: it takes the tile off its parent and puts it in the pool.
    first->removeFromSuperview();
    EXPECT_EQ(first->superview(), nullptr);
    auto again = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(160, 300));
    EXPECT_EQ(again, first);
    // Only the origin changes on reuse; the size is the one the tile was built with.
    EXPECT_EQ(again->frame(), ui::Rect(ui::Point(160, 300), first->frame().size));
    // The tap was on when the tile was removed. A new owner has to call enableTap again if it
    // wants taps.
    EXPECT_FALSE(again->tapEnabled());
    // It keeps its last item until it is given a new one.
    EXPECT_EQ(again->titleLabel()->text(), "手工水饺 一斤装");
}

// The tile never had a parent, yet each removal adds an entry. Taking it has to drop both entries,
// or the next request would hand out a tile that is already in use.
TEST_F(GoodsTileTest, EveryRemovalIsKeptTakingRemovesAllCopies) {
    auto tile = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(0, 0));
    tile->removeFromSuperview();
    tile->removeFromSuperview();
    EXPECT_EQ(ZOPFBIGroupListTeamView::S_GroupTeamViews().size(), 2u);
    EXPECT_EQ(ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(0, 0)), tile);
    EXPECT_TRUE(ZOPFBIGroupListTeamView::S_GroupTeamViews().empty());
}

// One tile more than the limit is removed. The first 20 stay in the pool in order, and the 21st is
// turned away but still leaves its parent.
TEST_F(GoodsTileTest, ThePoolKeepsTwentyAndAMemoryWarningEmptiesIt) {
    std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>> tiles;
    for (int i = 0; i < 21; ++i) {
        // The vector keeps every tile alive to the end, so a new tile can't get the address of an
        // old one and the last comparison is sound.
        tiles.push_back(std::make_shared<ZOPFBIGroupListTeamView>(ui::Point(0, 0)));
        stage.top()->view()->addSubview(tiles.back());
    }
    for (auto& tile : tiles) tile->removeFromSuperview();
    // This refers to the pool itself, not to a copy, so the memory warning's effect is seen
    // through it.
    auto& pool = ZOPFBIGroupListTeamView::S_GroupTeamViews();
    ASSERT_EQ(pool.size(), 20u);
    EXPECT_EQ(pool.front(), tiles.front());
    EXPECT_EQ(std::count(pool.begin(), pool.end(), tiles.back()), 0);
    EXPECT_EQ(tiles.back()->superview(), nullptr);

    ZOPFBIGroupListTeamView::receiveMemoryWarning();
    EXPECT_TRUE(pool.empty());
    auto fresh = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(0, 0));
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), fresh), 0);
}

TEST_F(GoodsTileTest, TapsReachTheDelegateOnlyWhileTheTapIsOn) {
    auto item = goodstest::team();
    auto tile = placed(item);
    auto delegate = std::make_shared<TapRecorder>();
    tile->setDelagate(delegate);

    // The touch lands on the tile, but with the tap off the delegate isn't told.
    ASSERT_TRUE(tapTile(*tile));
    EXPECT_TRUE(delegate->taps.empty());
    tile->enableTap();
    // Switching the tap on twice must not report a single touch twice.
    tile->enableTap();
    ASSERT_TRUE(tapTile(*tile));
    ASSERT_EQ(delegate->taps.size(), 1u);
    EXPECT_EQ(delegate->taps[0], item);
    // One call switches it off, however many times it was switched on.
    tile->disableTap();
    ASSERT_TRUE(tapTile(*tile));
    EXPECT_EQ(delegate->taps.size(), 1u);

    // The plus button sends its own centre and itself, not a tile tap.
    tile->enableTap();
    ASSERT_TRUE(host::TestDriver::tap(*tile->joinBtn()));
    EXPECT_EQ(delegate->taps.size(), 1u);
    ASSERT_EQ(delegate->adds.size(), 1u);
    EXPECT_EQ(delegate->adds[0], item);
    // The centre is in the button's own coordinates: half of its 40 by 44 size.
    EXPECT_EQ(delegate->points[0], ui::Point(20, 22));
    EXPECT_EQ(delegate->views[0], tile->joinBtn().get());
}

TEST_F(GoodsTileTest, ADelegateThatOnlyAddsGetsNoTapAndAGoneOneNothing) {
    auto tile = placed(goodstest::team());
    tile->enableTap();
    auto adder = std::make_shared<Recorder>();
    tile->setDelagate(adder);
    ASSERT_TRUE(tapTile(*tile));
    // The tile tap falls to the base class, which must not turn it into an add.
    EXPECT_TRUE(adder->adds.empty());
    ASSERT_TRUE(host::TestDriver::tap(*tile->joinBtn()));
    EXPECT_EQ(adder->adds.size(), 1u);

    // The tile doesn't own its delegate. This was the last strong reference, so the recorder is
    // destroyed and delagate() gives null from here on.
    adder.reset();
    EXPECT_EQ(tile->delagate(), nullptr);
    // Both touches still count as delivered; with no delegate left they simply have no effect.
    EXPECT_TRUE(host::TestDriver::tap(*tile->joinBtn()));
    EXPECT_TRUE(tapTile(*tile));
}

}  // namespace
