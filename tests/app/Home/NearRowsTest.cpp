/*
 * Checks the rows of the nearby screen without a network: block layout, tile recycling, page
 * models, fallback titles and price placement. Two builders make the models, the tests hand them
 * to a cell through its setter, and the resulting subviews, frames and texts are compared. The
 * half-width tiles pass through a static pool that outlives a single cell, so tests that use tiles
 * flush it at their start and end. The last test renders the same rows to pictures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Home/ZOPHomeCollectionCell.h"
#include "app/Home/ZOPHomeExplosionCell.h"
#include "app/Home/ZOPHomeOperateBannerView.h"
#include "app/Home/ZOPHomeOperateView.h"
#include "app/Home/ZOPHomeToHomeCell.h"
#include "app/Home/ZOPHomeToHomeSectionView.h"
#include "app/Home/ZOPNearBannersCell.h"
#include "app/Home/ZOPNearPartnersSectionView.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPEntryTohomes.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/views/Screen.h"

namespace {

// The titles repeat after five entries, since the index is taken modulo 5. A count of 0 gives an
// empty list, not a null pointer.
ZOPBannerList entries(std::size_t count) {
    auto list = std::make_shared<std::vector<std::shared_ptr<ZOPBanner>>>();
    const char* titles[] = {"家政保洁", "洗衣", "维修", "搬家", "开锁"};
    for (std::size_t i = 0; i < count; ++i) {
        auto banner = std::make_shared<ZOPBanner>();
        banner->title = titles[i % 5];
        banner->sub_title = "两小时上门";
        banner->url = "quilvane://tohome_service?group_id=3";
        list->push_back(banner);
    }
    return list;
}

// Prices stay strings, so a card can be checked against exactly the text that was put in. The id
// also ends the title, which keeps the teams distinguishable.
std::shared_ptr<ZOPTeam> item(std::int64_t id, const std::string& price, const std::string& market) {
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->title = "招牌早餐 " + std::to_string(id);
    team->title2 = "热乎乎送到家";
    team->rawTeam_price = price;
    team->rawMarket_price = market;
    return team;
}

// The tile pool is static, so tiles left by one test could turn up in the next. Flushing on both
// sides gives each test an empty pool and leaves none behind.
class ZOPHomeToHomeCellTest : public ::testing::Test {
  protected:
    void SetUp() override { ZOPHomeOperateView::receiveMemoryWarning(); }
    void TearDown() override { ZOPHomeOperateView::receiveMemoryWarning(); }
};

TEST_F(ZOPHomeToHomeCellTest, BlockLayoutForZeroToFourEntries) {
    const double w = ui::Screen::bounds().width();
    struct Case {
        std::size_t count;
        double height;
        std::size_t fullWidth, halfWidth, vertical, horizontal;
    };
    // An odd count starts with a full-width banner of 100, and the remaining entries go in pairs
    // into rows of 80. Three entries give 100 + 80 = 180; four give 2 * 80 + 0.5 = 160.5. No
    // entries still leave a height of 0.5.
    const Case cases[] = {{0, 0.5, 0, 0, 0, 0},
                          {1, 100, 1, 0, 0, 0},
                          {2, 80.5, 0, 2, 1, 0},
                          {3, 180, 1, 2, 1, 1},
                          {4, 160.5, 0, 4, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_DOUBLE_EQ(ZOPHomeToHomeCell::RQCellHeightWithModel(std::any(entries(c.count))), c.height);
        auto cell = std::make_shared<ZOPHomeToHomeCell>();
        cell->setData(entries(c.count));
        std::size_t full = 0, half = 0, vertical = 0, horizontal = 0;
        // The order of the branches matters: tiles and banners are recognised by type first, then
        // a width of 0.5 marks a vertical line, and whatever remains is counted as horizontal.
        for (const auto& view : cell->subOpViews()) {
            if (dynamic_cast<ZOPHomeOperateView*>(view.get())) {
                ++half;
                EXPECT_DOUBLE_EQ(view->frame().width(), w / 2);
            } else if (dynamic_cast<ZOPHomeOperateBannerView*>(view.get())) {
                ++full;
                EXPECT_EQ(view->frame(), ui::Rect(0, 0, w, 100));
            } else if (view->frame().width() == 0.5) {
                ++vertical;
                // The line ends half a point left of the middle: on a screen 375 wide, at 187.
                EXPECT_DOUBLE_EQ(view->frame().maxX(), w / 2 - 0.5);
            } else {
                ++horizontal;
            }
        }
        EXPECT_EQ(full, c.fullWidth);
        EXPECT_EQ(half, c.halfWidth);
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        if (c.count == 4) {
            const auto& last = cell->subOpViews().back();
            EXPECT_DOUBLE_EQ(last->frame().minY(), 80) << "the last tile sits in the second row";
        }
    }
}

TEST_F(ZOPHomeToHomeCellTest, HalfWidthTilesComeBackFromThePoolUpToTwentyAndAWarningFlushesIt) {
    auto cell = std::make_shared<ZOPHomeToHomeCell>();
    cell->setData(entries(4));
    // Only addresses are kept, because the test is about getting the same objects back in the same
    // order, not equal ones.
    std::vector<ui::View*> first;
    for (const auto& view : cell->subOpViews()) {
        if (dynamic_cast<ZOPHomeOperateView*>(view.get())) first.push_back(view.get());
    }
    ASSERT_EQ(first.size(), 4u);
    // A refill returns the tiles first (first in, first out) and takes the same ones again.
    cell->setData(entries(4));
    std::vector<ui::View*> second;
    for (const auto& view : cell->subOpViews()) {
        if (dynamic_cast<ZOPHomeOperateView*>(view.get())) second.push_back(view.get());
    }
    EXPECT_EQ(second, first);
    // Four tiles went back and four were taken out, so nothing may be left over.
    EXPECT_TRUE(ZOPHomeOperateView::S_OperateViews().empty());

    // Thirty tiles leave: the pool keeps twenty.
    std::vector<std::shared_ptr<ZOPHomeOperateView>> tiles;
    // The tiles need a superview, because leaving one is what puts them into the pool. The vector
    // keeps all thirty alive, including those the pool turns away.
    auto holder = std::make_shared<ui::View>();
    for (int i = 0; i < 30; ++i) {
        tiles.push_back(std::make_shared<ZOPHomeOperateView>(ui::Point()));
        holder->addSubview(tiles.back());
    }
    for (const auto& tile : tiles) tile->removeFromSuperview();
    ASSERT_EQ(ZOPHomeOperateView::S_OperateViews().size(), 20u);
    // The first tile to leave is still at the front, so the limit refuses latecomers instead of
    // pushing out the oldest.
    EXPECT_EQ(ZOPHomeOperateView::S_OperateViews().front(), tiles.front());
    // A tile out of any view is not pooled twice.
    tiles.front()->removeFromSuperview();
    EXPECT_EQ(ZOPHomeOperateView::S_OperateViews().size(), 20u);
    // Reuse takes from the front and moves the tile to the requested origin.
    EXPECT_EQ(ZOPHomeOperateView::resuseOperateViewWithOrigin(ui::Point(0, 80)), tiles.front());
    EXPECT_DOUBLE_EQ(tiles.front()->frame().minY(), 80);

    ZOPHomeOperateView::receiveMemoryWarning();
    EXPECT_TRUE(ZOPHomeOperateView::S_OperateViews().empty());
    auto fresh = ZOPHomeOperateView::resuseOperateViewWithOrigin(ui::Point());
    // All thirty old tiles are still held here, so a new tile cannot share an address with one of
    // them and the comparison is reliable.
    for (const auto& tile : tiles) EXPECT_NE(fresh, tile);
}

TEST(ZOPNearCarouselsTest, PagesCarryTheirModelsInOrderAndTitlesFallBack) {
    auto banners = std::make_shared<ZOPNearBannersCell>();
    const auto list = entries(3);
    banners->setData(list);
    const auto& items = banners->autoScrollView().imageItems();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::any_cast<std::shared_ptr<ZOPBanner>>(items[i]->userInfo), (*list)[i]);
    }
    // The height scales from 85 at a width of 375 and is rounded up: a width of 414 gives 93.84,
    // so 94.
    EXPECT_DOUBLE_EQ(ZOPNearBannersCell::RQCellHeightWithModel({}),
                     std::ceil(ui::Screen::bounds().width() / 375 * 85));

    auto explosion = std::make_shared<ZOPHomeExplosionCell>();
    auto recommend = std::make_shared<ZOPBanner>();
    recommend->teams = {item(1, "12", "15"), item(2, "8", "9")};
    explosion->setData(recommend);
    EXPECT_EQ(explosion->titleL().text(), "爆款推荐");
    ASSERT_EQ(explosion->autoScrollView().imageItems().size(), 2u);
    // The page title matches the zero-based position, not the team's id, which is 2 here.
    EXPECT_EQ(explosion->autoScrollView().imageItems()[1]->title, "1");
    EXPECT_EQ(std::any_cast<std::shared_ptr<ZOPTeam>>(explosion->autoScrollView().imageItems()[1]->userInfo),
              recommend->teams[1]);
    // The same cell is filled again, so a real title must replace the fallback shown before.
    recommend->title = "早餐到家";
    explosion->setData(recommend);
    EXPECT_EQ(explosion->titleL().text(), "早餐到家");

    auto toHome = std::make_shared<ZOPHomeToHomeSectionView>();
    toHome->setData(std::make_shared<ZOPEntryTohomes>());
    EXPECT_EQ(toHome->titleL().text(), "服务到家");
    EXPECT_EQ(toHome->flagV().backgroundColor(), ui::Color::rgb255(37, 150, 255));
    auto shops = std::make_shared<ZOPNearPartnersSectionView>();
    // An int is not a model this view can show; it must fall back to its default title and colour
    // instead of failing.
    shops->setData(std::any(42));
    EXPECT_EQ(shops->titleL().text(), "附近商家");
    EXPECT_EQ(shops->flagV().backgroundColor(), ui::Color::rgb255(255, 205, 0));
}

TEST(ZOPNearCarouselsTest, TheStruckPriceSitsFiveRightOfThePrice) {
    auto card = std::make_shared<ZOPHomeCollectionCell>();
    // A short and a long price show that the old price follows the measured width of the new one.
    for (const auto& [price, market] : {std::pair{"1", "2"}, std::pair{"1288.88", "1999"}}) {
        card->setTeam(item(1, price, market));
        EXPECT_EQ(card->moneyL().text(), std::string("¥") + price);
        // The gap is added before rounding up: a price ending at 40.3 puts the old one at 46.
        EXPECT_DOUBLE_EQ(card->oldMoneyL().frame().minX(), std::ceil(card->moneyL().frame().maxX() + 5));
        EXPECT_DOUBLE_EQ(card->oldMoneyL().frame().maxY(), std::ceil(card->moneyL().frame().maxY() - 2));
    }
}

TEST(Shots, NearRows) {
    // This test has no fixture, so it flushes the pool itself, here and at its end.
    ZOPHomeOperateView::receiveMemoryWarning();
    // Three entries show the banner above a pair, four show two rows of tiles.
    for (const std::size_t count : {3u, 4u}) {
        auto cell = std::make_shared<ZOPHomeToHomeCell>();
        const auto list = entries(count);
        cell->setFrame(
            ui::Rect(0, 0, ui::Screen::bounds().width(), ZOPHomeToHomeCell::RQCellHeightWithModel(list)));
        cell->setData(list);
        core::RunLoop::main().runUntilIdle(1);
        EXPECT_TRUE(host::Screenshot::writeShot(*cell, "near_to_home_block_" + std::to_string(count)));
    }
    auto explosion = std::make_shared<ZOPHomeExplosionCell>();
    explosion->setFrame(ui::Rect(0, 0, ui::Screen::bounds().width(), 130));
    auto recommend = std::make_shared<ZOPBanner>();
    recommend->teams = {item(1, "12.8", "15")};
    explosion->setData(recommend);
    // Layout is forced before the capture, so the picture shows the final frames.
    explosion->layoutIfNeeded();
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(*explosion, "near_hot_deals"));
    ZOPHomeOperateView::receiveMemoryWarning();
}

}  // namespace
