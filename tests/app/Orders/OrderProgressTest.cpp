/*
 * Checks the progress rows of an order and the row that lists its follow-up's items. A cell is
 * given an order through setData, wrapped in std::any, and is then read back as its pictures,
 * colours, spoken label or frames. The to-home row has three steps and the flash sale row four,
 * and both are read through their common base, so one helper serves both. Several tests hand a
 * second order to the same cell, because a reused row must show nothing of the earlier one. The
 * layout test also changes the screen size, which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderTohomeStateCell.h"
#include "app/Orders/ZOPOrderVUZStateCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Orders/support/OrderFixtures.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// Colours are compared for exact equality, so these must match the cells' own values; a changed
// shade fails inside look() before the strings are even compared.
const ui::Color kLit = ui::Color::rgb255(255, 200, 0);
const ui::Color kGreyTitle = ui::Color::rgb255(129, 129, 129);
const ui::Color kGreyLine = ui::Color::rgb255(215, 215, 215);

// The look of a progress row in a few letters: per step "R" (reached picture, lit title), "r" (reached
// picture, grey title: the initial step 1), "-" (unreached); then per line "=" lit, "." grey.
std::string look(const ZOPOrderStepsCell& cell) {
    std::string out;
    for (std::size_t step = 1; step <= cell.stepCount(); ++step) {
        // The picture and the title colour are read separately because they can disagree: a new
        // row shows step 1 with the reached picture under a grey title, which gives "r".
        const bool reachedPicture =
            cell.stepImage(step).image() == ui::Image::named(ZOPOrderStepsCell::reachedImageName(step));
        const bool litTitle = cell.stepL(step).textColor() == kLit;
        EXPECT_TRUE(litTitle || cell.stepL(step).textColor() == kGreyTitle);
        EXPECT_TRUE(reachedPicture || cell.stepImage(step).image() ==
                                          ui::Image::named(ZOPOrderStepsCell::unreachedImageName(step)));
        out += reachedPicture ? (litTitle ? "R" : "r") : "-";
    }
    out += " ";
    // There is one line fewer than there are steps, so a three-step row gives two signs:
    // delivering, once sent, reads "RR- =.".
    for (std::size_t line = 1; line < cell.stepCount(); ++line) {
        const auto colour = cell.line(line).backgroundColor();
        EXPECT_TRUE(colour == kLit || colour == kGreyLine);
        out += colour == kLit ? "=" : ".";
    }
    return out;
}

// The sent value becomes the order's delivering2_time. Left at 0, it stands for an order that has
// not been dispatched.
std::shared_ptr<ZOPOrder> inState(Shop shop, const std::string& state, std::int64_t sent = 0) {
    return makeOrder(shop, state, [sent](ZOPOrder& o) { o.delivering2_time = sent; });
}

TEST(OrderProgress, TheThreeStepsLightByStateAndDispatch) {
    struct Case {
        std::string state;
        std::int64_t sent;
        std::string look;
    };
    // Only delivering looks at the dispatch time, and only at whether it is set: 0 lights one
    // step, while 1 and 99 both light two and the line between them.
    const std::vector<Case> cases{
        {"pay", 0, "--- .."},
        {"delivering", 0, "R-- .."},
        {"delivering", 1, "RR- =."},
        {"delivering", 99, "RR- =."},
        {"delivered", 0, "RRR =="},
        {"userappraised", 0, "RRR =="},
        // States without a look of their own show the new row's look.
        {"delivering2", 0, "r-- .."},
        {"consume", 0, "r-- .."},
        {"replenishing", 0, "r-- .."},
        {"lost", 0, "r-- .."},
    };
    // A new cell for each case keeps an earlier look from hiding a setData that changes nothing;
    // the look before the call is checked too.
    for (const auto& c : cases) {
        ZOPOrderTohomeStateCell fresh;
        EXPECT_EQ(look(fresh), "r-- ..");
        fresh.setData(std::any(inState(Shop::ToHome, c.state, c.sent)));
        EXPECT_EQ(look(fresh), c.look) << c.state << " sent " << c.sent;
    }
    EXPECT_EQ(ZOPOrderTohomeStateCell().stepL(2).text(), "服务中");
    EXPECT_DOUBLE_EQ(ZOPOrderTohomeStateCell::RQCellHeightWithModel({}), 80);
}

TEST(OrderProgress, TheFourStepsLightByState) {
    // Here delivering lights two steps with no dispatch time set, unlike the to-home row, and
    // replenishing looks the same as delivering2.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pay", "R--- ..."},          {"delivering", "RR-- =.."}, {"delivering2", "RRR- ==."},
        {"replenishing", "RRR- ==."}, {"delivered", "RRRR ==="},  {"userappraised", "RRRR ==="},
        {"consume", "r--- ..."},      {"lost", "r--- ..."},
    };
    for (const auto& [state, expected] : cases) {
        ZOPOrderVUZStateCell cell;
        cell.setData(std::any(inState(Shop::FlashSale, state)));
        EXPECT_EQ(look(cell), expected) << state;
    }
    const ZOPOrderVUZStateCell cell;
    EXPECT_EQ(cell.stepL(3).text(), "配送中");
}

TEST(OrderProgress, AReusedRowGivenAStateWithoutALookStartsOver) {
    ZOPOrderTohomeStateCell home;
    home.setData(std::any(inState(Shop::ToHome, "delivered")));
    ASSERT_EQ(look(home), "RRR ==");
    // A state without a look must actively reset the row. If setData merely skipped it, the
    // delivered look "RRR ==" would remain from the order before.
    home.setData(std::any(inState(Shop::ToHome, "delivering2")));
    EXPECT_EQ(look(home), "r-- ..");
    home.setData(std::any(inState(Shop::ToHome, "delivering", 5)));
    EXPECT_EQ(look(home), "RR- =.");
    home.setData(std::any(inState(Shop::ToHome, "pay")));
    EXPECT_EQ(look(home), "--- ..");

    ZOPOrderVUZStateCell flash;
    flash.setData(std::any(inState(Shop::FlashSale, "delivered")));
    flash.setData(std::any(inState(Shop::FlashSale, "consume")));
    EXPECT_EQ(look(flash), "r--- ...");
}

// By ear the colours say nothing: the row is read whole, each step as reached or not and the last one reached
// as the one the order stands at, also on a row reused from another order.
TEST(OrderProgress, TheRowIsReadWithEachStepReachedOrNotAndTheCurrentOne) {
    struct Case {
        Shop shop;
        std::string state;
        std::int64_t sent;
        std::string heard;
    };
    // What is heard follows the steps reached, not the pictures: consume shows step 1 with the
    // reached picture, "r---", yet step 1 is read among those not reached. The last step reached
    // carries （当前）, and 未到 is left out once every step is reached.
    const std::vector<Case> cases{
        {Shop::FlashSale, "pay", 0, "订单进度 已接单（当前） 未到：备货中 配送中 已签收"},
        {Shop::FlashSale, "delivering2", 0, "订单进度 已接单 备货中 配送中（当前） 未到：已签收"},
        {Shop::FlashSale, "delivered", 0, "订单进度 已接单 备货中 配送中 已签收（当前）"},
        {Shop::FlashSale, "consume", 0, "订单进度 未到：已接单 备货中 配送中 已签收"},
        {Shop::ToHome, "pay", 0, "订单进度 未到：已接单 服务中 已签收"},
        {Shop::ToHome, "delivering", 1, "订单进度 已接单 服务中（当前） 未到：已签收"},
    };
    // Both cells live through the whole loop, so each label also has to replace the one from the
    // previous case.
    ZOPOrderVUZStateCell flash;
    ZOPOrderTohomeStateCell home;
    for (const auto& c : cases) {
        // The cast gives both branches of the conditional one type; two different cell classes
        // have no common reference type by themselves.
        ZOPOrderStepsCell& cell = c.shop == Shop::FlashSale ? static_cast<ZOPOrderStepsCell&>(flash) : home;
        cell.setData(std::any(inState(c.shop, c.state, c.sent)));
        EXPECT_EQ(ui::accessibilityLabel(cell), c.heard) << c.state;
    }
}

TEST(OrderProgress, TheStepsSpreadOverAnyWidth) {
    for (const double w : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(w);
        // The size is set before the cells are made, since the test triggers no later layout and
        // reads their frames straight away.
        ui::Screen::setSizeForTesting(ui::Size(w, 667));
        const ZOPOrderTohomeStateCell three;
        EXPECT_DOUBLE_EQ(three.stepImage(1).frame().minX(), 50);
        EXPECT_DOUBLE_EQ(three.stepImage(1).frame().minY(), 15);
        EXPECT_DOUBLE_EQ(three.stepImage(3).frame().maxX(), w - 50);
        EXPECT_NEAR(three.stepImage(2).frame().midX(), w / 2, 0.5);
        EXPECT_DOUBLE_EQ(three.line(1).frame().minX(), three.stepImage(1).frame().maxX() + 4);
        EXPECT_DOUBLE_EQ(three.line(1).frame().width(), three.line(2).frame().width());
        EXPECT_NEAR(three.stepL(3).frame().midX(), three.stepImage(3).frame().midX(), 0.5);
        EXPECT_DOUBLE_EQ(three.stepL(3).frame().minY(), three.stepImage(3).frame().maxY() + 10);

        const ZOPOrderVUZStateCell four;
        const double stepWidth = four.stepImage(1).frame().width();
        // The margins take 50 and the three lines take 24, a gap of 4 at either end of each. With
        // steps 30 wide on a 320 screen, that leaves (320 - 50 - 120 - 24) / 3 = 42 for a line.
        const double lineWidth = ceilToPoint((w - 50 - 4 * stepWidth - 24) / 3);
        EXPECT_DOUBLE_EQ(four.stepImage(1).frame().minX(), 25);
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(four.line(i).frame().width(), lineWidth);
            EXPECT_DOUBLE_EQ(four.stepImage(i + 1).frame().minX(), four.line(i).frame().maxX() + 4);
            EXPECT_NEAR(four.line(i).frame().midY(), four.stepImage(1).frame().midY(), 0.5);
        }
        // Rounding each line up can push the last step past the right margin, by up to a point for
        // each of the three lines, but must never leave it short.
        EXPECT_LE(four.stepImage(4).frame().maxX(), w - 25 + 3);
        EXPECT_GE(four.stepImage(4).frame().maxX(), w - 25);
    }
    // Gives up the test size, which would otherwise stay at the last width, 414, for the tests
    // that run after this one.
    ui::Screen::setSizeForTesting(std::nullopt);
}

// The texts of the replenish row's item rows, "title xN".
std::vector<std::string> itemTexts(const ZOPOrderReplenishCell& cell) {
    std::vector<std::string> out;
    for (const auto& row : cell.viewsArray()) {
        const auto& labels = row->subviews();
        // A row without exactly two labels is left out, so a malformed row shows up as a missing
        // text in the comparison.
        if (labels.size() != 2) continue;
        out.push_back(dynamic_cast<ui::Label&>(*labels[0]).text() + " " +
                      dynamic_cast<ui::Label&>(*labels[1]).text());
    }
    return out;
}

TEST(ZOPOrderReplenishCell, OneRowPerItemOfTheFollowUpOrder) {
    auto parent = makeOrder(Shop::FlashSale, "delivered");
    auto followUp = ordertest::addFollowUp(*parent, "delivering", 3);
    // The other items keep a quantity of 2, so a row that took its number from the wrong item
    // would show.
    followUp->orderdetails[2]->quantity = 1;
    // The height is 32 for the head plus 30 for each item: 32 + 3 * 30 = 122. The rows start at
    // 32, 62 and 92 to match.
    EXPECT_DOUBLE_EQ(ZOPOrderReplenishCell::RQCellHeightWithModel(std::any(parent)), 122);
    ZOPOrderReplenishCell cell;
    cell.setData(std::any(parent));
    EXPECT_EQ(cell.replentishStateLabel().text(), "备货中") << "the follow-up's own state, not the parent's";
    ASSERT_EQ(cell.viewsArray().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(cell.viewsArray()[i]->frame().minY(), 32 + 30.0 * static_cast<double>(i));
        EXPECT_EQ(cell.viewsArray()[i]->superview(), &cell.contentView());
    }
    EXPECT_EQ(itemTexts(cell),
              (std::vector<std::string>{"有机西红柿 500g x2", "土鸡蛋 10枚装 x2", "精品五常大米 5kg x1"}));
    // Later subviews are drawn above earlier ones, so item rows added by setData must not end up
    // behind the line in this list.
    EXPECT_EQ(cell.contentView().subviews().back().get(), &cell.line()) << "the hairline stays on top";

    // Reused: the earlier rows go before the new ones come.
    const auto earlier = cell.viewsArray();
    auto other = makeOrder(Shop::FlashSale, "delivered");
    ordertest::addFollowUp(*other, "delivered", 1);
    cell.setData(std::any(other));
    for (const auto& row : earlier) EXPECT_EQ(row->superview(), nullptr);
    EXPECT_EQ(itemTexts(cell), (std::vector<std::string>{"有机西红柿 500g x2"}));
    EXPECT_EQ(cell.replentishStateLabel().text(), "已签收");

    // A follow-up without items leaves the head alone, 32 high, and the row of the order before
    // must still be cleared.
    auto bare = makeOrder(Shop::FlashSale, "delivered");
    ordertest::addFollowUp(*bare, "pay", 0);
    EXPECT_DOUBLE_EQ(ZOPOrderReplenishCell::RQCellHeightWithModel(std::any(bare)), 32);
    cell.setData(std::any(bare));
    EXPECT_TRUE(cell.viewsArray().empty());
}

}  // namespace
