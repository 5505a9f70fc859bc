// Screenshots of goods tiles, two across as the shop page shows them, in every sale state.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

// Lays eight tiles on one sheet in two columns and shoots the sheet itself, not the window, so the
// picture has all four rows even where they run past the 667 points of the screen.
void shootTiles(double screenWidth, const std::string& name) {
    // Set before the stage, the row height and the tiles are made, so that each of them is made
    // under the width being shot.
    ui::Screen::setSizeForTesting(ui::Size(screenWidth, 667));
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
    residentstate::setPoint(1);
    const double rowHeight = ZOPFBIGroupListTeamView::RQCellHeight() + 10;
    auto sheet = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth, rowHeight * 4 + 10));
    sheet->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    struct Tile {
        std::int64_t state;
        const char* title;
        const char* tag;
        bool cartable;
    };
    const Tile tiles[] = {
        {4, "手工水饺 一斤装 猪肉白菜馅", "新品", true},
        {0, "明早开抢 土鸡蛋 30枚", "", true},
        {1, "限时特价 进口香蕉", "特价", true},
        {2, "东北大米 5kg", "", true},
        {3, "冷冻牛排 需冷链配送", "", true},
        {5, "预售 阳澄湖大闸蟹礼盒", "预售", true},
        {4, "洗衣服务 衬衫一件", "", false},
        {4, "平价鲜牛奶 250ml", "", true},
    };
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        const auto& t = tiles[i];
        auto fields = goodstest::fieldsForState(t.state);
        fields["title"] = t.title;
        fields["team_tag_value"] = t.tag;
        fields["team_price"] = i % 2 == 0 ? "12.50" : "9.90";
        // The last tile's market price equals its sale price of 9.90; the other tiles sell below
        // their 18.00.
        fields["market_price"] = i == 7 ? "9.90" : "18.00";
        // Margins of 10 and a gap of 10 leave (320 - 30) / 2 = 145 points for a column at width
        // 320, so the right one starts at 20 + 145 = 165.
        const double x = i % 2 == 0 ? 10 : 20 + (screenWidth - 30) * 0.5;
        auto tile = ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(
            ui::Point(x, 10 + rowHeight * static_cast<double>(i / 2)));
        tile->setTeam(goodstest::team(fields), t.cartable);
        sheet->addSubview(tile);
    }
    stage.top()->view()->addSubview(sheet);
    stage.settle(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(*sheet, name));
    sheet->removeFromSuperview();
    ZOPFBIGroupListTeamView::receiveMemoryWarning();
    // Takes the size override off again, so that the tests after this one don't inherit the width.
    ui::Screen::setSizeForTesting(std::nullopt);
}

TEST_F(Shots, GoodsTiles) {
    shootTiles(320, "goods_tiles_w320");
    shootTiles(375, "goods_tiles_w375");
}

}  // namespace
