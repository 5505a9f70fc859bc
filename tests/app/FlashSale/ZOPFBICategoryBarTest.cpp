/*
 * Checks how the category bar and the goods below it stay in step. The plan tests call the bar's
 * static mapping between segment entries and sections directly; the others put a real bar and
 * collection view on the stage, with the fixture itself as data source. A tap goes from the
 * segment through the bar to the goods' offset and sends an analytics event, while `followGoods`
 * goes the other way, from offset to selected entry, and sends none. `show` replaces the bar and
 * goods and clears the recorded events, so the cases of a loop do not affect each other.
 */
#include "app/FlashSale/ZOPFBICategoryBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBISectionTop.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "platform/services/Analytics.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using Events = std::vector<std::pair<std::string, std::string>>;
using Categories = std::vector<std::shared_ptr<ZOPCategory>>;

// Handed to the bar when it is built; the tap test expects it back with the title of the tapped
// entry.
constexpr const char* kEvent = "kUMFBICategoryNavII";

// Ids count up from 121 in the order of the names, so three names give 121, 122 and 123.
Categories categories(const std::vector<std::string>& names) {
    Categories list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list.push_back(ZOPCategory::sharedFromJSON(flashsaletest::categoryJson(121 + i, names[i])));
    return list;
}

TEST(CategoryBarPlan, SegmentEntriesAndSectionsMapBothWays) {
    struct ToSection {
        std::int64_t index;
        bool hasTopics;
        std::int64_t section;
    };
    // Without topics the two numbers are equal. With topics, section 0 holds them and the goods
    // start at 1, so entry 1 leads to section 2 and entry 2 to section 3. Entry 0 is the
    // exception: it leads to section 0, so that the topics come into view too.
    for (const auto& c : {ToSection{0, false, 0}, ToSection{2, false, 2}, ToSection{0, true, 0},
                          ToSection{1, true, 2}, ToSection{2, true, 3}}) {
        EXPECT_EQ(ZOPFBICategoryBar::sectionOfSegmentIndex(c.index, c.hasTopics), c.section)
            << c.index << " " << c.hasTopics;
    }
    // The way back is not one to one. With topics, sections 0 and 1 both belong to entry 0, and
    // section 3 to entry 2. Section 4 would give entry 3, which three entries do not have, so it
    // is held at 2.
    struct ToEntry {
        std::int64_t section;
        bool hasTopics;
        std::int64_t entry;
    };
    // Three entries; the advertisement section after them counts as the last.
    for (const auto& c :
         {ToEntry{0, false, 0}, ToEntry{2, false, 2}, ToEntry{3, false, 2}, ToEntry{0, true, 0},
          ToEntry{1, true, 0}, ToEntry{3, true, 2}, ToEntry{4, true, 2}}) {
        EXPECT_EQ(ZOPFBICategoryBar::segmentIndexOfSection(c.section, c.hasTopics, 3), c.entry)
            << c.section << " " << c.hasTopics;
    }
}

TEST(CategoryBarPlan, ACategoryIsFoundAtItsFirstEntry) {
    auto list = categories({"猪肉", "蛋奶", "水产"});
    // The null in front must be skipped yet still counted: 121 is found at 1, not 0. The second
    // 122 is at index 4, so the result 2 shows that the first match wins.
    list.insert(list.begin(), nullptr);
    list.push_back(ZOPCategory::sharedFromJSON(flashsaletest::categoryJson(122, "又一个蛋奶")));
    struct Case {
        std::int64_t id;
        std::optional<std::int64_t> index;
    };
    for (const Case& c :
         {Case{121, 1}, Case{122, 2}, Case{123, 3}, Case{0, std::nullopt}, Case{999, std::nullopt}})
        EXPECT_EQ(ZOPFBICategoryBar::indexOfCategory(list, c.id), c.index) << c.id;
}

// Goods sections under a category bar on the stage's root screen, laid out as a flash-sale page lays them: a
// header over rows of items, one per row.
class CategoryBarTest : public ::testing::Test, public ui::CollectionViewDataSource {
  protected:
    static constexpr double kHeader = 40;
    // Items are as wide as the screen, so the flow layout fits one to a row.
    static constexpr double kItem = 120;

    // A page's goods: whether topics stand above them, and the items of each section.
    struct Goods {
        const char* name;
        bool hasTopics;
        // One count per section from the top, including the topics in front and an advertisement
        // at the end: {2, 4, 4, 4, 1} is two topics, three goods sections of four and one
        // advertisement.
        std::vector<std::int64_t> counts;
    };

    // The collection view has the fixture as its data source, so the link is cut before the
    // fixture goes.
    ~CategoryBarTest() override { takeAway(); }

