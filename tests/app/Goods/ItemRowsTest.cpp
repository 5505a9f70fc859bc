// The item page's own rows: the shop item's name row, the shop row and the introduction row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPProductNameCell.h"
#include "app/Goods/ZOPShopDetailCell.h"
#include "app/Goods/ZOPTeamIntroductionCell.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/RowStage.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Team = std::shared_ptr<ZOPTeam>;

// Fills single rows of the item page with models built from JSON and checks their texts, frames,
// heights and taps. A test makes a cell on the stage, sets its data, often several times to
// imitate reuse, and reads the labels back. The static height functions are compared with the
// frames the cells really lay out, since a table asks for the height separately from the content.
// Screen size and location are process-wide, so both are reset after each test.
class ItemRowsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ui::Screen::setSizeForTesting(std::nullopt);
        DCLocationManager::sharedLocationManager().resetForTesting();
    }
    // Takes a null team too, which gives a cell that was laid out without an item.
    template <class Cell>
    std::shared_ptr<Cell> filled(const Team& team) {
        return goodstest::filledRow<Cell>(stage, team);
    }

    // Declared before the stage, so it is set up first and outlives the stage and the cells on it.
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(ItemRowsTest, TheNameRowGrowsWithItsTitle) {
    // An empty title still takes a label height of 1, which gives 80 + 1 = 81 for the row and 10 +
    // 1 = 11 for the top of the part below. A missing team is measured like an empty title.
    EXPECT_EQ(ZOPProductNameCell::RQCellHeightWithModel(goodstest::team({{"title", ""}})), 81);
    EXPECT_EQ(ZOPProductNameCell::RQCellHeightWithModel(Team()), 81);
    auto empty = filled<ZOPProductNameCell>(goodstest::team({{"title", ""}}));
    EXPECT_EQ(height(empty->paroductNameLabel()), 1);
    EXPECT_EQ(top(empty->productView()), 11);

    const std::string longTitle =
        "手工现包的三鲜水饺，皮薄馅大，一斤装约四十个，冷冻保存可放一个月，下锅煮八分钟即可";
    auto cell = filled<ZOPProductNameCell>(goodstest::team({{"title", longTitle}}));
    // The height is read from the laid-out label and then expected in the static function, so the
    // two must measure the text with the same font and width. If they drift apart, the row is cut
    // off or leaves a gap.
    const double titleHeight = height(cell->paroductNameLabel());
    EXPECT_GT(titleHeight, 40) << "a long title wraps";
    EXPECT_EQ(ZOPProductNameCell::RQCellHeightWithModel(goodstest::team({{"title", longTitle}})),
              titleHeight + 80);
    EXPECT_EQ(top(cell->productView()), 10 + titleHeight);
    EXPECT_EQ(top(cell->imageLabelView()), bottom(cell->productView()));
}

