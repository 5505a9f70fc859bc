#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/CollectionViewController.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// A cell with a label, counting how many were ever made.
class TextCell : public CollectionViewCell {
  public:
    static inline int made = 0;
    std::shared_ptr<Label> label = std::make_shared<Label>();
    int reuses = 0;
    TextCell() {
        ++made;
        contentView().addSubview(label);
    }
    void prepareForReuse() override {
        CollectionViewCell::prepareForReuse();
        ++reuses;
    }
};

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
  public:
    std::vector<std::int64_t> counts{100};
    std::vector<IndexPath> selected;
    std::vector<IndexPath> deselected;
    std::set<IndexPath> refused;
    int headersMade = 0;
    std::int64_t numberOfSections(CollectionView&) override {
        return static_cast<std::int64_t>(counts.size());
    }
    std::int64_t numberOfItems(CollectionView&, std::int64_t s) override {
        return counts[static_cast<std::size_t>(s)];
    }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        auto cell = std::static_pointer_cast<TextCell>(view.dequeueReusableCell("text", path));
        cell->label->setText(std::to_string(path.section) + "-" + std::to_string(path.row));
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view,
                                                                        const std::string& kind,
                                                                        const IndexPath& path) override {
        return view.dequeueReusableSupplementaryView(kind, "header", path);
    }
    bool shouldSelectItem(CollectionView&, const IndexPath& path) override {
        return refused.count(path) == 0;
    }
    void didSelectItem(CollectionView&, const IndexPath& path) override { selected.push_back(path); }
    void didDeselectItem(CollectionView&, const IndexPath& path) override { deselected.push_back(path); }
};

class CollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        TextCell::made = 0;
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        layout->setItemSize({100, 100});
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(10);
        layout->setSectionInset({10, 10, 10, 10});
        // Three 100-point columns in 340; lines 110 apart.
        view = std::make_shared<CollectionView>(Rect(0, 0, 340, 500), layout);
        view->registerCellClass<TextCell>("text");
        view->registerSupplementaryView(CollectionView::kSectionHeader, "header", [this] {
            ++items.headersMade;
            return std::make_shared<CollectionReusableView>();
        });
        view->setDataSource(&items);
        view->setDelegate(&items);
        window->addSubview(view);
        view->layoutIfNeeded();
    }
    Items items;
    std::shared_ptr<Window> window;
    std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> view;
};

TEST_F(CollectionTest, MakesCellsOnlyForWhatIsOnScreen) {
    // Rows of items start at 10, 120, 230, 340, 450: five rows (15 items) meet 500 points plus the margin.
    EXPECT_EQ(TextCell::made, 15);
    const auto visible = view->indexPathsForVisibleItems();
    ASSERT_EQ(visible.size(), 15u);
    EXPECT_EQ(visible.front(), (IndexPath{0, 0}));
    EXPECT_EQ(visible.back(), (IndexPath{0, 14}));
    EXPECT_EQ(view->cellForItem({0, 40}), nullptr);
    EXPECT_EQ(view->contentSize().height, 34 * 110 + 10);
}

TEST_F(CollectionTest, ScrollingRecyclesCellsInsteadOfMakingNewOnes) {
    auto first = view->cellForItem({0, 0});
    ASSERT_NE(first, nullptr);
    for (double y = 0; y <= 3000; y += 50) view->setContentOffset({0, y});
    // Never more cells than a screen and its margins hold.
    EXPECT_LE(TextCell::made, 21);
    // The first cell went back to the pool and came out again for another item.
    EXPECT_GT(std::static_pointer_cast<TextCell>(first)->reuses, 0);
    if (const auto path = view->indexPathForCell(*first)) {
        EXPECT_GT(path->row, 14);
        EXPECT_EQ(std::static_pointer_cast<TextCell>(first)->label->text(), "0-" + std::to_string(path->row));
    } else {
        EXPECT_EQ(first->superview(), nullptr);  // waiting in the pool
    }
    // What shows is what the data source said for each item.
    for (const auto& path : view->indexPathsForVisibleItems()) {
        EXPECT_EQ(std::static_pointer_cast<TextCell>(view->cellForItem(path))->label->text(),
                  "0-" + std::to_string(path.row));
    }
}

