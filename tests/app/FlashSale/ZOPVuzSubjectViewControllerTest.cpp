/*
 * Checks the topic page, which loads one topic with its goods and shows them under a header in a
 * layout chosen by the topic's display type. Each test pushes the page, feeds it a scripted topic
 * answer or a failure, and then reads the cells, header, title and recorded side effects. A reload
 * cancels the request before it, so tests with two loads address the calls by index. Cart tests
 * also follow the path from a tile's plus button through the page to the cart and the badge on the
 * cart button.
 */
#include "app/FlashSale/ZOPVuzSubjectViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBIBottomCell.h"
#include "app/FlashSale/ZOPFBITeamCell.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/FlashSale/ZOPVuzTopicHeaderView.h"
#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Model/ZOPTeam.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using flashsaletest::shopJson;
using flashsaletest::teamJson;

constexpr const char* kTopic = "zop.g.getTopicTeamList";

nlohmann::json topicAnswer(std::int64_t displayType, const std::string& subTitle,
                           nlohmann::json teams = nlohmann::json::array()) {
    // An empty list stands for "use the default three goods", so this helper cannot produce an
    // answer without goods.
    if (teams.empty()) teams = {teamJson(1), teamJson(2), teamJson(3)};
    return {{"partner", shopJson()},
            {"teams", teams},
            {"topic",
             {{"id", 4},
              {"title", "早餐水果"},
              {"sub_title", subTitle},
              {"display_type", displayType},
              {"pic", ""},
              {"url", ""}}}};
}

class TopicPageTest : public ::testing::Test {
  protected:
    std::shared_ptr<ZOPVuzSubjectViewController> open(const std::string& title = "") {
        page = std::make_shared<ZOPVuzSubjectViewController>();
        page->setTopicId(4);
        // The title is set only when a test gives one. An unset title is what lets the topic's own
        // title take its place later.
        if (!title.empty()) page->setTitle(title);
        return s.stage.push(page);
    }
    // Cells are created during layout, so a pending one is run first. Otherwise the list could
    // still show the state before the last answer.
    std::vector<std::shared_ptr<ui::CollectionViewCell>> cells() {
        page->collectionView().layoutIfNeeded();
        return page->collectionView().visibleCells();
    }
    // Returns -1 when the section has no header, a value that no height check here can match.
    double headerHeight() {
        auto header = page->collectionView().supplementaryView(ui::CollectionView::kSectionHeader, {0, 0});
        return header ? height(*header) : -1;
    }

    flashsaletest::FlashSaleStage s;
    std::shared_ptr<ZOPVuzSubjectViewController> page;
};

TEST_F(TopicPageTest, AsksForTheTopicAndShowsOnlyTheHeaderBeforeTheAnswer) {
    open();
    ASSERT_EQ(s.server.apis(), std::vector<std::string>{kTopic});
    EXPECT_EQ(s.server.calls[0].body, (nlohmann::json{{"topicId", 4}}));
    EXPECT_TRUE(cells().empty());
    // Before the answer there is no subtitle, so the header has its short form: the bottom cell's
    // height plus 10.
    EXPECT_DOUBLE_EQ(headerHeight(), ZOPFBIBottomCell::RQCellHeight() + 10);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");  // the HUD shows only for a pull-down
}

