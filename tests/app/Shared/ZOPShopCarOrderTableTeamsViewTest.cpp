// Order lines: one line's look in both styles, and the stacked list that reuses its line views.
#include "app/Shared/ZOPShopCarOrderTableTeamsView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Without a title the item is named after its id, so detail(1, "9.9", 2) is called 商品1. The price
// is text, as the model keeps it in rawTeam_price; the quantity belongs to the order line, not to
// the item.
std::shared_ptr<ZOPOrderDetail> detail(std::int64_t id, const std::string& price, std::int64_t quantity,
                                       const std::string& title = "") {
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->rawTeam_price = price;
    team->title = title.empty() ? "商品" + std::to_string(id) : title;
    return std::make_shared<ZOPOrderDetail>(team, quantity);
}

// Lines get the ids 1 to n, which lets a tap be traced to its line. Zero gives an order without
// lines.
std::shared_ptr<ZOPOrder> order(std::size_t lines) {
    auto made = std::make_shared<ZOPOrder>();
    for (std::size_t i = 0; i < lines; ++i)
        made->orderdetails.push_back(detail(static_cast<std::int64_t>(i + 1), "9.9", 2));
    return made;
}

struct Listener : ZOPShopCarOrderTableTeamsViewDelegate {
    void orderTeamViewWithTeam(const std::shared_ptr<ZOPTeam>& team) override { tapped.push_back(team->id); }
    std::vector<std::int64_t> tapped;
};

class OrderLinesTest : public ::testing::Test {
  protected:
    // The list starts with height 0; setOrder() is expected to set the height from the number of
    // lines.
    std::shared_ptr<ZOPShopCarOrderTableTeamsView> list() {
        auto made = std::make_shared<ZOPShopCarOrderTableTeamsView>(ui::Rect(0, 80, 375, 0));
        stage.root()->view()->addSubview(made);
        return made;
    }
    qvtest::ScreenStage stage;
};

// Each line is 70 high, so the lines start at 0, 70 and 140 and the list ends at 210. The static
// height function must give the same number without a view.
TEST_F(OrderLinesTest, ThreeLinesStackAndOnlyTheLastHidesItsHairline) {
    auto teams = list();
    teams->setLastNotShowLine(true);
    teams->setOrder(order(3));
    EXPECT_EQ(teams->frame().height(), 210);
    ASSERT_EQ(teams->currentTeamViews().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(teams->currentTeamViews()[i]->frame().y(), 70.0 * static_cast<double>(i));
        EXPECT_EQ(teams->currentTeamViews()[i]->bottomLine().isHidden(), i == 2) << i;
    }
    EXPECT_EQ(ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(*order(3)), 210);
}

// Follows the views as the order goes from 3 lines to 1, which leaves 2 in the cache, and back to
// 3, which empties it. A reused view still has its old state, so setOrder() must set the hairline
// anew each time.
TEST_F(OrderLinesTest, AShorterOrderReusesAViewWithItsHairlineBackAndCachesTheRest) {
    auto teams = list();
    teams->setLastNotShowLine(true);
    teams->setOrder(order(3));
    // Kept as shared pointers, so the views can be compared and examined after the list has put
    // them away.
    const auto first = teams->currentTeamViews()[0];
    const auto last = teams->currentTeamViews()[2];
    teams->setLastNotShowLine(false);
    teams->setOrder(order(1));
    ASSERT_EQ(teams->currentTeamViews().size(), 1u);
    EXPECT_EQ(teams->cachTeamViews().size(), 2u);
    EXPECT_EQ(teams->currentTeamViews()[0], first) << "the cache gives its first view back";
    EXPECT_EQ(last->superview(), nullptr) << "cached views are off screen";
    teams->setLastNotShowLine(true);
    teams->setOrder(order(3));
    EXPECT_EQ(teams->cachTeamViews().size(), 0u);
    // The third line was just laid out with its hairline hidden. With the flag off, the same order
    // must bring that hairline back.
    teams->setLastNotShowLine(false);
    teams->setOrder(order(3));
    EXPECT_FALSE(teams->currentTeamViews()[2]->bottomLine().isHidden())
        << "a reused view shows its hairline again";
    teams->setOrder(std::make_shared<ZOPOrder>());
    EXPECT_EQ(teams->frame().height(), 0);
    EXPECT_EQ(teams->cachTeamViews().size(), 3u);
}