TEST_F(CollectionTest, TappingSelectsThroughTheDelegate) {
    ASSERT_TRUE(host::TestDriver::tap(*view->cellForItem({0, 4})));
    EXPECT_EQ(items.selected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_TRUE(view->cellForItem({0, 4})->isSelected());
    // Single selection: the next tap moves it and tells of the deselection.
    ASSERT_TRUE(host::TestDriver::tap(*view->cellForItem({0, 5})));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 5}}));
    EXPECT_EQ(items.deselected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_FALSE(view->cellForItem({0, 4})->isSelected());
    // A refused item changes nothing.
    items.refused.insert({0, 6});
    ASSERT_TRUE(host::TestDriver::tap(*view->cellForItem({0, 6})));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 5}}));
    EXPECT_EQ(items.selected.size(), 2u);
}

TEST_F(CollectionTest, MultipleSelectionTogglesItems) {
    view->setAllowsMultipleSelection(true);
    view->tapItem({0, 1});
    view->tapItem({0, 2});
    view->tapItem({0, 1});
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(items.deselected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(CollectionTest, SelectionFollowsItemsIntoReusedCells) {
    view->selectItem(IndexPath{0, 60}, false, CollectionView::ScrollPosition::None);
    EXPECT_TRUE(items.selected.empty());  // selecting from code tells the delegate nothing
    view->scrollToItem({0, 60}, CollectionView::ScrollPosition::Top, false);
    auto cell = view->cellForItem({0, 60});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(view->cellForItem({0, 63})->isSelected());
}

TEST_F(CollectionTest, ScrollToItemPlacesItAsAsked) {
    struct Case {
        CollectionView::ScrollPosition position;
        double offset;
    };
    // Item 30 is in row 10, from y 1110 to 1210.
    for (const Case& c : std::vector<Case>{{CollectionView::ScrollPosition::Top, 1110},
                                           {CollectionView::ScrollPosition::CenteredVertically, 910},
                                           {CollectionView::ScrollPosition::Bottom, 710}}) {
        view->setContentOffset({0, 0});
        view->scrollToItem({0, 30}, c.position, false);
        EXPECT_EQ(view->contentOffset().y, c.offset);
        const auto visible = view->indexPathsForVisibleItems();
        EXPECT_NE(std::find(visible.begin(), visible.end(), IndexPath{0, 30}), visible.end());
    }
    // None: the least movement, from above and from below; nothing when it already shows.
    view->setContentOffset({0, 0});
    view->scrollToItem({0, 30}, CollectionView::ScrollPosition::None, false);
    EXPECT_EQ(view->contentOffset().y, 710);
    view->setContentOffset({0, 2000});
    view->scrollToItem({0, 30}, CollectionView::ScrollPosition::None, false);
    EXPECT_EQ(view->contentOffset().y, 1110);
    view->scrollToItem({0, 31}, CollectionView::ScrollPosition::None, false);
    EXPECT_EQ(view->contentOffset().y, 1110);
    // The end of the content bounds the offset.
    view->scrollToItem({0, 99}, CollectionView::ScrollPosition::Top, false);
    EXPECT_EQ(view->contentOffset().y, view->contentSize().height - 500);
}

TEST_F(CollectionTest, HeadersAreDequeuedFromTheirOwnPool) {
    layout->setHeaderReferenceSize({0, 30});
    items.counts = {3, 3, 3, 3, 3, 3, 3, 3};
    view->reloadData();
    // Sections are 30 + 10 + 100 + 10 = 150 high: four headers meet the screen and margin.
    EXPECT_EQ(items.headersMade, 4);
    auto header = view->supplementaryView(CollectionView::kSectionHeader, {1, 0});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), Rect(0, 150, 340, 30));
    view->setContentOffset({0, 600});
    // The next four headers are the first four again.
    EXPECT_EQ(items.headersMade, 4);
    EXPECT_EQ(view->supplementaryView(CollectionView::kSectionHeader, {4, 0})->frame().y(), 600);
    EXPECT_EQ(view->supplementaryView(CollectionView::kSectionHeader, {0, 0}), nullptr);
}