TEST_F(TopicPageTest, DisplayTypeChoosesTheGoodsLayout) {
    const double w = ui::Screen::bounds().width();
    struct Case {
        std::int64_t displayType;
        std::string cellClass;  // empty: nothing visible
        double x0;
        double width;
    };
    // The two-column tiles share the width left after three gaps of 10, rounded down: on a screen
    // 375 wide, (375 - 30) / 2 = 172.5 gives 172, and the first tile starts at x 10. Type 1 uses
    // full-width rows from x 0. Types 0 and 2 look the same, while 5 has no layout of its own.
    const std::vector<Case> cases = {
        {0, ZOPVuzStyleTeamCell::kClassName, 10, std::floor((w - 30) / 2)},
        {2, ZOPVuzStyleTeamCell::kClassName, 10, std::floor((w - 30) / 2)},
        {1, ZOPFBITeamCell::kClassName, 0, w},
        {5, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayType);
        open();
        ASSERT_TRUE(s.answer(kTopic, topicAnswer(c.displayType, "")));
        // The goods are kept whatever the display type is. An unknown type affects only what is
        // drawn.
        EXPECT_EQ(page->datasource().size(), 3u);
        const auto shown = cells();
        if (c.cellClass.empty()) {
            // Items without size: nothing shows.
            EXPECT_EQ(page->collectionView().numberOfItems(0), 3);
            EXPECT_TRUE(shown.empty());
        }
        for (const auto& cell : shown) {
            if (c.cellClass == ZOPVuzStyleTeamCell::kClassName) {
                EXPECT_NE(std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(cell), nullptr);
            } else if (c.cellClass == ZOPFBITeamCell::kClassName) {
                EXPECT_NE(std::dynamic_pointer_cast<ZOPFBITeamCell>(cell), nullptr);
            }
        }
        if (!c.cellClass.empty()) {
            EXPECT_DOUBLE_EQ(shown[0]->frame().x(), c.x0);
            EXPECT_DOUBLE_EQ(shown[0]->frame().width(), c.width);
        }
        // Each case pushes a new page, so the old one is popped and the transition settled before
        // the next is opened.
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(TopicPageTest, HeaderGrowsForASubTitleAndTheTopicTitleFillsOnlyAnEmptyTitle) {
    const double h = ZOPFBIBottomCell::RQCellHeight();
    open();
    ASSERT_TRUE(s.answer(kTopic, topicAnswer(0, "一天从一只苹果开始")));
    // A subtitle adds 36 to the header: 46 above the bottom cell's height instead of the 10 used
    // without one.
    EXPECT_DOUBLE_EQ(headerHeight(), h + 46);
    EXPECT_EQ(page->title(), "早餐水果");

    s.stage.navigation().popViewController(false);
    // This page already has a title from its opener, and the topic's title must not replace it.
    open("首页专题");
    ASSERT_TRUE(s.answer(kTopic, topicAnswer(1, "")));
    EXPECT_DOUBLE_EQ(headerHeight(), h + 10);
    EXPECT_EQ(page->title(), "首页专题");
}

TEST_F(TopicPageTest, AFailedLoadEmptiesTheGoodsAndEndsRefreshingButKeepsTheTitle) {
    open();
    ASSERT_TRUE(s.answer(kTopic, topicAnswer(2, "")));
    // The goods must be on screen first, or the check that a failure removes them would pass
    // without proving it.
    ASSERT_FALSE(cells().empty());

    page->refreshHeader().beginRefreshing();
    s.stage.settle(0.5);
    ASSERT_EQ(s.server.count(kTopic), 2u);
    // The HUD appears because this load came from a pull-down; the load at opening shows none.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
    ASSERT_TRUE(s.fail(kTopic));
    // A failure clears the old goods instead of leaving them, and it has to finish everything the
    // pull-down started: the header stops, the footer reports no more data and the HUD goes. The
    // title came from the earlier answer and is not part of this cleanup.
    EXPECT_TRUE(page->datasource().empty());
    EXPECT_TRUE(cells().empty());
    EXPECT_FALSE(page->refreshHeader().isRefreshing());
    EXPECT_EQ(page->refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    EXPECT_EQ(page->title(), "早餐水果");
}

TEST_F(TopicPageTest, ANewLoadCancelsThePreviousAndItsLateAnswerIsDropped) {
    open();
    page->loadData();
    ASSERT_EQ(s.server.count(kTopic), 2u);
    EXPECT_TRUE(s.server.calls[0].task->isCancelled());
    // The late answer carries one item and the valid one three, so the size of the data source
    // tells which of them was applied.
    s.server.succeed(0, topicAnswer(2, "", {teamJson(9)}));
    s.stage.settle(0.5);
    EXPECT_TRUE(page->datasource().empty());
    s.server.succeed(1, topicAnswer(2, ""));
    s.stage.settle(0.5);
    EXPECT_EQ(page->datasource().size(), 3u);
}

TEST_F(TopicPageTest, GoodsWithALinkGoToTheRouterOthersToTheItemPage) {
    open();
    ASSERT_TRUE(s.answer(
        kTopic, topicAnswer(2, "", {teamJson(1), teamJson(2, {{"url", "quilvane://vuz?category_id=11"}})})));
    // A link takes precedence over the item page: the tap reaches the router and no screen is
    // opened.
    page->collectionView().tapItem({0, 1});
    EXPECT_EQ(s.routed, std::vector<std::string>{"quilvane://vuz?category_id=11"});
    EXPECT_TRUE(s.opened.empty());

    page->collectionView().tapItem({0, 0});
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].first, "ZOPTeamViewController");
    EXPECT_EQ(s.opened[0].second["teamId"], 1);
    // Unlike the second-level category page, this one does not name itself as the origin.
    EXPECT_FALSE(s.opened[0].second.contains("fromPage"));
}

TEST_F(TopicPageTest, CartButtonStaysAtTheLowerLeftAndOpensTheCartWithTheShopFirst) {
    open();
    // Six full-width rows are used so that the list has content to scroll through by 300.
    ASSERT_TRUE(s.answer(
        kTopic,
        topicAnswer(1, "", {teamJson(1), teamJson(2), teamJson(3), teamJson(4), teamJson(5), teamJson(6)})));
    auto& button = page->shopCarButton();
    EXPECT_FALSE(button.isHidden());
    const ui::Point before = button.convertPointTo(ui::Point(0, 0), nullptr);
    EXPECT_DOUBLE_EQ(before.x, 10);
    page->collectionView().setContentOffset(ui::Point(0, 300), false);
    s.stage.settle(0.1);
    EXPECT_EQ(button.convertPointTo(ui::Point(0, 0), nullptr), before);
    const ui::Rect visible = page->collectionView().bounds();
    // The button's frame is in content coordinates, so it has to move along with the scroll to
    // look fixed. At an offset of 300 its bottom edge is at 300 plus the visible height minus 10,
    // while its position in the window stays as before.
    EXPECT_DOUBLE_EQ(bottom(button), visible.y() + visible.height() - 10);

    button.sendActionsForControlEvents(ui::TouchUpInside);
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].first, "ZOPShopCarViewController");
    // The shop's id is passed to the cart screen; 7 is the shop of the topic answer.
    EXPECT_EQ(s.opened[0].second["partner_id"], 7);
}