TEST_F(OrderLinesTest, TapsReachTheDelegateOnlyThroughLinesThatExistedWhenItWasSet) {
    auto teams = list();
    auto listener = std::make_shared<Listener>();
    teams->setOrder(order(1));
    teams->setDelegate(listener);
    teams->setOrder(order(2));
    host::TestDriver::tap(*teams->currentTeamViews()[0]);
    EXPECT_EQ(listener->tapped, std::vector<std::int64_t>{1}) << "the reused line kept its block";
    EXPECT_FALSE(teams->currentTeamViews()[1]->hasTap())
        << "a new line has no tap until the next setDelegate";
    teams->setDelegate(listener);
    host::TestDriver::tap(*teams->currentTeamViews()[1]);
    EXPECT_EQ(listener->tapped, (std::vector<std::int64_t>{1, 2}));
    listener.reset();
    host::TestDriver::tap(*teams->currentTeamViews()[1]);  // a gone delegate hears nothing, nothing breaks
}

TEST_F(OrderLinesTest, PriceQuantityAndTitleWidthFollowThePrice) {
    const double w = 375;
    ZOPShopCarOrderTeamView line(ui::Rect(0, 0, w, 70), ZOPShopCarTeamViewTypeOrder);
    line.setOrderDetail(detail(
        1, "9.9", 2,
        "一个特别特别长的商品名称，用来看看它在价格的左边最多折成三行而不会压到价格上面去的样子，再长一些"));
    EXPECT_EQ(line.priceL().text(), "¥9.9");
    ASSERT_NE(line.numberLabel(), nullptr);
    EXPECT_EQ(line.numberLabel()->text(), "x2");
    EXPECT_EQ(line.numberLabel()->frame().width(), line.priceL().frame().width());
    EXPECT_EQ(right(*line.numberLabel()), w - 10);
    EXPECT_EQ(right(line.priceL()), w - 10);
    EXPECT_EQ(line.titleL().frame().x(), 70);
    // The title starts at 70 and the price ends 10 before the right edge, so taking off 90 leaves
    // at least 10 between them.
    EXPECT_LE(line.titleL().frame().width(), w - line.priceL().frame().width() - 90);
    // Three lines of 21 make 63, which stays inside the line's height of 70.
    EXPECT_LE(line.titleL().frame().height(), 3 * 21.0) << "three lines at most";
    EXPECT_EQ(line.coverLabel(), nullptr);
}

// The two styles build different labels: this one has a cover and no quantity, the order style the
// reverse. Code that serves both must check numberLabel() and coverLabel() for null.
TEST_F(OrderLinesTest, TheRefusedStyleIsGreyWithTheReasonOverThePicture) {
    ZOPShopCarOrderTeamView line(ui::Rect(0, 0, 375, 70), ZOPShopCarTeamViewTypeRefused);
    line.setOrderDetail(detail(1, "12", 1));
    line.setMsg("已售罄");
    ASSERT_NE(line.coverLabel(), nullptr);
    EXPECT_EQ(line.coverLabel()->text(), "已售罄");
    EXPECT_EQ(line.numberLabel(), nullptr);
    EXPECT_EQ(line.priceL().textColor(), ui::Color::rgb255(193, 193, 193));
    EXPECT_EQ(line.titleL().textColor(), ui::Color::rgb255(193, 193, 193));
    EXPECT_EQ(line.coverLabel()->frame(), line.teamImage().frame());
}

TEST(Shots, SharedOrderLines) {
    qvtest::ScreenStage stage;
    stage.root()->view()->setBackgroundColor(theme::background());
    auto teams = std::make_shared<ZOPShopCarOrderTableTeamsView>(ui::Rect(0, 10, 375, 0));
    stage.root()->view()->addSubview(teams);
    auto shown = order(0);
    shown->orderdetails = {detail(1, "29.9", 1, "烟台红富士苹果 5斤装"), detail(2, "9.9", 3, "海南香蕉 2斤"),
                           detail(3, "128", 1, "黑猪五花肉 500g，当日现切，冷链到家，肥瘦相间")};
    teams->setLastNotShowLine(true);
    teams->setOrder(shown);
    // The list starts at 10 and its three lines take 210, so it ends at 220 and this line stands
    // 20 below it.
    auto refused =
        std::make_shared<ZOPShopCarOrderTeamView>(ui::Rect(0, 240, 375, 70), ZOPShopCarTeamViewTypeRefused);
    refused->setOrderDetail(detail(4, "19.9", 1, "赣南脐橙 3斤装"));
    refused->setMsg("已售罄");
    stage.root()->view()->addSubview(refused);
    stage.settle(1.0);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "shared_order_lines"));
}

}  // namespace