TEST_F(CollectionTest, ReloadAsksAgainAndDropsSelectionsThatAreGone) {
    view->selectItem(IndexPath{0, 8}, false, CollectionView::ScrollPosition::None);
    items.counts = {5};
    view->reloadData();
    EXPECT_EQ(view->numberOfItems(0), 5);
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 5u);
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    EXPECT_EQ(view->contentSize().height, 2 * 110 + 10);
}

// A layout that puts a backdrop behind every line whose first tile starts at x = 10, as a page of goods does.
class BackdropLayout : public CollectionViewFlowLayout {
  public:
    void prepareLayout() override {
        CollectionViewFlowLayout::prepareLayout();
        registerDecorationView("backdrop", [] {
            auto view = std::make_shared<CollectionReusableView>();
            view->setBackgroundColor(Color::white());
            return view;
        });
    }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) override {
        auto all = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& cell = all[i];
            if (cell.category != CollectionViewLayoutAttributes::Category::Cell || cell.frame.x() != 10)
                continue;
            auto backdrop = CollectionViewLayoutAttributes::forDecorationView("backdrop", cell.indexPath);
            backdrop.frame = Rect(0, cell.frame.y() - sectionInset().top, collectionViewContentSize().width,
                                  cell.frame.height() + 15);
            backdrop.zIndex = cell.zIndex - 1;
            all.push_back(backdrop);
        }
        return all;
    }
};

TEST_F(CollectionTest, AReloadGivesEachItemTheCellItHad) {
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> before;
    for (std::int64_t item = 0; item < 9; ++item) before[{0, item}] = view->cellForItem({0, item});
    view->reloadData();
    for (const auto& [path, cell] : before) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(view->cellForItem(path).get(), cell.get()) << "item " << path.row;
    }
}

TEST_F(CollectionTest, SubclassedLayoutAddsDecorationViewsBelowCells) {
    auto backdrops = std::make_shared<BackdropLayout>();
    backdrops->setItemSize({100, 100});
    backdrops->setSectionInset({10, 10, 10, 10});
    view->setCollectionViewLayout(backdrops);
    view->layoutIfNeeded();
    const auto decorations = view->visibleDecorationViews();
    ASSERT_EQ(decorations.size(), 5u);  // one per row on screen
    for (const auto& decoration : decorations) {
        EXPECT_EQ(decoration->reuseIdentifier(), "backdrop");
        EXPECT_EQ(decoration->frame().width(), 340);
    }
    // Every backdrop lies below every cell.
    const auto& subviews = view->subviews();
    auto index = [&](const View* v) {
        return std::find_if(subviews.begin(), subviews.end(), [v](const auto& s) { return s.get() == v; }) -
               subviews.begin();
    };
    long highestBackdrop = -1;
    for (const auto& d : decorations) highestBackdrop = std::max<long>(highestBackdrop, index(d.get()));
    for (const auto& cell : view->visibleCells()) EXPECT_GT(index(cell.get()), highestBackdrop);
    // The item under a point is the cell, not the backdrop.
    EXPECT_EQ(view->indexPathForItemAtPoint({60, 60}), (IndexPath{0, 0}));
    EXPECT_EQ(view->indexPathForItemAtPoint({5, 60}), std::nullopt);
}