TEST_F(TopicPageTest, ARefusedAddReturnsNoAndAnAcceptedOneFliesAndPulses) {
    open();
    // The first item belongs to shop 9 and the answer's shop is 7, so the cart refuses it. The
    // second keeps shop 7 and is accepted.
    ASSERT_TRUE(s.answer(kTopic, topicAnswer(2, "", {teamJson(1, {{"partner_id", 9}}), teamJson(2)})));
    auto shown = cells();
    ASSERT_GE(shown.size(), 2u);
    auto refused = std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(shown[0]);
    auto accepted = std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(shown[1]);
    ASSERT_TRUE(refused && accepted);

    auto& refusedButton = *refused->teamView().joinBtn();
    EXPECT_EQ(page->nineViewAddTeam(refused->team(), ui::Point(10, 10), refusedButton), false);
    EXPECT_EQ(s.state.shown, std::vector<std::string>{"message:该商品不支持购物车"});
    EXPECT_EQ(flashsaletest::FlashSaleStage::units(), 0);

    // The tile's plus button reports straight to the page.
    auto& button = *accepted->teamView().joinBtn();
    button.sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(flashsaletest::FlashSaleStage::units(), 1);
    // The cart is updated at once, but the button has not begun to pulse yet. The animation only
    // shows after stage time has passed.
    EXPECT_TRUE(button.transform().isIdentity());
    // At 0.65 seconds the badge and the plus button are both caught in mid-pulse. The button is
    // then 4.8 % larger than normal, and the refused one has not moved at all.
    s.stage.advance(0.65);
    auto badge = badgeView(page->shopCarButton());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->label().text(), "1");
    EXPECT_FALSE(badge->transform().isIdentity());
    EXPECT_NEAR(button.transform().a, 1.048, 1e-9);
    EXPECT_TRUE(refusedButton.transform().isIdentity());
}

}  // namespace