TEST_F(ItemRowsTest, TheNameRowShowsShortPricesStockAndTheDeliveryTag) {
    auto cell =
        filled<ZOPProductNameCell>(goodstest::team({{"team_price", "12.50"}, {"market_price", "20.00"}}));
    // Trailing zeros are dropped, so "12.50" reads 12.5 and "20.00" reads 20. The current price
    // has a space after the sign, the old one has none.
    EXPECT_EQ(cell->productNowMoneyLabel().text(), "¥ 12.5");
    EXPECT_EQ(cell->productOldMoneyLabel().text(), "¥20");
    // The old price follows the current one by 5 points, rounded up to a whole point, so it moves
    // with the width of the current price.
    EXPECT_EQ(left(cell->productOldMoneyLabel()), ceilToPoint(right(cell->productNowMoneyLabel()) + 5));
    EXPECT_TRUE(cell->productNumberLabel().isHidden());
    // A row that showed no item first still gives a long price its whole width.
    auto fresh = filled<ZOPProductNameCell>(goodstest::team({{"team_price", "1234.50"}}));
    // Starts from a cell filled with no item. If the narrower label from that first layout limited
    // the next one, its frame would differ from the fresh cell's.
    auto reused = filled<ZOPProductNameCell>(Team());
    reused->setData(goodstest::team({{"team_price", "1234.50"}}));
    EXPECT_EQ(reused->productNowMoneyLabel().frame(), fresh->productNowMoneyLabel().frame());
    // Makes sure the sample price really is long, otherwise equal frames would prove little.
    EXPECT_GT(width(fresh->productNowMoneyLabel()), 90);

    struct Stock {
        nlohmann::json fields;
        std::optional<std::string> text;
    };
    // Stock shows when `display_number` is 1. A count of 90 leaves 10, which makes the total 100,
    // and 120 gives 0 rather than -20. The same cell runs through the rows, so the label must also
    // come back after being hidden.
    for (const auto& c : {Stock{{{"display_number", 0}, {"now_number", 90}}, std::nullopt},
                          Stock{{{"display_number", 1}, {"now_number", 90}}, "仅剩10份"},
                          Stock{{{"display_number", 1}, {"now_number", 120}}, "仅剩0份"}}) {
        cell->setData(goodstest::team(c.fields));
        EXPECT_EQ(cell->productNumberLabel().isHidden(), !c.text) << c.fields;
        if (c.text) {
            EXPECT_EQ(cell->productNumberLabel().text(), *c.text);
            EXPECT_EQ(right(cell->productNumberLabel()), ui::Screen::bounds().width() - 10);
        }
    }

    struct Tag {
        nlohmann::json fields;
        const char* text;
    };
    // Just an upper-case "Y" means home delivery. Lower case, "N", an empty string and a missing
    // field all fall back to the in-shop text.
    for (const auto& c : {Tag{{{"tohome", "Y"}}, "配送到家"}, Tag{{{"tohome", "y"}}, "到店消费"},
                          Tag{{{"tohome", "N"}}, "到店消费"}, Tag{{{"tohome", ""}}, "到店消费"},
                          Tag{nlohmann::json::object(), "到店消费"}}) {
        cell->setData(goodstest::team(c.fields));
        EXPECT_EQ(cell->toHome().textLabel().text(), c.text) << c.fields;
    }
}

// A position `metres` due south of the shop (30.0, 120.0), plus half a metre so the whole metres truncate to
// it.
services::Coordinate metresAway(double metres) {
    // The mean radius of the earth in metres. It has to agree with the one behind the row's
    // distance, or the exact texts below would shift.
    constexpr double kEarthRadius = 6371000.0;
    // Moving along a meridian makes the distance a plain arc: metres over radius gives radians,
    // then degrees. For 1000 the latitude drops by about 0.0090, from 30.0 to 29.9910. The spare
    // half metre keeps rounding errors from turning 999 into 998.
    return {30.0 - (metres + 0.5) / kEarthRadius * 180.0 / std::numbers::pi, 120.0};
}

TEST_F(ItemRowsTest, TheShopRowShowsTheDistanceBesideTheName) {
    auto team = goodstest::team({{"partner",
                                  {{"id", 7},
                                   {"title", "巷口面馆"},
                                   {"address", "西湖区文二西路"},
                                   {"lati", 30.0},
                                   {"longi", 120.0}}}});
    const double w = ui::Screen::bounds().width();
    auto cell = filled<ZOPShopDetailCell>(team);
    // Without a known position there is no distance, and the name takes the whole width from 72 up
    // to 10 points before the edge.
    EXPECT_TRUE(cell->shopDistanceLabel().isHidden());
    EXPECT_EQ(left(cell->shopNameLabel()), 72);
    EXPECT_EQ(right(cell->shopNameLabel()), w - 10);
    EXPECT_EQ(cell->shopNameLabel().text(), "巷口面馆");
    EXPECT_EQ(cell->shopLocationLabel().textLabel().text(), "西湖区文二西路");

    // The unit changes at 1000 metres: 999 is still written in whole metres, and from 1000 on it
    // is kilometres with one decimal.
    for (const auto& [metres, text] :
         std::vector<std::pair<double, std::string>>{{999, "999米"}, {1000, "1.0公里"}, {1500, "1.5公里"}}) {
        DCLocationManager::sharedLocationManager().setLocation(metresAway(metres));
        cell->setData(team);
        EXPECT_FALSE(cell->shopDistanceLabel().isHidden());
        EXPECT_EQ(cell->shopDistanceLabel().text(), text);
        // Width and left edge are each rounded up to whole points.
        EXPECT_NEAR(right(cell->shopDistanceLabel()), w - 10, 1.0) << text;
        // The name has to give way to the distance. The extra point allows for the same rounding
        // of the edges.
        EXPECT_LE(right(cell->shopNameLabel()), left(cell->shopDistanceLabel()) + 1) << text;
    }
    EXPECT_EQ(ZOPShopDetailCell::RQCellHeightWithModel(team), 175);
}