    // Shows a new bar of three categories over these goods, in place of any before, with no events sent yet.
    void show(const Goods& page, bool withMenu = true) {
        takeAway();
        services::Analytics::shared().resetForTesting();
        // Set before the fixture becomes the data source, since the collection view asks it for
        // these counts.
        counts_ = page.counts;
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->setItemSize(ui::Size(ui::Screen::bounds().width(), kItem));
        layout->setHeaderReferenceSize(ui::Size(ui::Screen::bounds().width(), kHeader));
        auto& root = *s.stage.root()->view();
        goods = std::make_shared<ui::CollectionView>(
            ui::Rect(0, ZOPFBICategoryBar::kHeight, width(),
                     root.bounds().height() - ZOPFBICategoryBar::kHeight),
            layout);
        goods->registerCellClass<ui::CollectionViewCell>("cell");
        goods->setDataSource(this);
        // The bar takes the goods view it scrolls and reads, so that view has to be built first.
        bar = std::make_shared<ZOPFBICategoryBar>(goods, kEvent, [this] { ++menuTaps; });
        root.addSubview(bar);
        root.addSubview(goods);
        bar->rebuild(categories({"分类1", "分类2", "分类3"}), withMenu);
        bar->setHasTopics(page.hasTopics);
        s.stage.settle(0.5);
    }
    // Also runs before the first `show`, when both pointers are still null. The data source is
    // cleared first, so an old view that is still held elsewhere no longer asks the fixture for
    // sections that have changed.
    void takeAway() {
        if (goods) {
            goods->setDataSource(nullptr);
            goods->removeFromSuperview();
        }
        if (bar) bar->removeFromSuperview();
    }
    static double width() { return ui::Screen::bounds().width(); }
    // The offset that brings a section's top under the bar.
    double topOf(std::int64_t section) {
        // A missing header is recorded as a failure and gives -1.
        const auto frame = ZOPFBISectionTop::frameForHeaderForSection(*goods, section);
        EXPECT_TRUE(frame.has_value()) << section;
        return frame ? frame->y() - goods->contentInset().top : -1;
    }

