/*
 * Drives the second-level category page against scripted answers and checks what it requests,
 * selects, scrolls to and opens. The page works from two halves, the top category tree and the
 * second-level category with its goods. A test hands over one half or both ids through the
 * setters, pushes the page and supplies the rest as answers. The stage records requests, routed
 * links and opened screens, and the tests compare these records with the page's own state.
 * Scrolling takes stage time, so the clock is advanced before offsets are compared.
 */
#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPPartner.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Window.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using flashsaletest::categoryJson;
using flashsaletest::shopJson;
using flashsaletest::teamJson;
using Events = std::vector<std::pair<std::string, std::string>>;
using Apis = std::vector<std::string>;

constexpr const char* kSecond = "zop.g.getSecCategoryInfo";
constexpr const char* kTop = "zop.g.getTopCategoryTeam";

// Ids run upwards from `first`, so goods(20, 4) gives 20, 21, 22 and 23. The tap test relies on
// this to tell which item was opened.
nlohmann::json goods(std::int64_t first, int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back(teamJson(first + i));
    return list;
}

// 蛋奶 (122, under 12) with 鸡蛋 (one per row), 牛奶 (one per row) and 酸奶 (two per row, four items).
nlohmann::json dairy() {
    auto category = categoryJson(
        122, "蛋奶",
        {categoryJson(1221, "鸡蛋", {}, goods(1, 3), 1), categoryJson(1222, "牛奶", {}, goods(10, 3), 1),
         categoryJson(1223, "酸奶", {}, goods(20, 4), 2)});
    // A page opened with just the second-level id learns its top category from this field: the 12
    // here becomes the categoryId of the top request that follows.
    category["parent_id"] = 12;
    return category;
}

nlohmann::json secondAnswer(nlohmann::json category) {
    return {{"category", std::move(category)}, {"partner", shopJson()}};
}

// The tree carries no goods; those come with the second-level answer. 121 stands first on purpose
// of the fallback: a page opened without a category id asks for the first child.
nlohmann::json topAnswer() {
    return {{"count", 3},
            {"topics", nlohmann::json::array()},
            {"category",
             categoryJson(12, "肉禽蛋奶",
                          {categoryJson(121, "猪肉", nlohmann::json::array({categoryJson(1211, "鲜肉")})),
                           categoryJson(122, "蛋奶", nlohmann::json::array({categoryJson(1221, "鸡蛋")}))})}};
}

class SubCategoryPageTest : public ::testing::Test {
  protected:
    std::shared_ptr<ZOPVuzSubCategoryViewController> open(bool topObject, std::int64_t topId,
                                                          std::int64_t categoryId,
                                                          std::int64_t subCategoryId = 0) {
        // The setters have to run before the push, because the page sends its first requests while
        // it is being shown and picks them by which values are set.
        page = std::make_shared<ZOPVuzSubCategoryViewController>();
        if (topObject) page->setTopCategory(ZOPCategory::sharedFromJSON(topAnswer()["category"]));
        page->setTopCategoryId(topId);
        page->setCategoryId(categoryId);
        page->setSubCategoryId(subCategoryId);
        return s.stage.push(page);
    }
    // The top category is given up front, so this single answer completes the page. The extra half
    // second lets the scroll to the chosen header come to rest before a test reads the offset.
    std::shared_ptr<ZOPVuzSubCategoryViewController> loaded(std::int64_t subCategoryId = 0) {
        open(true, 0, 122, subCategoryId);
        EXPECT_TRUE(s.answer(kSecond, secondAnswer(dairy())));
        s.stage.advance(0.5);
        return page;
    }
    // Gives the content offset that puts a section's header right below the top inset: a header at
    // y 500 with an inset of 40 gives 460. If the header has no frame, the expectation fails and
    // -1 is returned, so the empty optional is not read.
    double offsetOfHeader(std::int64_t section) {
        const auto frame = page->frameForHeaderForSection(section);
        EXPECT_TRUE(frame.has_value());
        return frame ? frame->y() - page->collectionView().contentInset().top : -1;
    }

    flashsaletest::FlashSaleStage s;
    std::shared_ptr<ZOPVuzSubCategoryViewController> page;
};

