#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace ui {
namespace {

// Counts per section; sizes and insets per item and section when set.
class Grid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
  public:
    std::vector<std::int64_t> counts;
    std::optional<Size> itemSize;
    std::vector<Size> sizes;  // per item of section 0, when not empty
    std::optional<EdgeInsets> inset;
    std::int64_t numberOfSections(CollectionView&) override {
        return static_cast<std::int64_t>(counts.size());
    }
    std::int64_t numberOfItems(CollectionView&, std::int64_t s) override {
        return counts[static_cast<std::size_t>(s)];
    }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        return view.dequeueReusableCell("cell", path);
    }
    std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath& path) override {
        if (!sizes.empty()) return sizes[static_cast<std::size_t>(path.row)];
        return itemSize;
    }
    std::optional<EdgeInsets> insetForSection(CollectionView&, CollectionViewLayout&, std::int64_t) override {
        return inset;
    }
};

struct Fixture {
    Grid grid;
    std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> view;
    explicit Fixture(Size size, std::vector<std::int64_t> counts) {
        grid.counts = std::move(counts);
        view = std::make_shared<CollectionView>(Rect(Point(), size), layout);
        view->registerCellClass<CollectionViewCell>("cell");
        view->setDataSource(&grid);
        view->setDelegate(&grid);
    }
    Rect item(std::int64_t section, std::int64_t row) {
        auto attributes = view->layoutAttributesForItem({section, row});
        EXPECT_TRUE(attributes.has_value());
        return attributes ? attributes->frame : Rect();
    }
};

TEST(CollectionViewFlowLayout, VerticalLinesSpreadItemsBetweenTheInsets) {
    // 10 + 120 + s + 120 + 0 fits twice in 251 + s (the date panel's grid): two tiles a line, the gap made
    // up.
    const double s = 15;
    Fixture f(Size(s + 251, 300), {5});
    f.layout->setItemSize({120, 40});
    f.layout->setMinimumInteritemSpacing(s);
    f.layout->setMinimumLineSpacing(10);
    f.layout->setSectionInset({16, 10, 0, 0});
    struct Case {
        std::int64_t row;
        Rect frame;
    };
    for (const Case& c : std::vector<Case>{{0, {10, 16, 120, 40}},
                                           {1, {s + 131, 16, 120, 40}},
                                           {2, {10, 66, 120, 40}},
                                           {3, {s + 131, 66, 120, 40}},
                                           {4, {10, 116, 120, 40}}}) {
        EXPECT_EQ(f.item(0, c.row), c.frame) << "item " << c.row;
    }
    EXPECT_EQ(f.view->contentSize(), Size(s + 251, 156));
}

TEST(CollectionViewFlowLayout, HeadersFootersAndInsetsStackSections) {
    Fixture f(Size(100, 300), {2, 1});
    f.layout->setItemSize({40, 30});
    f.layout->setHeaderReferenceSize({0, 20});
    f.layout->setFooterReferenceSize({0, 5});
    f.layout->setSectionInset({1, 0, 2, 0});
    auto header = [&](std::int64_t s) {
        return f.layout->layoutAttributesForSupplementaryView(CollectionView::kSectionHeader, {s, 0})->frame;
    };
    auto footer = [&](std::int64_t s) {
        return f.layout->layoutAttributesForSupplementaryView(CollectionView::kSectionFooter, {s, 0})->frame;
    };
    f.view->layoutIfNeeded();
    EXPECT_EQ(header(0), Rect(0, 0, 100, 20));
    EXPECT_EQ(f.item(0, 0), Rect(0, 21, 40, 30));
    EXPECT_EQ(f.item(0, 1), Rect(60, 21, 40, 30));
    EXPECT_EQ(footer(0), Rect(0, 53, 100, 5));
    EXPECT_EQ(header(1), Rect(0, 58, 100, 20));
    // One item alone in its line starts at the inset.
    EXPECT_EQ(f.item(1, 0), Rect(0, 79, 40, 30));
    EXPECT_EQ(f.view->contentSize().height, 116);
}

TEST(CollectionViewFlowLayout, ItemsOfDifferentSizesAreCentredInTheirLine) {
    Fixture f(Size(100, 300), {3});
    f.grid.sizes = {Size(30, 20), Size(30, 40), Size(30, 20)};
    f.layout->setMinimumInteritemSpacing(5);
    f.view->layoutIfNeeded();
    // Three 30-wide items 5 apart fill 100; the line is as deep as its tallest item.
    EXPECT_EQ(f.item(0, 0), Rect(0, 10, 30, 20));
    EXPECT_EQ(f.item(0, 1), Rect(35, 0, 30, 40));
    EXPECT_EQ(f.item(0, 2), Rect(70, 10, 30, 20));
    EXPECT_EQ(f.view->contentSize().height, 40);
}

TEST(CollectionViewFlowLayout, HorizontalScrollingFillsColumnsThenMovesRight) {
    // The home category strip: insets 0/5/0/5, spacing 10 between tiles, one line of tiles as high as the
    // strip.
    Fixture f(Size(320, 80), {4});
    f.layout->setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    f.layout->setItemSize({150, 80});
    f.layout->setMinimumInteritemSpacing(10);
    f.layout->setSectionInset({0, 5, 0, 5});
    f.view->layoutIfNeeded();
    // The default line spacing (10) separates the columns.
    EXPECT_EQ(f.item(0, 0), Rect(5, 0, 150, 80));
    EXPECT_EQ(f.item(0, 1), Rect(165, 0, 150, 80));
    EXPECT_EQ(f.item(0, 3), Rect(485, 0, 150, 80));
    EXPECT_EQ(f.view->contentSize(), Size(640, 80));
}

TEST(CollectionViewFlowLayout, ElementsInRectFindOnlyWhatMeetsIt) {
    Fixture f(Size(100, 100), {1000});
    f.layout->setItemSize({100, 10});
    f.layout->setMinimumLineSpacing(0);
    f.view->layoutIfNeeded();
    const auto found = f.layout->layoutAttributesForElementsInRect(Rect(0, 5000, 100, 25));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.front().indexPath, (IndexPath{0, 500}));
    EXPECT_EQ(found.back().indexPath, (IndexPath{0, 502}));
}

TEST(CollectionViewFlowLayout, ChangingTheSizeOfTheViewLaysOutAgain) {
    Fixture f(Size(100, 100), {4});
    f.layout->setItemSize({40, 40});
    f.view->layoutIfNeeded();
    EXPECT_EQ(f.item(0, 2), Rect(0, 50, 40, 40));
    f.view->setFrame(Rect(0, 0, 200, 100));
    f.view->layoutIfNeeded();
    // Four now fit in one line.
    EXPECT_EQ(f.item(0, 2).y(), 0);
    EXPECT_EQ(f.view->contentSize().width, 200);
}

}  // namespace
}  // namespace ui
