/*
 * Checks the rows of the home page by themselves, without a server or the page: the paged entry
 * grid, the category strip, the banner row and the block header. Cells are made directly, given
 * data with setData and then measured, or put in a bare window where taps are reported to a
 * recording delegate. Expected sizes are worked out from the screen's width, which ScreenWidth
 * overrides for a scope and which must be set before a cell is made. The last part writes pictures
 * of the same rows at two widths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPCellModel.h"
#include "app/Home/ZOPHomeBannerCell.h"
#include "app/Home/ZOPHomeCategoryCell.h"
#include "app/Home/ZOPHomeCategoryCollectionCell.h"
#include "app/Home/ZOPHomeNavigationCell.h"
#include "app/Home/ZOPHomeNineNineSectionView.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPPrefectrue.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Lays rows out for a phone of the given width while it lives.
class ScreenWidth {
  public:
    // The size is global to the process, so create this before the cells it should affect and do
    // not nest two: the end of the inner one would drop the outer one's width as well.
    explicit ScreenWidth(double width) { ui::Screen::setSizeForTesting(ui::Size(width, 667)); }
    ~ScreenWidth() { ui::Screen::setSizeForTesting(std::nullopt); }
};

// Makes a new list at each call, with ids from 1 and titles that repeat after eight. The entry at
// index withoutUrl gets an empty link; the default SIZE_MAX matches no index, so every entry has
// one.
ZOPBannerList entries(std::size_t count, std::size_t withoutUrl = SIZE_MAX) {
    auto list = std::make_shared<std::vector<std::shared_ptr<ZOPBanner>>>();
    const char* titles[] = {"邻家美食", "服务到家", "水果生鲜", "社区快递", "洗衣", "家政", "维修", "便利店"};
    for (std::size_t i = 0; i < count; ++i) {
        auto banner = std::make_shared<ZOPBanner>();
        banner->id = static_cast<std::int64_t>(i + 1);
        banner->title = titles[i % 8];
        banner->url = i == withoutUrl ? "" : "quilvane://food?group_id=" + std::to_string(i);
        list->push_back(banner);
    }
    return list;
}

class BannerTaps : public ZOPHomeBaseCellDelegate {
  public:
    // Keeps the banners in the order of the taps, so a test can check both how many arrived and
    // which object it was.
    void bannerViewTap(const std::shared_ptr<ZOPBanner>& banner) override { tapped.push_back(banner); }
    std::vector<std::shared_ptr<ZOPBanner>> tapped;
};

// The parts of the home answer that only screens implement; the rows must not need them.
class NothingImplemented : public ZOPHomeBaseCellDelegate {};

// Covers the counts around each limit: four entries fill a row, eight fill a page, and the ninth
// opens a second page. The dots appear with it and add 10 to the row, 190 over a pager of 180. An
// empty list still takes one row and one page.
TEST(ZOPHomeNavigationCellTest, GridLaysOutPagesOfEightInRowsOfFour) {
    struct Case {
        std::size_t count;
        double rowHeight;
        double pagerHeight;
        std::int64_t pages;
        bool dots;
    };
    const Case cases[] = {{0, 90, 90, 1, false},   {1, 90, 90, 1, false},   {4, 90, 90, 1, false},
                          {5, 180, 180, 1, false}, {8, 180, 180, 1, false}, {9, 190, 180, 2, true},
                          {17, 190, 180, 3, true}};
    const double width = ui::Screen::bounds().width();
    // Four columns share the width left between margins of 15 on both sides: (375 - 30) / 4 =
    // 86.25.
    const double column = (width - 30) / 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const auto list = entries(c.count);
        // The height comes from the model alone, before a cell exists, and must agree with what
        // the cell then lays out.
        EXPECT_DOUBLE_EQ(ZOPHomeNavigationCell::RQCellHeightWithModel(std::any(list)), c.rowHeight);
        ZOPHomeNavigationCell cell;
        cell.setData(list);
        EXPECT_DOUBLE_EQ(cell.scrollView().frame().height(), c.pagerHeight);
        // The content is as wide as all the pages together: 17 entries make 3 pages, so 1125 on a
        // screen 375 wide.
        EXPECT_EQ(cell.scrollView().contentSize(),
                  ui::Size(static_cast<double>(c.pages) * width, cell.scrollView().frame().height()));
        EXPECT_EQ(cell.pageControl().isHidden(), !c.dots);
        if (c.dots) EXPECT_EQ(cell.pageControl().numberOfPages(), c.pages);
        // The line closes the row: directly under the pager, or 10 lower when the dots lie
        // between, which is again the row height of 190.
        EXPECT_DOUBLE_EQ(cell.line().frame().maxY(), cell.scrollView().frame().maxY() + (c.dots ? 10 : 0));
        ASSERT_EQ(cell.CategoryViewsArray().size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            const auto& view = *cell.CategoryViewsArray()[i];
            const double page = static_cast<double>(i / 8);
            // For entry 13 on a screen 375 wide: page 1, column 13 % 4 = 1, row (13 % 8) / 4 = 1.
            // That gives x = 86.25 + 15 + 375 = 476.25 and y = 85.
            const double expectedX = static_cast<double>(i % 4) * column + 15 + page * width;
            const double expectedY = static_cast<double>((i % 8) / 4) * 85;
            EXPECT_EQ(view.frame(), ui::Rect(expectedX, expectedY, column, 85)) << i;
            EXPECT_EQ(view.tag(), static_cast<std::int64_t>(i));
            EXPECT_EQ(view.homeNav(), (*list)[i]);
        }
    }
}

TEST(ZOPHomeNavigationCellTest, DotsFollowTheOffsetAtOneFullWidth) {
    ZOPHomeNavigationCell cell;
    cell.setData(entries(17));
    const double width = cell.scrollView().bounds().width();
    // One point short of a full page still counts as page 0. The page is rounded down, so the dot
    // does not change halfway through a swipe.
    cell.scrollView().setContentOffset(ui::Point(width - 1, 0));
    EXPECT_EQ(cell.pageControl().currentPage(), 0);
    cell.scrollView().setContentOffset(ui::Point(width, 0));
    EXPECT_EQ(cell.pageControl().currentPage(), 1);
    cell.scrollView().setContentOffset(ui::Point(2 * width, 0));
    EXPECT_EQ(cell.pageControl().currentPage(), 2);
}

TEST(ZOPHomeNavigationCellTest, TheSameListKeepsItsEntriesAnEqualNewOneRebuilds) {
    ZOPHomeNavigationCell cell;
    const auto list = entries(6);
    cell.setData(list);
    // Holding the old view keeps it alive after the rebuild, so its superview can be checked and
    // its address cannot be reused by a new view.
    const auto first = cell.CategoryViewsArray().front();
    cell.setData(list);
    EXPECT_EQ(cell.CategoryViewsArray().front(), first);
    EXPECT_EQ(cell.CategoryViewsArray().size(), 6u);
    // The copy holds the very same banners, so only the identity of the list differs. That alone
    // causes a rebuild: the contents are not compared.
    const auto equal = std::make_shared<std::vector<std::shared_ptr<ZOPBanner>>>(*list);
    cell.setData(ZOPBannerList(equal));
    EXPECT_NE(cell.CategoryViewsArray().front(), first);
    // The old entries must leave the grid, or they would lie under the new ones.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(cell.CategoryViewsArray().size(), 6u);
}

TEST(ZOPHomeNavigationCellTest, EntryWithoutLinkIsComingSoonAndIgnoresTaps) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto cell = std::make_shared<ZOPHomeNavigationCell>();
    cell->setFrame(ui::Rect(0, 64, ui::Screen::bounds().width(), 190));
    window.addSubview(cell);
    BannerTaps screen;
    cell->setDelegate(&screen);  // before the entries exist: they take it when made
    // Five entries, with the one at index 1 lacking a link; index 4 is the first entry of the
    // second row.
    cell->setData(entries(5, 1));
    window.layoutIfNeeded();
    const auto& views = cell->CategoryViewsArray();
    EXPECT_TRUE(views[0]->expectImage().isHidden());
    EXPECT_FALSE(views[1]->expectImage().isHidden());
    EXPECT_EQ(views[1]->expectImage().image().size(), ui::Image::named("icon_expect").size());
    // The tap itself succeeds because it lands on the view; what must not happen is the report to
    // the delegate.
    EXPECT_TRUE(host::TestDriver::tap(*views[1]));
    EXPECT_TRUE(screen.tapped.empty());
    EXPECT_TRUE(host::TestDriver::tap(*views[4]));
    ASSERT_EQ(screen.tapped.size(), 1u);
    EXPECT_EQ(screen.tapped[0], views[4]->homeNav());

    // A delegate set later reaches the entries already made; one without the operation drops the tap.
    NothingImplemented other;
    cell->setDelegate(&other);
    // The cell hands its delegate on to views that already exist, so replacing it needs no new
    // setData.
    EXPECT_EQ(views[0]->delegate(), &other);
    EXPECT_TRUE(host::TestDriver::tap(*views[0]));
    // Still the one tap from before: the earlier delegate hears nothing once it has been replaced.
    EXPECT_EQ(screen.tapped.size(), 1u);
}

TEST(ZOPHomeCategoryCellTest, StripAndBannerScaleWithTheScreen) {
    struct Case {
        double width, stripHeight, tileWidth, tileHeight, bannerHeight;
    };
    // At 375 the strip is 100 high with tiles of 150 by 80. At 320 the heights shrink by 320 / 375
    // and are rounded up: 85.33 becomes 86 and 68.27 becomes 69. The banner picture is half as
    // high as it is wide, and the row adds 30: 300 / 2 + 30 = 180 and, unrounded, 355 / 2 + 30 =
    // 207.5.
    for (const Case c : {Case{320, 86, 128, 69, 180}, Case{375, 100, 150, 80, 207.5}}) {
        SCOPED_TRACE(c.width);
        ScreenWidth phone(c.width);
        EXPECT_DOUBLE_EQ(ZOPHomeCategoryCell::RQCellHeightWithModel({}), c.stripHeight);
        EXPECT_EQ(ZOPHomeCategoryCell::itemSize(), ui::Size(c.tileWidth, c.tileHeight));
        ZOPHomeCategoryCell strip;
        // The strip has its height without a setFrame or data, so it takes the screen's width into
        // account when it is made.
        EXPECT_DOUBLE_EQ(strip.collectionView().frame().height(), c.stripHeight);
        EXPECT_DOUBLE_EQ(ZOPHomeBannerCell::RQCellHeightWithModel({}), c.bannerHeight);
        ZOPHomeBannerCell banner;
        EXPECT_EQ(banner.imageV().frame(), ui::Rect(10, 10, c.width - 20, (c.width - 20) / 2));
    }
}

TEST(ZOPHomeCategoryCellTest, TileTapIsABannerTap) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto cell = std::make_shared<ZOPHomeCategoryCell>();
    cell->setFrame(ui::Rect(0, 64, ui::Screen::bounds().width(), 100));
    window.addSubview(cell);
    const auto list = entries(4);
    cell->setData(list);
    BannerTaps screen;
    cell->setDelegate(&screen);
    // The tiles are only there to be found after the layout and a turn of the run loop.
    window.layoutIfNeeded();
    core::RunLoop::main().runUntilIdle(1);
    auto tiles = host::TestDriver::findAll<ZOPHomeCategoryCollectionCell>(*cell);
    // Not all four need to be found, as tiles beyond the right edge may not exist yet; the test
    // only uses the second.
    ASSERT_GE(tiles.size(), 2u);
    ZOPHomeCategoryCollectionCell* second = nullptr;
    for (auto* tile : tiles) {
        // Matched by the banner object, because the order in which findAll returns the tiles need
        // not be that of the list.
        if (tile->banner() == (*list)[1]) second = tile;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(host::TestDriver::tap(*second));
    ASSERT_EQ(screen.tapped.size(), 1u);
    EXPECT_EQ(screen.tapped[0], (*list)[1]);
}

TEST(ZOPHomeNineNineSectionViewTest, TitleIsAPictureOrATextAndTheFlagTakesTheColour) {
    struct Case {
        const char* title;
        const char* color;
        bool picture;
        double pictureWidth;
        ui::Color flag;
    };
    // A link as title is shown as a picture 40 high. Its width follows a size in the name: 200x80
    // gives 200 * 40 / 80 = 100; without one it is 80. Any other title is text, even an empty one.
    // The colour is read as hex, so #00A0E9 is 0, 160, 233, and an empty colour falls back to 254,
    // 32, 61.
    const Case cases[] = {
        {"http://img.example/block_200x80.png", "#00A0E9", true, 100, ui::Color::rgb255(0, 160, 233)},
        {"http://img.example/block.png", "", true, 80, ui::Color::rgb255(254, 32, 61)},
        {"社区特惠", "", false, 0, ui::Color::rgb255(254, 32, 61)},
        {"", "#00A0E9", false, 0, ui::Color::rgb255(0, 160, 233)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto block = std::make_shared<ZOPPrefectrue>();
        block->title = c.title;
        block->subTitle = "每天 10 点上新";
        block->color = c.color;
        auto shared = std::make_shared<ZOPHomeNineNineSectionView>();
        auto& header = *shared;
        header.setData(block);
        EXPECT_EQ(header.titleL().isHidden(), c.picture);
        EXPECT_EQ(header.imageView().isHidden(), !c.picture);
        // The cast gives both branches the common type ui::View, so the check of the subtitle's
        // position below serves picture and text alike.
        const ui::View& titleView = c.picture ? static_cast<ui::View&>(header.imageView()) : header.titleL();
        if (c.picture) {
            EXPECT_DOUBLE_EQ(header.imageView().frame().width(), c.pictureWidth);
            EXPECT_DOUBLE_EQ(header.imageView().frame().height(), 40);
        } else {
            EXPECT_EQ(header.titleL().text(), c.title);
            // The label has no width exactly when the title is empty.
            EXPECT_EQ(header.titleL().frame().width() == 0, std::string(c.title).empty());
        }
        // The subtitle starts 10 to the right of whichever title is shown, rounded up to a whole
        // point: a title ending at 112.4 puts it at 123.
        EXPECT_DOUBLE_EQ(header.subTitleL().frame().minX(), std::ceil(titleView.frame().maxX() + 10));
        EXPECT_GT(header.subTitleL().frame().width(), 0);
        EXPECT_EQ(header.flagV().backgroundColor(), c.flag);
        EXPECT_TRUE(header.line().isHidden());
    }
}

TEST(ZOPHomeRowsTest, RowsComeFromTheirDescriptions) {
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    // The description pairs the cell class with its data. Height and cell both come from it, so a
    // table needs to know neither the class nor the list, and the returned cell is already filled.
    auto row = ZOPCellModel::of<ZOPHomeNavigationCell>(entries(9));
    EXPECT_DOUBLE_EQ(row.cellHeight(), 190);
    auto cell = std::dynamic_pointer_cast<ZOPHomeNavigationCell>(row.cellWithTableView(table));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->CategoryViewsArray().size(), 9u);
}

// --- Screenshots ---

void shoot(ui::View& view, const std::string& name) {
    // The layout comes first and the run loop after it, so that work started by the layout is done
    // before the picture is taken.
    view.layoutIfNeeded();
    core::RunLoop::main().runUntilIdle(2);
    EXPECT_TRUE(host::Screenshot::writeShot(view, name));
}

TEST(Shots, HomeRows) {
    for (const double width : {320.0, 375.0}) {
        ScreenWidth phone(width);
        // The narrow width gets its own suffix, so its pictures do not overwrite those of the wide
        // one.
        const std::string suffix = width < 375 ? "_320" : "";
        // One case for each shape of the grid: a single row, a full page, and two pages with dots.
        for (const auto& [name, count] :
             {std::pair{"four", 4}, std::pair{"eight", 8}, std::pair{"pages", 12}}) {
            auto cell = std::make_shared<ZOPHomeNavigationCell>();
            auto& grid = *cell;
            // The entry at index 2 has no link, so each picture also shows one that is still to
            // come.
            const auto list = entries(static_cast<std::size_t>(count), 2);
            // Uses the height a table would give the row, so the picture has the proportions of
            // the real page.
            grid.setFrame(ui::Rect(0, 0, width, ZOPHomeNavigationCell::RQCellHeightWithModel(list)));
            grid.setData(list);
            shoot(grid, std::string("home_navigation_") + name + suffix);
        }
        auto stripCell = std::make_shared<ZOPHomeCategoryCell>();
        auto& strip = *stripCell;
        strip.setFrame(ui::Rect(0, 0, width, ZOPHomeCategoryCell::RQCellHeightWithModel({})));
        strip.setData(entries(5));
        shoot(strip, "home_category_strip" + suffix);
        auto bannerCell = std::make_shared<ZOPHomeBannerCell>();
        auto& banner = *bannerCell;
        banner.setFrame(ui::Rect(0, 0, width, ZOPHomeBannerCell::RQCellHeightWithModel({})));
        // A banner without content, so the picture shows the row's layout before any image is
        // there.
        banner.setData(std::make_shared<ZOPBanner>());
        shoot(banner, "home_banner_row" + suffix);
        for (const auto& [name, title, color] :
             {std::tuple{"text", "社区特惠", "#00A0E9"},
              std::tuple{"picture", "http://127.0.0.1:9/b_200x80.png", ""}}) {
            auto header = std::make_shared<ZOPHomeNineNineSectionView>();
            auto block = std::make_shared<ZOPPrefectrue>();
            block->title = title;
            block->subTitle = "每天 10 点上新";
            block->color = color;
            header->setData(block);
            shoot(*header, std::string("home_block_header_") + name + suffix);
        }
    }
}

}  // namespace