// Writes down a short word for each callback, so one vector shows both which callbacks ran and in
// what order.
class RowDelegate : public ZOPTeamCellDelegate {
  public:
    void comeShop(const std::shared_ptr<ZOPTeam>&) override { calls.push_back("shop"); }
    void contactShop(const std::shared_ptr<ZOPTeam>&) override { calls.push_back("contact"); }
    void shopLocation(const std::shared_ptr<ZOPTeam>&) override { calls.push_back("map"); }
    std::vector<std::string> calls;
};

TEST_F(ItemRowsTest, TheShopRowsBandsAndButtonsReachTheDelegate) {
    auto cell =
        filled<ZOPShopDetailCell>(goodstest::team({{"partner", {{"title", "巷口面馆"}, {"address", ""}}}}));
    auto delegate = std::make_shared<RowDelegate>();
    cell->setDelegate(delegate);
    auto& window = stage.window();
    // Turns a point inside a view into window coordinates, so the tap goes through normal hit
    // testing and lands on whatever view lies on top there.
    const auto at = [&](ui::View& view, ui::Point p) {
        return host::TestDriver::tapAt(window, view.convertPointTo(p, nullptr));
    };
    ASSERT_TRUE(at(cell->backView(), ui::Point(200, 40)));
    ASSERT_TRUE(at(cell->locationView(), ui::Point(30, 20)));
    ASSERT_TRUE(host::TestDriver::tap(cell->comeShopButton()));
    ASSERT_TRUE(host::TestDriver::tap(cell->contactShopButton()));
    // The upper band and the visit button lead to the same callback, hence "shop" twice, while the
    // address band opens the map.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shop", "map", "shop", "contact"}));
    // The test gives up its reference to the delegate, and a tap on the button must still be
    // handled afterwards.
    delegate.reset();
    EXPECT_TRUE(host::TestDriver::tap(cell->contactShopButton()));
}

TEST_F(ItemRowsTest, IntroductionHeightsFollowTheTextsAndThePictureSizes) {
    struct Case {
        double screen;
        nlohmann::json fields;
        double height;
    };
    // A flash-sale item starts at 60 points and others at 110. A size in the picture's name is
    // scaled to the screen width: 640x480 on 375 gives 375 * 480 / 640 = 281.25. One number means
    // a square, so 375. Without a usable size, a width of 0 included, three quarters of the width
    // are taken and rounded up: 281.25 becomes 282, and 310.5 becomes 311.
    const std::vector<Case> cases = {
        {320, {{"vuz", 1}}, 60},
        {375, {{"vuz", 0}}, 110},
        {320, {{"vuz", 1}, {"imagesArr", {"https://p.test/a_640x480.jpg"}}}, 60 + 240},
        {375, {{"vuz", 1}, {"imagesArr", {"https://p.test/a_640x480.jpg"}}}, 60 + 281.25},
        {320, {{"vuz", 1}, {"imagesArr", {"https://p.test/plain.jpg"}}}, 60 + 240},
        {375, {{"vuz", 1}, {"imagesArr", {"https://p.test/plain.jpg"}}}, 60 + 282},
        {414, {{"vuz", 1}, {"imagesArr", {"https://p.test/plain.jpg"}}}, 60 + 311},
        {375, {{"vuz", 1}, {"imagesArr", {"https://p.test/a_800.jpg"}}}, 60 + 375},
        {375, {{"vuz", 1}, {"imagesArr", {"https://p.test/a_0x480.jpg"}}}, 60 + 282},
        {375,
         {{"vuz", 0}, {"imagesArr", {"https://p.test/a_640x480.jpg", "https://p.test/b_800.jpg"}}},
         110 + 281.25 + 375},
    };
    for (const auto& c : cases) {
        ui::Screen::setSizeForTesting(ui::Size(c.screen, 667));
        EXPECT_DOUBLE_EQ(ZOPTeamIntroductionCell::RQCellHeightWithModel(goodstest::team(c.fields)), c.height)
            << c.screen << " " << c.fields;
    }
    // Back to the default screen before texts are measured, because the last row's width would
    // otherwise still apply.
    ui::Screen::setSizeForTesting(std::nullopt);
    const std::string summary(60, 'x');
    const auto texts = goodstest::team({{"summary", "一段介绍"}, {"use_rule", "到店出示"}});
    EXPECT_EQ(ZOPTeamIntroductionCell::RQCellHeightWithModel(texts),
              110 + ZOPTeamIntroductionCell::textHeight("一段介绍") +
                  ZOPTeamIntroductionCell::textHeight("到店出示"));
    // Rules out a text height of 0, with which the sum above would hold without measuring
    // anything.
    EXPECT_GT(ZOPTeamIntroductionCell::textHeight("一段介绍"), 0);
}

