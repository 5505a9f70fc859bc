/*
 * Checks the flash-sale page of one top category, from the server's answer to its sections, head
 * bar, scrolling and taps. The plan tests call the page's static functions with JSON built here;
 * the others open a real page in a host controller and answer its request through the stage's
 * server. The answer's `count` decides which goods become sections and whether there is a segment,
 * a menu and section footers. Taps leave the page through the delegate, the router or analytics,
 * each of which is recorded. The advertisement and the refresh time are shared by the whole
 * process, so the fixture clears them.
 */
#include "app/FlashSale/ZOPFBIGroupTeamsViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/FlashSale/ZOPFBISectionFootView.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/views/Window.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using flashsaletest::categoryJson;
using flashsaletest::teamJson;
using Json = nlohmann::json;
using Style = ZOPFBIGroupSection::Style;
using Styles = std::vector<std::int64_t>;
using Events = std::vector<std::pair<std::string, std::string>>;

// The request under which the tests count, answer and fail the page's loads.
constexpr const char* kTop = "zop.g.getTopCategoryTeam";

// Ids run on from `first`, so goods(200, 4) holds 200 to 203 and a tapped id tells both the
// section and the item.
Json goods(std::int64_t first, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(teamJson(first + i));
    return list;
}

Json topics(int count) {
    Json list = Json::array();
    // Topic ids start at 1 while items start at 0, so a tap on item 1 reports topic 2.
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"id", i}, {"title", "专题" + std::to_string(i)}, {"pic", "topic.png"}, {"url", ""}});
    }
    return list;
}

// Three sub-categories of four goods each (display types 1, 2, 2), with children when `count` is 3.
Json subs(std::int64_t count) {
    Json list = Json::array();
    // Sub-category i has id 120 + i and goods from i * 100, so the second is 122 with goods 200 to
    // 203. Its single child, present only for a count of 3, has id 1221.
    for (int i = 1; i <= 3; ++i) {
        const Json children =
            count == 3 ? Json::array({categoryJson(120 * 10 + i * 10 + 1, "子" + std::to_string(i))})
                       : Json::array();
        list.push_back(
            categoryJson(120 + i, "分类" + std::to_string(i), children, goods(i * 100, 4), i == 1 ? 1 : 2));
    }
    return list;
}

// `ownGoods` belong to the top category itself, id 12, and are shown only for a count of 1;
// otherwise the goods come from `subList`.
Json detailJson(std::int64_t count, const Json& topicList, const Json& subList,
                const Json& ownGoods = Json::array()) {
    return {{"count", count},
            {"topics", topicList},
            {"category", categoryJson(12, "肉禽蛋奶", subList, ownGoods, 1)}};
}

ZOPFBICategoryDetail detailOf(const Json& json) {
    return *ZOPFBICategoryDetail::fromJSON(json);
}

// An empty `pic` gives an advertisement without a picture, which must not get a section.
std::shared_ptr<ZOPBanner> banner(const std::string& pic) {
    return ZOPBanner::sharedFromJSON({{"id", 99}, {"pic", pic}, {"url", "quilvane://shopcar"}});
}

// What the page asks of the shop screen.
class RecordingRoot : public ZOPFBIGroupTeamsViewControllerDelegate {
  public:
    void showTeam(const std::shared_ptr<ZOPTeam>& team) override { teams.push_back(team->id); }
    void showTopic(const std::shared_ptr<ZOPBanner>& topic) override { topicIds.push_back(topic->id); }
    void selecetCategoryWithTopCategory(const std::shared_ptr<ZOPCategory>& top,
                                        const std::shared_ptr<ZOPCategory>& category,
                                        const std::shared_ptr<ZOPCategory>& subCategory) override {
        // A null category is stored as 0, which no category here has as its id: {12, 122, 0} means
        // that no third level was chosen.
        chosen.push_back({top ? top->id : 0, category ? category->id : 0, subCategory ? subCategory->id : 0});
    }
    std::vector<std::int64_t> teams;
    std::vector<std::int64_t> topicIds;
    std::vector<std::vector<std::int64_t>> chosen;

  protected:
    // The recorder has no cart, so both answers are null.
    std::shared_ptr<ZOPPartner> cartPartner() const override { return nullptr; }
    ZOPShopCarButton* cartButton() const override { return nullptr; }
};

Styles stylesOf(const std::vector<ZOPFBIGroupSection>& sections) {
    Styles styles;
    for (const auto& s : sections) styles.push_back(s.style);
    return styles;
}