// Goods tiles two to a line under titled section headers, on white backdrops, the second tile selected.
class GoodsGrid : public CollectionViewDataSource, public CollectionViewDelegate {
  public:
    std::int64_t numberOfSections(CollectionView&) override { return 2; }
    std::int64_t numberOfItems(CollectionView&, std::int64_t s) override { return s == 0 ? 4 : 6; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        auto cell = std::static_pointer_cast<TextCell>(view.dequeueReusableCell("text", path));
        cell->contentView().setBackgroundColor(Color::rgb255(255, 250, 230));
        cell->contentView().layer().setCornerRadius(6);
        cell->label->setFrame(Rect(8, 8, 140, 20));
        cell->label->setFont(Font::system(14));
        cell->label->setText("商品 " + std::to_string(path.section) + "-" + std::to_string(path.row));
        auto selected = std::make_shared<View>();
        selected->setBackgroundColor(Color::rgb255(255, 205, 0));
        selected->layer().setCornerRadius(6);
        cell->setSelectedBackgroundView(selected);
        cell->contentView().setBackgroundColor(Color::clear());
        auto plain = std::make_shared<View>();
        plain->setBackgroundColor(Color::rgb255(255, 250, 230));
        plain->layer().setCornerRadius(6);
        cell->setBackgroundView(plain);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view,
                                                                        const std::string& kind,
                                                                        const IndexPath& path) override {
        auto header = view.dequeueReusableSupplementaryView(kind, "title", path);
        header->setBackgroundColor(Color::rgb255(247, 247, 240));
        if (header->subviews().empty()) {
            auto title = std::make_shared<Label>(Rect(10, 8, 200, 20));
            title->setFont(Font::boldSystem(15));
            header->addSubview(title);
        }
        static_cast<Label&>(*header->subviews().front()).setText(path.section == 0 ? "今日推荐" : "水果生鲜");
        return header;
    }
};

// A collection screen hears when its collection view has laid out, and sizes its items as the flow layout's
// delegate.
class SizedScreen : public CollectionViewController {
  public:
    SizedScreen() : CollectionViewController(std::make_shared<CollectionViewFlowLayout>()) {}
    std::int64_t numberOfItems(CollectionView&, std::int64_t) override { return 3; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        return view.dequeueReusableCell("cell", path);
    }
    std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath&) override {
        return Size(70, 30);
    }
    void viewWillLayoutSubviews() override { ++willLayout; }
    void viewDidLayoutSubviews() override { ++didLayout; }
    int willLayout = 0;
    int didLayout = 0;
};

TEST(CollectionScreen, HearsItsLayoutAndSizesItemsAsTheFlowDelegate) {
    auto screen = std::make_shared<SizedScreen>();
    screen->collectionView().registerCellClass<CollectionViewCell>("cell");
    screen->collectionView().layoutIfNeeded();
    EXPECT_EQ(screen->willLayout, 1);
    EXPECT_EQ(screen->didLayout, 1);
    auto cell = screen->collectionView().cellForItem({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->frame().size, Size(70, 30));
}

TEST(Shots, CollectionGrid) {
    auto layout = std::make_shared<BackdropLayout>();
    layout->setItemSize({172, 60});
    layout->setSectionInset({10, 10, 10, 10});
    layout->setHeaderReferenceSize({0, 36});
    auto view = std::make_shared<CollectionView>(Rect(0, 0, 375, 420), layout);
    view->setBackgroundColor(Color::rgb255(247, 247, 240));
    view->registerCellClass<TextCell>("text");
    view->registerSupplementaryView(CollectionView::kSectionHeader, "title",
                                    [] { return std::make_shared<CollectionReusableView>(); });
    GoodsGrid grid;
    view->setDataSource(&grid);
    view->setDelegate(&grid);
    view->layoutIfNeeded();
    view->selectItem(IndexPath{0, 1}, false, CollectionView::ScrollPosition::None);
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 10u);
    EXPECT_TRUE(host::Screenshot::writeShot(*view, "ui_collection_grid"));
}

}  // namespace
}  // namespace ui