TEST_F(ItemRowsTest, IntroductionLaysOutItsPartsAndOnePictureEachUrl) {
    auto team = goodstest::team({{"use_rule", "到店出示"},
                                 {"summary", "一段介绍"},
                                 {"imagesArr", {"https://p.test/a_640x480.jpg", "https://p.test/b.jpg"}}});
    auto cell = filled<ZOPTeamIntroductionCell>(team);
    EXPECT_FALSE(cell->ruleLabel().isHidden());
    // Each part is placed from the bottom of the one before it, so a longer text pushes down what
    // follows, the pictures included.
    EXPECT_EQ(top(cell->introductLabel()), bottom(cell->remarkLabel()) + 22);
    EXPECT_EQ(top(cell->introductContontLabel()), bottom(cell->introductLabel()) + 15);
    ASSERT_EQ(cell->pictureViews().size(), 2u);
    EXPECT_EQ(cell->pictureViews()[0]->frame().y(), bottom(cell->introductContontLabel()) + 10);
    EXPECT_DOUBLE_EQ(cell->pictureViews()[1]->frame().y(), cell->pictureViews()[0]->frame().y() + 281.25);
    // The last picture must end exactly where the height function says the row ends.
    EXPECT_DOUBLE_EQ(bottom(*cell->pictureViews()[1]), ZOPTeamIntroductionCell::RQCellHeightWithModel(team));
    // Filling a reused cell again must replace its pictures, not add to them.
    cell->setData(team);
    cell->setData(team);
    EXPECT_EQ(cell->pictureViews().size(), 2u);
    // Counts the views really present in the cell, because the cell's own list could be right
    // while old pictures stayed behind. Full width and a top edge below 60 points single out the
    // pictures.
    std::size_t pictures = 0;
    for (const auto& view : cell->contentView().subviews()) {
        if (view->frame().width() == ui::Screen::bounds().width() && view->frame().y() > 60) ++pictures;
    }
    EXPECT_EQ(pictures, 2u);

    // A flash-sale item has no usage notes; the bullet goes with an empty introduction.
    cell->setData(goodstest::team({{"vuz", 1}, {"summary", ""}}));
    EXPECT_TRUE(cell->ruleLabel().isHidden());
    EXPECT_TRUE(cell->remarkImage().isHidden());
    EXPECT_EQ(top(cell->introductLabel()), 20);
    EXPECT_TRUE(cell->pictureViews().empty());
    // The same cell now gets an ordinary item, so what the flash-sale item hid has to be shown
    // again by the new data.
    cell->setData(goodstest::team({{"vuz", 0}}));
    EXPECT_FALSE(cell->ruleLabel().isHidden());
    EXPECT_FALSE(cell->remarkImage().isHidden());
}

}  // namespace