TEST_F(SubCategoryPageTest, TheOpenerGivesOneHalfAndThePageAsksForTheOtherAtMostOnce) {
    struct Case {
        const char* opener;
        bool topObject;
        std::int64_t topId;
        std::int64_t categoryId;
        Apis first;    // sent at start
        Apis settled;  // after answering everything
    };
    // With only the top id, the second request has to wait for the tree, since the category is
    // taken from its children. With only the second-level id the order is reversed, since the
    // parent id arrives with the answer. When both ids are known neither request waits, and when
    // the top object is given its request is left out altogether.
    const std::vector<Case> cases = {
        {"top object and id", true, 0, 122, {kSecond}, {kSecond}},
        {"top id only", false, 12, 0, {kTop}, {kTop, kSecond}},
        {"id only", false, 0, 122, {kSecond}, {kSecond, kTop}},
        {"top id and id", false, 12, 122, {kSecond, kTop}, {kSecond, kTop}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // The call list lives as long as the fixture, so it is emptied to make apis() show this
        // opener's requests alone.
        s.server.calls.clear();
        open(c.topObject, c.topId, c.categoryId);
        EXPECT_EQ(s.server.apis(), c.first);
        // One answer can trigger the other request, hence two rounds. For "id only" the first
        // round finds no top request to answer, the second-level answer then causes one, and the
        // second round answers it. The results of answer() are ignored because such a miss is
        // expected.
        for (int round = 0; round < 2; ++round) {
            s.answer(kTop, topAnswer());
            s.answer(kSecond, secondAnswer(dairy()));
        }
        EXPECT_EQ(s.server.apis(), c.settled);
        ASSERT_NE(page->topCategory(), nullptr);
        EXPECT_EQ(page->topCategory()->id, 12);
        for (const auto& call : s.server.calls) {
            // Without a category id the page falls back to the first child of the top answer, 121.
            // Otherwise it asks for the 122 it was given.
            if (call.api == kSecond) EXPECT_EQ(call.body["categoryId"], c.categoryId == 0 ? 121 : 122);
            if (call.api == kTop)
                EXPECT_EQ(call.body, (nlohmann::json{{"categoryId", 12}, {"preview", 0}, {"noTeams", 0}}));
        }
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(SubCategoryPageTest, TheChosenThirdLevelIsSelectedWithItsEventAndScroll) {
    struct Case {
        std::int64_t subCategoryId;
        std::int64_t index;
        std::int64_t leftOver;
    };
    // The wanted id is used up once it matches: 1223 is found at index 2 and goes back to 0. An id
    // that matches no child, such as 999, leaves the first one selected and stays in the property.
    for (const Case& c : {Case{0, 0, 0}, Case{1223, 2, 0}, Case{999, 0, 999}}) {
        SCOPED_TRACE(c.subCategoryId);
        s.server.calls.clear();
        // The analytics log is shared by the whole process, so without the reset the previous
        // case's event would break the exact comparison below.
        services::Analytics::shared().resetForTesting();
        loaded(c.subCategoryId);
        ASSERT_NE(page->segment(), nullptr);
        EXPECT_EQ(page->segment()->zk_selectedItemIndex(), c.index);
        EXPECT_EQ(page->subCategoryId(), c.leftOver);
        const char* names[] = {"鸡蛋", "牛奶", "酸奶"};
        EXPECT_EQ(flashsaletest::FlashSaleStage::events(),
                  (Events{{"kUMFBICategoryNavIII", names[c.index]}}));
        EXPECT_DOUBLE_EQ(page->collectionView().contentOffset().y, offsetOfHeader(c.index));
        EXPECT_EQ(page->title(), "蛋奶");
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(SubCategoryPageTest, PickingAnotherSecondLevelRetargetsThisPageAndTheSameOneOnlyScrolls) {
    loaded();
    // The same second level: no request; the segment moves (with its event) or, already there, does nothing.
    auto top = page->topCategory();
    auto dairyCategory = page->category();
    page->selecetCategoryWithTopCategory(top, dairyCategory, dairyCategory->sub[1]);
    s.stage.advance(0.5);
    EXPECT_EQ(s.server.count(kSecond), 1u);
    EXPECT_EQ(page->segment()->zk_selectedItemIndex(), 1);
    page->selecetCategoryWithTopCategory(top, dairyCategory, dairyCategory->sub[1]);
    // One event comes from the selection at load and one from the move to 牛奶. The repeated pick
    // adds none.
    EXPECT_EQ(flashsaletest::FlashSaleStage::events().size(), 2u);

    // Another second level: this page asks for it and rebuilds from the answer.
    auto pork = ZOPCategory::sharedFromJSON(categoryJson(121, "猪肉"));
    auto ribs = ZOPCategory::sharedFromJSON(categoryJson(1212, "排骨"));
    page->selecetCategoryWithTopCategory(top, pork, ribs);
    ASSERT_EQ(s.server.count(kSecond), 2u);
    EXPECT_EQ(s.server.calls.back().body["categoryId"], 121);
    auto porkAnswer = categoryJson(
        121, "猪肉", {categoryJson(1211, "鲜肉", {}, goods(30, 2), 2), categoryJson(1212, "排骨")});
    // The picked `pork` object has no children, so the third level can only be chosen once the
    // answer is in. 1212 is then matched by id among the new children, at index 1, and the
    // remembered id drops back to 0.
    ASSERT_TRUE(s.answer(kSecond, secondAnswer(porkAnswer)));
    EXPECT_EQ(s.stage.top(), page.get());
    EXPECT_EQ(page->title(), "猪肉");
    EXPECT_EQ(page->segment()->zk_selectedItemIndex(), 1);
    EXPECT_EQ(page->subCategoryId(), 0);
    // 排骨 has no goods: its header still gives the scroll target.
    s.stage.advance(0.5);
    EXPECT_DOUBLE_EQ(page->collectionView().contentOffset().y, offsetOfHeader(1));
}

TEST_F(SubCategoryPageTest, OnlyTheLatestAnswerIsApplied) {
    open(true, 0, 122);
    page->loadData();
    ASSERT_EQ(s.server.count(kSecond), 2u);
    EXPECT_TRUE(s.server.calls[0].task->isCancelled());
    // Calls are answered by index here because answer() reaches only the latest one. The cancelled
    // call's answer has to leave the page empty, or a slow old answer could show the wrong
    // category.
    s.server.succeed(0, secondAnswer(categoryJson(122, "旧的")));
    s.stage.settle(0.5);
    EXPECT_EQ(page->category(), nullptr);
    s.server.succeed(1, secondAnswer(dairy()));
    s.stage.settle(0.5);
    ASSERT_NE(page->category(), nullptr);
    EXPECT_EQ(page->category()->name, "蛋奶");
}

TEST_F(SubCategoryPageTest, WithoutChildrenOnlyTheMenuShowsAndItOpensThePicker) {
    open(true, 0, 123);
    ASSERT_TRUE(s.answer(kSecond, secondAnswer(categoryJson(123, "水产"))));
    ASSERT_NE(page->menuButton(), nullptr);
    // Without children there is no third-level segment and there are no sections, but the menu
    // button stays as the only view in the head, so another category can still be picked.
    EXPECT_EQ(page->segment(), nullptr);
    EXPECT_EQ(page->headView().subviews().size(), 1u);
    EXPECT_EQ(page->collectionView().numberOfSections(), 0);

    page->menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    s.stage.advance(0.4);
    std::shared_ptr<ZOPFBICategorySelectedView> picker;
    // The picker is put on the window and not inside the page's view, so it is searched for among
    // the window's subviews.
    for (const auto& view : s.stage.window().subviews()) {
        if (auto found = std::dynamic_pointer_cast<ZOPFBICategorySelectedView>(view)) picker = found;
    }
    ASSERT_NE(picker, nullptr);
    // The button's origin is converted to window coordinates to be comparable with the picker,
    // whose top edge has to line up with the button's top edge.
    EXPECT_DOUBLE_EQ(picker->orginY(), page->menuButton()->convertPointTo(ui::Point(0, 0), nullptr).y);
    ASSERT_NE(picker->category(), nullptr);
    EXPECT_EQ(picker->category()->id, 12);
    // 水产 is not among this tree's children: the page hands no selection and the picker takes the first.
    ASSERT_NE(picker->selectedCategory(), nullptr);
    EXPECT_EQ(picker->selectedCategory()->id, 121);
    picker->hide();
}

TEST_F(SubCategoryPageTest, APullDownWithoutACategoryEndsAtOnce) {
    open(false, 12, 0);
    ASSERT_TRUE(s.fail(kTop));
    // The tree request failed and no category id was given, so there is nothing to reload. No
    // request goes out whose answer could end the refresh, and the page has to end it itself.
    page->refreshHeader().beginRefreshing();
    s.stage.settle(0.5);
    EXPECT_FALSE(page->refreshHeader().isRefreshing());
    EXPECT_EQ(s.server.apis(), Apis{kTop});
}

TEST_F(SubCategoryPageTest, ARefusedAddReturnsNoAndGoodsOpenTheItemPageFromThisPage) {
    auto answer = dairy();
    // Item 20 is moved to shop 9 while the answer's shop is 7, so the cart refuses it. Item 21
    // gets a link, and item 22 stays plain, which gives one item for each outcome checked below.
    answer["sub"][2]["teams"][0]["partner_id"] = 9;
    answer["sub"][2]["teams"][1]["url"] = "quilvane://fbitopic?topic_id=1";
    // Starting at 1223 scrolls section 2 into view, so that cellForItem finds a live cell there.
    open(true, 0, 122, 1223);
    ASSERT_TRUE(s.answer(kSecond, secondAnswer(answer)));
    s.stage.advance(0.5);
    auto refused = std::dynamic_pointer_cast<ZOPVuzStyleTeamCell>(page->collectionView().cellForItem({2, 0}));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(page->nineViewAddTeam(refused->team(), ui::Point(5, 5), *refused->teamView().joinBtn()), false);
    EXPECT_EQ(flashsaletest::FlashSaleStage::units(), 0);
    EXPECT_EQ(s.state.shown, std::vector<std::string>{"message:该商品不支持购物车"});

    page->collectionView().tapItem({2, 1});
    EXPECT_EQ(s.routed, std::vector<std::string>{"quilvane://fbitopic?topic_id=1"});
    // Index 2 of the goods that start at 20 is team 22. It has no link, so it opens the item
    // screen, with this page named in `fromPage`.
    page->collectionView().tapItem({2, 2});
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].second["fromPage"], "VUZPage");
    EXPECT_EQ(s.opened[0].second["teamId"], 22);

    page->shopCarButton().sendActionsForControlEvents(ui::TouchUpInside);
    ASSERT_EQ(s.opened.size(), 2u);
    EXPECT_EQ(s.opened[1].first, "ZOPShopCarViewController");
    EXPECT_EQ(flashsaletest::FlashSaleStage::events().back(),
              (std::pair<std::string, std::string>{"kUMFBIShoppingCart", ""}));
}

}  // namespace