TEST(GroupSectionPlan, SectionsFollowCountTopicsAndAdvertisement) {
    struct Case {
        const char* name;
        Json detail;
        std::string adPicture;
        Styles styles;
    };
    // Topics come first, if there are any, and the advertisement last, if it has a picture.
    // Between them a count of 1 gives one section of the top category's own goods, even with
    // sub-categories in the answer. Counts of 2 and 3 give one section per sub-category, and 0
    // gives none.
    const std::vector<Case> cases = {
        {"own goods", detailJson(1, Json::array(), subs(2), goods(1, 2)), "", {Style::OnePerRow}},
        {"own goods, topics, ad",
         detailJson(1, topics(2), Json::array(), goods(1, 2)),
         "ad.png",
         {Style::Topics, Style::OnePerRow, Style::Advertisement}},
        {"two levels",
         detailJson(2, Json::array(), subs(2)),
         "",
         {Style::OnePerRow, Style::TwoPerRow, Style::TwoPerRow}},
        {"two levels, topics, ad",
         detailJson(2, topics(1), subs(2)),
         "ad.png",
         {Style::Topics, Style::OnePerRow, Style::TwoPerRow, Style::TwoPerRow, Style::Advertisement}},
        {"three levels, ad without picture",
         detailJson(3, Json::array(), subs(3)),
         "",
         {Style::OnePerRow, Style::TwoPerRow, Style::TwoPerRow}},
        {"no levels", detailJson(0, topics(1), subs(2)), "ad.png", {Style::Topics, Style::Advertisement}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sections =
            ZOPFBIGroupTeamsViewController::sectionsOfDetail(detailOf(c.detail), banner(c.adPicture));
        EXPECT_EQ(stylesOf(sections), c.styles);
        for (const auto& section : sections) {
            // Goods sections carry a category and the others do not, so code that reads `cate` has
            // to ask `showsGoods` or check for null first.
            EXPECT_EQ(section.cate != nullptr, section.showsGoods());
            if (section.cate)
                EXPECT_EQ(section.count(), static_cast<std::int64_t>(section.cate->teams.size()));
        }
    }
    // No advertisement at all gives the same sections as one without a picture.
    EXPECT_EQ(stylesOf(ZOPFBIGroupTeamsViewController::sectionsOfDetail(
                  detailOf(detailJson(2, Json::array(), subs(2))), nullptr)),
              (Styles{Style::OnePerRow, Style::TwoPerRow, Style::TwoPerRow}));
}

TEST(GroupSectionPlan, UnknownDisplayTypesShowGoodsTwoPerRow) {
    Json list = Json::array();
    // Only type 1 means one per row; 0, 3 and -1 fall back to two per row, as type 2 does. The ids
    // become 129 to 133, so they stay distinct.
    for (std::int64_t type : {0, 1, 2, 3, -1})
        list.push_back(categoryJson(130 + type, "x", {}, goods(1, 1), type));
    const auto sections =
        ZOPFBIGroupTeamsViewController::sectionsOfDetail(detailOf(detailJson(2, {}, list)), nullptr);
    EXPECT_EQ(stylesOf(sections), (Styles{Style::TwoPerRow, Style::OnePerRow, Style::TwoPerRow,
                                          Style::TwoPerRow, Style::TwoPerRow}));
    for (const auto& section : sections) EXPECT_NE(section.team(0), nullptr);
}

TEST(GroupSectionPlan, TheNavigationBarMovesOnlyForLongDragsInsideTheContent) {
    struct Case {
        const char* name;
        // A positive `delta` hides the bar and a negative one shows it, but only beyond 10 points:
        // 11 acts, 10 does not. With content of 2000 in a view of 600 the end is at offset 1400,
        // so 1400 counts as a bounce and 1399 does not. An empty result leaves the bar as it is.
        double offset, delta, contentHeight;
        bool headerIdle;
        std::optional<bool> hidden;
    };
    // The collection view is 600 high on a 667-point screen.
    const std::vector<Case> cases = {
        {"up", 300, 11, 2000, true, true},
        {"down", 300, -11, 2000, true, false},
        {"exactly 10 up", 300, 10, 2000, true, std::nullopt},
        {"exactly 10 down", 300, -10, 2000, true, std::nullopt},
        {"top bounce", 0, 20, 2000, true, std::nullopt},
        {"content not taller than the screen", 30, 20, 667, true, std::nullopt},
        {"bottom bounce", 1400, 20, 2000, true, std::nullopt},
        {"just above the bottom", 1399, 20, 2000, true, true},
        {"header busy", 300, 20, 2000, false, std::nullopt},
    };
    for (const auto& c : cases) {
        ZOPFBIGroupTeamsViewController::DragFacts facts;
        facts.offset = c.offset;
        facts.delta = c.delta;
        facts.contentHeight = c.contentHeight;
        facts.viewHeight = 600;
        facts.screenHeight = 667;
        facts.headerIdle = c.headerIdle;
        EXPECT_EQ(ZOPFBIGroupTeamsViewController::navigationBarHiddenAfterDrag(facts), c.hidden) << c.name;
    }
}

// A page held the way the shop screen holds it: created, its view loaded and placed, then made a child.
class GroupPageTest : public ::testing::Test {
  protected:
    GroupPageTest() {
        host = s.stage.push(std::make_shared<ZOPBaseViewController>());
        root = std::make_shared<RecordingRoot>();
        // The refresh time lives in the user defaults, so one left by an earlier test would
        // distort the check for an hour away.
        core::UserDefaults::standard().remove(ZOPRefreshHeader::kLastUpdatedTimeKey);
    }
    // The advertisement is a shared setting; left in place, it would add a section to the pages of
    // later tests.
    ~GroupPageTest() override { ZOPSettings::sharedInstance().setAd(nullptr); }

    std::shared_ptr<ZOPFBIGroupTeamsViewController> open(std::int64_t categoryId = 0) {
        // Category, preselected id, preview and delegate are all set before the first call of
        // `view()`, which loads the view, so the page never starts without them.
        page = std::make_shared<ZOPFBIGroupTeamsViewController>();
        page->setCategory(ZOPCategory::sharedFromJSON(categoryJson(12, "肉禽蛋奶")));
        page->setCategory_id(categoryId);
        page->setPreview(1);
        page->setDelegate(root);
        page->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(page->view());
        host->addChildViewController(page);
        s.stage.settle(1.0);
        return page;
    }
    // Opening the page sends the request that `answer` then serves. The test ends up on a page
    // that has been laid out and has finished its first load.
    std::shared_ptr<ZOPFBIGroupTeamsViewController> loaded(const Json& detail, std::int64_t categoryId = 0) {
        open(categoryId);
        EXPECT_TRUE(s.answer(kTop, detail));
        s.stage.settle(1.0);
        return page;
    }
    // The offset at which a section's header stands right below the content inset, or -1 with a
    // recorded failure when the section has no header.
    double topOf(std::int64_t section) {
        const auto frame = page->frameForHeaderForSection(section);
        EXPECT_TRUE(frame.has_value()) << section;
        return frame ? frame->y() - page->collectionView().contentInset().top : -1;
    }
    double offset() { return page->collectionView().contentOffset().y; }

    flashsaletest::FlashSaleStage s;
    std::shared_ptr<ZOPBaseViewController> host;
    std::shared_ptr<RecordingRoot> root;
    std::shared_ptr<ZOPFBIGroupTeamsViewController> page;
};

TEST_F(GroupPageTest, TheFirstLoadAsksForTheTopCategoryWithThePreview) {
    open();
    ASSERT_EQ(s.server.count(kTop), 1u);
    // The id comes from the category object; `category_id` is 0 here and only preselects a
    // sub-category.
    EXPECT_EQ(s.server.calls[0].body, (Json{{"categoryId", 12}, {"preview", 1}, {"noTeams", 0}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), texts::loading);
    ASSERT_TRUE(s.answer(kTop, detailJson(2, topics(1), subs(2))));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    EXPECT_FALSE(page->refreshHeader().isRefreshing());
    // One answer brings all the goods, so the footer has nothing more to load.
    EXPECT_EQ(page->refreshFooter().state(), ui::RefreshState::NoMoreData);
}

TEST_F(GroupPageTest, TheHeadBarFollowsTheCount) {
    struct Case {
        std::int64_t count;
        bool headBar, menu;
        double collectionTop;
        bool footers;
    };
    // A count of 1 has nothing to switch between, so there is no head bar and the goods start at
    // 0. A count of 2 adds the bar, 44 high, with the segment alone. A count of 3 adds the menu,
    // which moves the segment to 60, and the section footers.
    for (const Case& c :
         {Case{1, false, false, 0, false}, Case{2, true, false, 44, false}, Case{3, true, true, 44, true}}) {
        SCOPED_TRACE(c.count);
        loaded(detailJson(c.count, Json::array(), subs(c.count), goods(1, 2)));
        EXPECT_EQ(page->headView() != nullptr, c.headBar);
        EXPECT_EQ(page->menuButton() != nullptr, c.menu);
        EXPECT_EQ(page->segment() != nullptr, c.headBar);
        if (c.menu) EXPECT_EQ(page->segment()->frame().x(), 60);
        EXPECT_EQ(page->collectionView().frame().y(), c.collectionTop);
        // The layout is asked directly, so the footer need not be on screen; without footers it
        // has no attributes for one.
        const auto footer =
            page->collectionView().collectionViewLayout().layoutAttributesForSupplementaryView(
                ui::CollectionView::kSectionFooter, ui::IndexPath(0, 0));
        EXPECT_EQ(footer.has_value(), c.footers);
        if (c.count == 1) {
            ASSERT_EQ(page->sections().size(), 1u);
            // The only section shows the top category itself, not one of its sub-categories.
            EXPECT_EQ(page->sections()[0].cate->id, 12);
        }
        // The next case opens another page in the same host, so this one is taken out first, both
        // its view and its controller.
        page->view()->removeFromSuperview();
        page->removeFromParentViewController();
    }
}

TEST_F(GroupPageTest, ASegmentTapScrollsToItsSectionAndTheFirstToTheVeryTop) {
    loaded(detailJson(2, topics(1), subs(2)));
    auto& segment = *page->segment();
    EXPECT_EQ(segment.zk_selectedItemIndex(), 0);
    EXPECT_TRUE(flashsaletest::FlashSaleStage::events().empty());  // the first entry is selected silently
    segment.zk_itemClickByIndex(1, true);
    s.stage.advance(0.5);
    // Topics take section 0, so entry 1 leads to section 2 and, below, entry 2 to section 3.
    EXPECT_DOUBLE_EQ(offset(), topOf(2));
    segment.zk_itemClickByIndex(2, true);
    s.stage.advance(0.5);
    EXPECT_DOUBLE_EQ(offset(), topOf(3));
    segment.zk_itemClickByIndex(0, true);
    s.stage.advance(0.5);
    EXPECT_DOUBLE_EQ(offset(), topOf(0));
    // The first header begins at 0 in the content, so the very top is minus the inset.
    EXPECT_DOUBLE_EQ(topOf(0), -page->collectionView().contentInset().top);
    EXPECT_EQ(flashsaletest::FlashSaleStage::events(), (Events{{"kUMFBICategoryNavII", "分类2"},
                                                               {"kUMFBICategoryNavII", "分类3"},
                                                               {"kUMFBICategoryNavII", "分类1"}}));
}

TEST_F(GroupPageTest, APreselectedSubCategoryActsOnceWithItsEvent) {
    // 123 is the third sub-category: entry 2 in the segment and, below the topics, section 3.
    loaded(detailJson(3, topics(1), subs(3)), 123);
    EXPECT_EQ(page->segment()->zk_selectedItemIndex(), 2);
    // The id is cleared once it has been used. That is why the reload below goes back to the first
    // entry and sends no second event.
    EXPECT_EQ(page->category_id(), 0);
    EXPECT_DOUBLE_EQ(offset(), topOf(3));
    EXPECT_EQ(flashsaletest::FlashSaleStage::events(), (Events{{"kUMFBICategoryNavII", "分类3"}}));

    page->loadData();
    ASSERT_TRUE(s.answer(kTop, detailJson(3, topics(1), subs(3))));
    EXPECT_EQ(page->segment()->zk_selectedItemIndex(), 0);
    EXPECT_EQ(flashsaletest::FlashSaleStage::events().size(), 1u);
}

TEST_F(GroupPageTest, TapsGoToTheDelegateAndTheAdvertisementToTheRouter) {
    auto ad = std::make_shared<ZOPAdModel>();
    ad->fbiads = banner("ad.png");
    // The advertisement has to be in the settings before the load, because the sections are built
    // when the answer arrives.
    ZOPSettings::sharedInstance().setAd(ad);
    loaded(detailJson(3, topics(2), subs(3)));
    auto& collection = page->collectionView();
    collection.tapItem({0, 1});
    // Section 1 is the first sub-category, whose goods start at 100, so item 2 is team 102.
    collection.tapItem({1, 2});
    EXPECT_EQ(root->topicIds, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(root->teams, (std::vector<std::int64_t>{102}));

    // Two topics and three goods sections put the advertisement in section 4. Its tap goes to the
    // router, not to the delegate.
    collection.tapItem({4, 0});
    EXPECT_EQ(s.routed, (std::vector<std::string>{"quilvane://shopcar"}));
    EXPECT_EQ(flashsaletest::FlashSaleStage::events().back().first, "kUMFBINewBanner");

    // Section 2 belongs to sub-category 122. The delegate gets it with its top category and
    // without a third level.
    page->moreCategory(page->sections()[2].cate);
    EXPECT_EQ(root->chosen, (std::vector<std::vector<std::int64_t>>{{12, 122, 0}}));
}

TEST_F(GroupPageTest, AnAnswerWithoutSubCategoriesKeepsTheSectionsAndNothingReadsPastThem) {
    // Looks through the window's subviews, since the picker is not placed in the page's view.
    auto picker = [this]() -> std::shared_ptr<ZOPFBICategorySelectedView> {
        for (const auto& view : s.stage.window().subviews()) {
            if (auto found = std::dynamic_pointer_cast<ZOPFBICategorySelectedView>(view)) return found;
        }
        return nullptr;
    };
    loaded(detailJson(3, topics(2), subs(3)));
    // With the last entry selected, the next answer brings no entries at all, so a selection kept
    // from before would point past the end.
    page->segment()->zk_itemClickByIndex(2, false);
    page->loadData();
    ASSERT_TRUE(s.answer(kTop, detailJson(3, Json::array(), Json::array())));
    EXPECT_EQ(page->categoryDetail()->category->sub.size(), 0u);
    // The detail is already the new one while the sections are still the topics and three goods
    // sections from before, so the two must not be indexed by each other's numbers.
    EXPECT_EQ(page->sections().size(), 4u);  // the old ones
    // Without sub-categories there is nothing to put in the segment, but the count of 3 keeps the
    // menu.
    EXPECT_EQ(page->segment(), nullptr);
    ASSERT_NE(page->menuButton(), nullptr);

    // Taps take their items from the sections that are shown.
    page->collectionView().tapItem({0, 1});
    // Section 3 still holds the goods from 300 on, so item 3 is team 303, although the new answer
    // has no such section.
    page->collectionView().tapItem({3, 3});
    EXPECT_EQ(root->topicIds, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(root->teams, (std::vector<std::int64_t>{303}));

    // The menu opens the picker on the new tree, with nothing selected.
    page->menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    s.stage.advance(0.4);
    auto shown = picker();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->category()->id, 12);
    // The picker is closed before the next load, which takes away the menu button that opened it.
    shown->hide();
    s.stage.advance(0.4);

    // And a count of 2 without sub-categories drops the menu as well.
    page->loadData();
    ASSERT_TRUE(s.answer(kTop, detailJson(2, Json::array(), Json::array())));
    EXPECT_EQ(page->menuButton(), nullptr);
    EXPECT_EQ(page->sections().size(), 4u);
}

TEST_F(GroupPageTest, AFailedLoadKeepsTheSections) {
    loaded(detailJson(2, topics(1), subs(2)));
    page->loadData();
    ASSERT_TRUE(s.fail(kTop));
    // The topics and three goods sections stay on screen. The HUD and the refresh header have to
    // end after a failure too, or the page would seem to go on loading.
    EXPECT_EQ(page->sections().size(), 4u);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    EXPECT_FALSE(page->refreshHeader().isRefreshing());
}

TEST_F(GroupPageTest, RefreshesComeOnlyWithoutAnAnswerOrAfterAnHourAway) {
    open();
    // The first request is still open, so selecting the page sends a new one and cancels the old.
    // Once an answer has come, selecting it again sends nothing.
    page->willSelected();
    EXPECT_EQ(s.server.count(kTop), 2u);
    EXPECT_TRUE(s.server.calls[0].task->isCancelled());
    ASSERT_TRUE(s.answer(kTop, detailJson(2, topics(1), subs(2))));
    page->willSelected();
    EXPECT_EQ(s.server.count(kTop), 2u);

    // The refresh time is shared by every list's header.
    const auto last = page->refreshHeader().lastUpdatedTime();
    ASSERT_TRUE(last.has_value());
    struct Case {
        double awaySeconds;
        std::size_t calls;
    };
    // The limit is strict: exactly 3600 seconds away keeps the count at 2, and one second more
    // raises it to 3. The counts add up over the loop, so the order of the cases matters.
    for (const Case& c : {Case{3600, 2}, Case{3601, 3}}) {
        const double now = core::RunLoop::main().epochSeconds();
        // The stored time is moved back instead of the clock forward, and `now` is read afresh for
        // each case because settling takes time.
        core::UserDefaults::standard().set(ZOPRefreshHeader::kLastUpdatedTimeKey, now - c.awaySeconds);
        core::NotificationCenter::defaultCenter().post(core::kApplicationWillEnterForegroundNotification);
        s.stage.settle(1.0);
        EXPECT_EQ(s.server.count(kTop), c.calls) << c.awaySeconds;
    }
}

}  // namespace
