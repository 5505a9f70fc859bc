/*
 * Checks a tile that adds its parts to a host view and fills them from an item. The constructor
 * takes the places of the parts; show() then writes the texts and, by the look it is given, sizes
 * the prices and lines up the struck price and the tags. Expected positions are worked out from
 * the font and from neighbouring parts, not written as fixed numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPTeamTile.h"
#include "platform/ui/text/Font.h"

namespace {

ZOPTeam item(const std::string& price, const std::string& market) {
    ZOPTeam team;
    team.title = "招牌生煎";
    team.rawTeam_price = price;
    team.rawMarket_price = market;
    team.tag = 1;
    team.display_number = 3;
    team.tohome = "N";
    return team;
}

class ZOPTeamTileTest : public ::testing::Test {
  protected:
    ui::View host{ui::Rect(0, 0, 375, 115)};
    // The tile puts its views into host, so host is declared first and destroyed last.
    ZOPTeamTile tile{host,
                     {.image = ui::Rect(10, 10, 92, 92),
                      .title = ui::Rect(112, 10, 253, 20),
                      .price = ui::Rect(112, 38, 80, 20),
                      .struckPrice = ui::Rect(192, 43, 50, 15),
                      .tags = ui::Point(112, 89)}};
};

TEST_F(ZOPTeamTileTest, PartsStandWhereTheHostPutsThem) {
    // The image, the title, two prices and three tags.
    EXPECT_EQ(host.subviews().size(), 7u);
    EXPECT_EQ(tile.image().frame(), ui::Rect(10, 10, 92, 92));
    EXPECT_EQ(tile.title().frame(), ui::Rect(112, 10, 253, 20));
    for (const ZOPCoinLabel* tag : {&tile.limitTag(), &tile.stockTag(), &tile.serveTag()}) {
        EXPECT_EQ(left(*tag), 112);
        EXPECT_EQ(top(*tag), 89);
        EXPECT_EQ(height(*tag), ZOPTeamTile::kTagHeight);
    }
}

TEST_F(ZOPTeamTileTest, EachLookMeasuresThePricesItsOwnWay) {
    struct Case {
        ZOPTeamTile::Look look;
        const char* price;
        const char* shown;
    };
    // Without a price, one look shows 0 and the other leaves the amount blank; both drop the end
    // zero of 12.50.
    const Case cases[] = {
        {{.tagGap = 5, .struckLift = 1, .fittedPrices = true, .blankWithoutPrice = false}, "", "¥ 0"},
        {{.tagGap = 5, .struckLift = 1, .fittedPrices = true, .blankWithoutPrice = false}, "12.50", "¥ 12.5"},
        {{.tagGap = 2, .struckLift = 0, .fittedPrices = false, .blankWithoutPrice = true}, "", "¥ "},
        {{.tagGap = 2, .struckLift = 0, .fittedPrices = false, .blankWithoutPrice = true}, "12.50", "¥ 12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Taken before show(), as a look without fitted prices must leave this height alone. The
        // tile is shared by the four cases, so the value can differ from the starting 15.
        const double struckHeight = height(tile.struckPrice());
        tile.show(item(c.price, "18.00"), c.look);
        EXPECT_EQ(tile.price().text(), c.shown);
        EXPECT_EQ(tile.struckPrice().text(), "¥18");
        EXPECT_EQ(height(tile.price()), 20);
        const ui::Font amount = ui::Font::named("HelveticaNeue", 20);
        if (c.look.fittedPrices) {
            // The small "¥ " makes a fitted price narrower than its whole text in the amount's font.
            EXPECT_EQ(width(tile.price()), tile.price().sizeThatFits(ui::Size()).width);
            EXPECT_LT(width(tile.price()), std::ceil(amount.widthOfText(c.shown)));
            EXPECT_EQ(tile.struckPrice().frame().size, tile.struckPrice().sizeThatFits(ui::Size()));
        } else {
            EXPECT_EQ(width(tile.price()), std::ceil(amount.widthOfText(c.shown)));
            EXPECT_EQ(height(tile.struckPrice()), struckHeight);
        }
        // The gap of 5 is added first and the sum is rounded up: a price ending at 170.2 puts the
        // struck one at 176.
        EXPECT_EQ(left(tile.struckPrice()), std::ceil(right(tile.price()) + 5));
        EXPECT_EQ(bottom(tile.struckPrice()), bottom(tile.price()) - c.look.struckLift);
        // Both tags before the delivery mode, the look's gap apart.
        EXPECT_EQ(left(tile.stockTag()), std::ceil(right(tile.limitTag()) + c.look.tagGap));
        EXPECT_EQ(left(tile.serveTag()), std::ceil(right(tile.stockTag()) + c.look.tagGap));
        EXPECT_EQ(tile.serveTag().text(), texts::toShop);
    }
}

}  // namespace