    std::int64_t numberOfSections(ui::CollectionView&) override {
        return static_cast<std::int64_t>(counts_.size());
    }
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override {
        return counts_[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view,
                                                        const ui::IndexPath& path) override {
        // Plain empty cells are enough, because the tests look only at positions.
        return view.dequeueReusableCell("cell", path);
    }

    flashsaletest::FlashSaleStage s;
    std::vector<std::int64_t> counts_;
    std::shared_ptr<ui::CollectionView> goods;
    std::shared_ptr<ZOPFBICategoryBar> bar;
    int menuTaps = 0;
};

TEST_F(CategoryBarTest, TheRowHoldsTheMenuWhenAskedAndTheSegmentBesideIt) {
    struct Case {
        bool withMenu;
        double segmentLeft;
    };
    for (const Case& c : {Case{true, ZOPFBICategoryBar::kMenuWidth}, Case{false, 0}}) {
        SCOPED_TRACE(c.withMenu);
        show({"three sections", false, {2, 2, 2}}, c.withMenu);
        EXPECT_EQ(bar->frame(), ui::Rect(0, 0, width(), ZOPFBICategoryBar::kHeight));
        EXPECT_EQ(bar->menuButton() != nullptr, c.withMenu);
        ASSERT_NE(bar->segment(), nullptr);
        EXPECT_EQ(bar->segment()->frame(),
                  ui::Rect(c.segmentLeft, 0, width() - c.segmentLeft, ZOPFBICategoryBar::kHeight));
        EXPECT_EQ(bar->segment()->zk_items().size(), 3u);
        // A rebuild selects nothing by itself; -1 stands until a tap or the page picks an entry.
        EXPECT_EQ(bar->segment()->zk_selectedItemIndex(), -1);
        // The menu (if any), the segment and the hairline along the bottom.
        ASSERT_EQ(bar->subviews().size(), c.withMenu ? 3u : 2u);
        // Its top follows the frame rounding rule.
        EXPECT_DOUBLE_EQ(bar->subviews().back()->frame().y(),
                         ceilToPoint(ZOPFBICategoryBar::kHeight - theme::kHairline));
        // The argument is the right edge, not a width: the left edge stays where it was and the
        // segment becomes 15 narrower.
        bar->placeSegment(width() - 15);
        EXPECT_EQ(bar->segment()->frame(),
                  ui::Rect(c.segmentLeft, 0, width() - 15 - c.segmentLeft, ZOPFBICategoryBar::kHeight));
    }
}

TEST_F(CategoryBarTest, ARebuildWithoutCategoriesLeavesOnlyTheMenuAndItsAction) {
    show({"three sections", false, {2, 2, 2}});
    // A weak pointer does not keep the segment alive, so its expiry after the rebuild shows that
    // nothing holds on to the old one.
    const std::weak_ptr<ui::View> old = bar->segment()->sharedFromThis();
    bar->rebuild({}, true);
    EXPECT_EQ(bar->segment(), nullptr);
    EXPECT_TRUE(old.expired());
    ASSERT_NE(bar->menuButton(), nullptr);
    // The hairline goes together with the segment; only the menu is left.
    EXPECT_EQ(bar->subviews().size(), 1u);
    bar->menuButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(menuTaps, 1);
    bar->rebuild({}, false);
    EXPECT_TRUE(bar->subviews().empty());
}

TEST_F(CategoryBarTest, ATapSendsItsTitleAndScrollsToItsSection) {
    struct Tap {
        std::int64_t entry;
        std::int64_t section;
    };
    struct Case {
        Goods goods;
        std::vector<Tap> taps;
    };
    const std::vector<Case> cases = {
        // Topics on top: the first entry scrolls to the very top.
        {{"topics", true, {2, 4, 4, 4, 1}}, {{1, 2}, {2, 3}, {0, 0}}},
        {{"goods only", false, {3, 3, 4}}, {{2, 2}, {1, 1}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods.name);
        show(c.goods);
        Events sent;
        // Entry 0 comes last, when the goods are already scrolled down, so reaching the top takes
        // a real scroll. Half a second lets the animated scroll finish before the offset is read.
        for (const auto& tap : c.taps) {
            bar->segment()->zk_itemClickByIndex(tap.entry, true);
            s.stage.advance(0.5);
            EXPECT_DOUBLE_EQ(goods->contentOffset().y, topOf(tap.section)) << tap.entry;
            sent.emplace_back(kEvent, "分类" + std::to_string(tap.entry + 1));
        }
        // Together with the last tap this shows that entry 0 ends at offset 0 exactly.
        EXPECT_DOUBLE_EQ(topOf(0), 0);
        EXPECT_EQ(flashsaletest::FlashSaleStage::events(), sent);
    }
}

TEST_F(CategoryBarTest, TheSegmentFollowsStepsOfOneAndAnyEntryAtTheTop) {
    // No section has a negative index, so -1 is free to mean the end of the goods.
    constexpr std::int64_t kBottom = -1;
    struct Step {
        const char* name;
        std::int64_t section;  // whose top goes 60 under the bar; kBottom: the end of the goods
        bool forced;
        std::int64_t selected;
    };
    struct Case {
        Goods goods;
        std::vector<Step> steps;
    };
    // The selection moves only to a neighbouring entry unless forced. With topics it starts at 0:
    // section 3 is entry 2, two away, so 0 stays; section 2 is entry 1 and is taken, and then
    // section 3 is as well. From entry 1 the advertisement counts as entry 2, one step. Section 0
    // is then two steps away and ignored until `forced` is set.
    const std::vector<Case> cases = {
        {{"topics, three goods sections and a tall advertisement", true, {2, 4, 4, 4, 5}},
         {{"jump to the third", 3, false, 0},
          {"step to the second", 2, false, 1},
          {"step to the third", 3, false, 2},
          {"step back to the second", 2, false, 1},
          {"at the advertisement, which counts as the third", kBottom, false, 2},
          {"jump back to the topics", 0, false, 2},
          {"forced at the top", 0, true, 0}}},
        {{"three goods sections", false, {3, 3, 4}},
         {{"jump to the third", 2, false, 0},
          {"step to the second", 1, false, 1},
          {"step to the third", 2, false, 2},
          {"jump back to the first", 0, false, 2},
          {"forced at the top", 0, true, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods.name);
        show(c.goods);
        // With `false` the entry is selected without an event, which the check for no events after
        // the steps relies on.
        bar->segment()->zk_itemClickByIndex(0, false);
        for (const auto& step : c.steps) {
            const double bottom = goods->contentSize().height - goods->bounds().height();
            // With a header of 40, an offset of 60 past a section's top lies inside its first item
            // and not on the border between two sections.
            goods->setContentOffset(ui::Point(0, step.section == kBottom ? bottom : topOf(step.section) + 60),
                                    false);
            // The view is laid out at its new offset before the bar works out which section is on
            // top.
            goods->layoutIfNeeded();
            bar->followGoods(step.forced);
            EXPECT_EQ(bar->segment()->zk_selectedItemIndex(), step.selected) << step.name;
        }
        EXPECT_TRUE(flashsaletest::FlashSaleStage::events().empty());  // following sends no event
    }
}

}  // namespace
