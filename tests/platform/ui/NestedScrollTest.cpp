/*
 * Drags a finger across scroll views nested in one another and checks which of them moved. The
 * fixture holds a vertical page with a horizontal strip inside; two tests replace that page with a
 * horizontal pager holding a list or a table. Each drag goes through TestDriver and is followed by
 * two seconds of run loop time, so offsets are read after paging and bouncing have settled.
 * Vertical movement shows in an offset's y and horizontal movement in its x.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/views/Window.h"

// A drag first decides its direction and then belongs to the nearest scroll view that scrolls that way.
namespace ui {
namespace {

class NestedScroll : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runPending();
        window = std::make_shared<Window>();
        // A page that scrolls vertically; inside it, near its top, a strip that scrolls horizontally.
        page = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        page->setContentSize({375, 2000});
        strip = std::make_shared<ScrollView>(Rect(0, 100, 375, 150));
        // Four pages of 375 points, exactly as high as the strip, so there is nothing to scroll
        // vertically in it.
        strip->setContentSize({375 * 4, 150});
        strip->setPagingEnabled(true);
        page->addSubview(strip);
        window->addSubview(page);
    }
    void TearDown() override { core::RunLoop::main().runUntilIdle(5); }
    void drag(Point from, Point to) {
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(host::TestDriver::drag(*window, from, to, 10, 0.3));
        host::TestDriver::advance(2);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> page;
    std::shared_ptr<ScrollView> strip;
};

TEST_F(NestedScroll, ADragGoesToTheScrollViewThatScrollsItsWay) {
    struct Case {
        const char* what;
        Point from, to;
        bool pageMoves, stripMoves;
    };
    // In the second case the finger moves 20 left and 90 down. The drag counts as vertical, but
    // the page is already at its top and is back at 0 once settled, so neither offset ends above
    // zero. In the last case the page has no width to scroll and the strip is not under the
    // finger.
    const Case cases[] = {
        {"up on the strip", {200, 200}, {190, 80}, true, false},
        {"down-left, mostly down, on the strip", {300, 150}, {280, 240}, false, false},
        {"left on the strip", {300, 175}, {100, 165}, false, true},
        {"up below the strip", {200, 500}, {200, 300}, true, false},
        {"left below the strip", {300, 500}, {100, 500}, false, false},
    };
    for (const Case& c : cases) {
        // Both offsets go back to zero so that no case depends on the one before.
        page->setContentOffset({0, 0});
        strip->setContentOffset({0, 0});
        drag(c.from, c.to);
        EXPECT_EQ(page->contentOffset().y > 0, c.pageMoves) << c.what;
        EXPECT_EQ(strip->contentOffset().x > 0, c.stripMoves) << c.what;
        EXPECT_EQ(page->contentOffset().x, 0) << c.what;
        EXPECT_EQ(strip->contentOffset().y, 0) << c.what;
    }
}

TEST_F(NestedScroll, AVerticalListInsideAHorizontalPagerLetsSideDragsTurnThePage) {
    // The pager holds two pages, each a vertical list, as a paged screen of categories does.
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    pager->setPagingEnabled(true);
    pager->setContentSize({750, 667});
    pager->setBounces(false);
    auto list = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    list->setContentSize({375, 3000});
    list->setAlwaysBounceVertical(true);
    pager->addSubview(list);
    // The fixture's page would otherwise stay in the window next to the pager.
    page->removeFromSuperview();
    window->addSubview(pager);

    drag({300, 300}, {60, 310});
    // The finger moves 240 of 375 points, more than half a page, and paging settles on the second
    // page exactly. The 10 points of vertical drift do not reach the list.
    EXPECT_EQ(pager->contentOffset().x, 375);
    EXPECT_EQ(list->contentOffset().y, 0);

    pager->setContentOffset({0, 0});
    // The reverse case: 300 points up with 10 points of sideways drift belong to the list, and the
    // pager stays on its first page.
    drag({200, 500}, {210, 200});
    EXPECT_EQ(pager->contentOffset().x, 0);
    EXPECT_GT(list->contentOffset().y, 0);
}

// A list whose rows can be deleted: a leftward drag on a row slides it even though the list scrolls only
// vertically.
class DeletableRows : public TableViewDataSource, public TableViewDelegate {
  public:
    std::int64_t numberOfRows(TableView&, std::int64_t) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override {
        return std::make_shared<TableViewCell>();
    }
    // Allowing edits on each row is what lets a leftward drag uncover the delete confirmation.
    bool canEditRow(TableView&, const IndexPath&) override { return true; }
    // Nothing to do here, since the test stops at the confirmation and does not press it.
    void commitEditingStyle(TableView&, TableViewCell::EditingStyle, const IndexPath&) override {}
};

TEST_F(NestedScroll, ARowThatCanBeDeletedStillTakesALeftwardDragInsideAPager) {
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    pager->setPagingEnabled(true);
    pager->setContentSize({750, 667});
    auto table = std::make_shared<TableView>(Rect(0, 0, 375, 667));
    DeletableRows rows;
    // The table is given plain pointers to a local object, so they are cleared at the end of the
    // test, before the rows go out of scope while the window still holds the table.
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    pager->addSubview(table);
    page->removeFromSuperview();
    window->addSubview(pager);
    table->reloadData();
    window->layoutIfNeeded();

    // Starts at y 20, inside the first row, and runs 150 points left. The pager has a second page
    // and could scroll that way too, so its offset of 0 shows that the row took the drag.
    drag({300, 20}, {150, 22});
    EXPECT_EQ(pager->contentOffset().x, 0);
    // The lookup can give null, so this is asserted before the cell is used on the next line.
    ASSERT_NE(table->cellForRow({0, 0}), nullptr);
    EXPECT_TRUE(table->cellForRow({0, 0})->showsDeleteConfirmation());
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

}  // namespace
}  // namespace ui
