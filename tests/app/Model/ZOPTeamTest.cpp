/*
 * Tests the rules that give an item its sale state, units left, prices and saving. The time and
 * the point's courier flag are passed in, so no clock or chosen point is needed. State cases start
 * from one plain item on sale and change only what they are about; where two rules apply at once,
 * the expected state shows which is checked first.
 */
#include <gtest/gtest.h>

#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"

namespace {

class ZOPTeamTest : public ::testing::Test {};

// An item on sale from 100 to 200 with stock left, which any buyer can put in the cart.
ZOPTeam onSale() {
    ZOPTeam team;
    team.begin_time = 100;
    team.expire_time = 200;
    team.max_number = 10;
    team.now_number = 3;
    return team;
}

// The rules run in this order: not begun 0, over 1, sold out 2, no courier for a flash sale at a
// courier point 3, must be bought directly 5, and otherwise 4. Both ends of the sale period belong
// to it, so 100 and 200 still give 4. A new rule needs a case against its neighbours, since its
// place in the order decides the result.
TEST_F(ZOPTeamTest, StateRulesInOrderAtAGivenServerTime) {
    struct Case {
        const char* name;
        std::int64_t now;
        std::int64_t pointIsExpress;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on the item they are given.
        void (*change)(ZOPTeam&);
        std::int64_t state;
    };
    const Case cases[] = {
        {"before the start", 99, 0, [](ZOPTeam&) {}, 0},
        {"at the start", 100, 0, [](ZOPTeam&) {}, 4},
        {"at the end", 200, 0, [](ZOPTeam&) {}, 4},
        {"after the end", 201, 0, [](ZOPTeam&) {}, 1},
        {"not begun beats sold out", 99, 0, [](ZOPTeam& t) { t.now_number = 10; }, 0},
        {"over beats sold out", 201, 0, [](ZOPTeam& t) { t.now_number = 10; }, 1},
        {"sold out", 150, 0, [](ZOPTeam& t) { t.now_number = 10; }, 2},
        {"oversold", 150, 0, [](ZOPTeam& t) { t.now_number = 12; }, 2},
        {"flash sale, courier point, no courier", 150, 1, [](ZOPTeam& t) { t.vuz = 1; }, 3},
        {"flash sale, courier point, courier", 150, 1,
         [](ZOPTeam& t) {
             t.vuz = 1;
             t.support_express = 1;
         },
         4},
        {"flash sale, other point", 150, 0, [](ZOPTeam& t) { t.vuz = 1; }, 4},
        {"shop item, courier point", 150, 1, [](ZOPTeam&) {}, 4},
        {"sold out beats courier", 150, 1,
         [](ZOPTeam& t) {
             t.vuz = 1;
             t.now_number = 10;
         },
         2},
        {"presale at the shop", 150, 0,
         [](ZOPTeam& t) {
             // Presale alone gives 5, and only tohome "N" brings it back to 4; a missing tohome
             // counts like "Y".
             t.presale = 1;
             t.tohome = "N";
         },
         4},
        {"presale to the door", 150, 0,
         [](ZOPTeam& t) {
             t.presale = 1;
             t.tohome = "Y";
         },
         5},
        {"presale without tohome", 150, 0, [](ZOPTeam& t) { t.presale = 1; }, 5},
        {"group item", 150, 0, [](ZOPTeam& t) { t.taggroup = 1; }, 5},
        {"new users only", 150, 0, [](ZOPTeam& t) { t.new_user_only = 1; }, 5},
        {"courier beats presale", 150, 1,
         [](ZOPTeam& t) {
             // Both rules match this item: vuz 1 without courier support gives 3 before presale
             // could give 5.
             t.vuz = 1;
             t.presale = 1;
         },
         3},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh item, so changes do not leak into the next one.
        ZOPTeam team = onSale();
        c.change(team);
        EXPECT_EQ(team.teamStateAt(c.now, c.pointIsExpress), c.state) << c.name;
    }
}

TEST_F(ZOPTeamTest, UnitsLeftNeverGoBelowZero) {
    const struct {
        std::int64_t max;
        std::int64_t sold;
        // An oversold item, 10 - 12, gives 0 and not -2.
        std::int64_t left;
    } cases[] = {{10, 3, 7}, {10, 10, 0}, {10, 12, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        ZOPTeam team;
        team.max_number = c.max;
        team.now_number = c.sold;
        EXPECT_EQ(team.last_number(), c.left) << c.max << " - " << c.sold;
    }
}

TEST_F(ZOPTeamTest, PricesReadInTheShortMoneyFormAndTheSavingIsTheirDifference) {
    // Trailing zeros are dropped from a price but kept in the saving: "9.90" reads "9.9", while
    // 12.50 - 9.90 gives "2.60". An empty price counts as 0, so the whole market price of 3 is
    // saved. The seven-digit row would catch a format that rounds or turns to exponents.
    const struct {
        const char* price;
        const char* market;
        const char* shortPrice;
        double saving;
        const char* savingText;
    } cases[] = {
        {"9.90", "12.50", "9.9", 2.6, "2.60"},
        {"12.00", "12", "12", 0.0, "0.00"},
        {"", "3", "0", 3.0, "3.00"},
        {"1234567.89", "1234568.89", "1234567.89", 1.0, "1.00"},
    };
    for (const auto& c : cases) {
        ZOPTeam team;
        team.rawTeam_price = c.price;
        team.rawMarket_price = c.market;
        EXPECT_EQ(team.team_price(), c.shortPrice) << c.price;
        // The saving is a double, and 12.5 - 9.9 is not exactly 2.6 in binary, hence the
        // tolerance.
        EXPECT_NEAR(team.score(), c.saving, 1e-9) << c.price;
        EXPECT_EQ(team.scoreStr(), c.savingText) << c.price;
    }
}

TEST_F(ZOPTeamTest, MapsTheServerAnswer) {
    auto team = ZOPTeam::fromJSON(nlohmann::json::parse(R"({
        "id": 3, "partner_id": "5", "team_price": 9.9, "market_price": "12.50", "imagesArr": ["a", "b"],
        "tohome": "Y", "partner": {"id": 5, "vuz": 1}, "operation": {"day_amount": 4}})"));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->partner_id, 5);
    // The price came as the number 9.9 and the market price as text; both end up in the same short
    // form.
    EXPECT_EQ(team->team_price(), "9.9");
    EXPECT_EQ(team->market_price(), "12.5");
    EXPECT_EQ(team->imagesArr, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(team->partner);
    EXPECT_EQ(team->partner->vuz, 1);
    ASSERT_TRUE(team->operation);
    EXPECT_EQ(team->operation->day_amount, 4);
    // It is written back as text, whichever kind the server sent.
    EXPECT_EQ(team->toJSON()["team_price"], "9.9");
}

}  // namespace
