/*
 * Checks the shop row: its height and tiles for a given shop, the fold button, the reuse of tiles,
 * the tags and prices on a tile, the address line and the taps passed to the delegate. Small
 * builders make goods and shops with fixed texts and prices, and the fixture puts one row into a
 * bare window with a recording delegate. Most checks give the row a shop through setPartner and
 * then read the resulting views. The same row often takes several shops in turn, so leftovers from
 * an earlier shop would show up as failures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Home/ZOPPartnerCell.h"
#include "app/Home/ZOPTeamView.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The defaults give goods without a limit or stock tag that are delivered to the home. Prices are
// set as raw strings with trailing zeros, so that the formatting on the tile can be checked.
std::shared_ptr<ZOPTeam> item(std::int64_t id, std::int64_t tag = 0, std::int64_t lowStock = 0,
                              const std::string& tohome = "Y") {
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->title = "豆浆油条套餐 " + std::to_string(id);
    team->rawTeam_price = "6.50";
    team->rawMarket_price = "9.00";
    team->tag = tag;
    team->display_number = lowStock;
    team->tohome = tohome;
    return team;
}

// Goods get the ids 1 to items in order, so a tile's id tells its position in the shop. Despite
// its name, fold set to true means that the row is opened and shows all goods; false limits it to
// two.
std::shared_ptr<ZOPPartner> shop(std::size_t items, bool fold = false) {
    auto partner = std::make_shared<ZOPPartner>();
    partner->id = 400 + static_cast<std::int64_t>(items);
    partner->title = "豆浆油条坊";
    partner->address = "西湖区古墩路66号";
    partner->lati = 30.29012;
    partner->longi = 120.11833;
    partner->fold = fold;
    for (std::size_t i = 0; i < items; ++i) partner->teams.push_back(item(static_cast<std::int64_t>(i + 1)));
    return partner;
}

// Keeps what the row reports: the address of the row for the fold button, compared for identity,
// and the id of the goods for a tile tap.
class Recorder : public ZOPPartnerCellDelegate {
  public:
    void partnerCellMoreTeamButtonTap(ZOPPartnerCell& cell) override { folds.push_back(&cell); }
    void partnerCellTeamViewTap(const std::shared_ptr<ZOPTeam>& team) override { taps.push_back(team->id); }
    std::vector<ZOPPartnerCell*> folds;
    std::vector<std::int64_t> taps;
};

class ZOPPartnerCellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The row is created here and not with the members, because cell is declared ahead of
        // resident and stage and both must exist first.
        cell = std::make_shared<ZOPPartnerCell>(ui::TableViewCell::Style::Default, "row");
        // The height of 600 leaves room for the tallest shop used with this row, four opened
        // goods: 32 + 4 * 115 + 12 = 504.
        cell->setFrame(ui::Rect(0, 0, ui::Screen::bounds().width(), 600));
        cell->setDelegate(&recorder);
        stage.window().addSubview(cell);
    }
    // The tiles in the card, top to bottom.
    std::vector<ZOPTeamView*> tilesShown() const {
        // Asks the view tree and not teamViews(), so the result reflects what is really in the
        // card and not just the row's own list.
        return host::TestDriver::findAll<ZOPTeamView>(cell->content());
    }
    bool moreShown() { return !cell->moreButton().isHidden(); }

    std::shared_ptr<ZOPPartnerCell> cell;
    Recorder recorder;
    qvtest::Resident resident;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(ZOPPartnerCellTest, HeightsTilesAndTheFoldButtonFollowTheShop) {
    struct Case {
        std::size_t items;
        bool fold;
        double height;
        std::size_t tiles;
        const char* more;  // the fold button's title, or none
    };
    // A height is 32 for the head, 115 for each visible tile and 12 below, plus 32 when the fold
    // button shows. Two goods give 32 + 230 + 12 = 274, three folded 274 + 32 = 306, three opened
    // 32 + 345 + 12 = 389. Five folded goods also give 306, and the button counts the 3 that are
    // hidden.
    const Case cases[] = {
        {0, false, 44, 0, nullptr},
        {2, false, 274, 2, nullptr},
        {3, false, 306, 2, "查看该店其他1个商品"},
        {3, true, 389, 3, nullptr},
        {5, false, 306, 2, "查看该店其他3个商品"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + (c.fold ? " unfolded" : " folded"));
        auto partner = shop(c.items, c.fold);
        EXPECT_DOUBLE_EQ(ZOPPartnerCell::RQCellHeightWithModel(*partner), c.height);
        cell->setPartner(partner);
        // The static height is computed without a row, so it is compared with the card that
        // setPartner lays out; if the two drift apart, the table reserves the wrong space.
        EXPECT_DOUBLE_EQ(cell->content().frame().maxY(), c.height);
        // Asserted, not just expected, because the loop below indexes teamViews() up to this
        // count.
        ASSERT_EQ(tilesShown().size(), c.tiles);
        for (std::size_t i = 0; i < c.tiles; ++i) {
            EXPECT_DOUBLE_EQ(cell->teamViews()[i]->frame().minY(), 32 + 115 * static_cast<double>(i));
            EXPECT_EQ(cell->teamViews()[i]->team(), partner->teams[i]);
        }
        EXPECT_EQ(moreShown(), c.more != nullptr);
        if (c.more == nullptr) continue;
        auto& more = cell->moreButton();
        EXPECT_EQ(more.currentTitle(), c.more);
        // The button starts where a third tile would, at 262.
        EXPECT_DOUBLE_EQ(more.frame().minY(), 32 + 2 * 115);
        // The arrow stands right of the title: its insets are the title's width.
        const double titleWidth = more.titleLabel().font().sizeOfText(c.more).width;
        // Equal and opposite values on the two sides move the title and the arrow without changing
        // their size.
        EXPECT_EQ(more.titleEdgeInsets(), ui::EdgeInsets(0, -20, 0, 20));
        EXPECT_EQ(more.imageEdgeInsets(), ui::EdgeInsets(0, titleWidth, 0, -titleWidth));
        EXPECT_TRUE(host::TestDriver::tap(more));
        ASSERT_EQ(recorder.folds.size(), 1u);
        EXPECT_EQ(recorder.folds[0], cell.get());
        // Emptied so that the next case with a button again expects exactly one entry.
        recorder.folds.clear();
    }
}

TEST_F(ZOPPartnerCellTest, AReusedRowShowsOnlyTheNewShopAndKeepsItsOwnPool) {
    // The shop has to be opened, since a folded one would build two tiles and not four.
    cell->setPartner(shop(4, true));
    ASSERT_EQ(tilesShown().size(), 4u);
    std::vector<const ZOPTeamView*> built;
    for (const auto& tile : cell->teamViews()) built.push_back(tile.get());
    cell->setPartner(shop(1));
    ASSERT_EQ(tilesShown().size(), 1u);
    EXPECT_EQ(tilesShown()[0]->team()->id, 1);
    // Going from four goods to one moves three tiles into the pool instead of dropping them.
    EXPECT_EQ(cell->resuseTeamViews().size(), 3u);
    cell->setPartner(shop(3, true));
    // No tile is built beyond the largest shop shown: all come from the row's own pool.
    EXPECT_EQ(tilesShown().size(), 3u);
    // Three tiles are in use, two of them taken back from the pool, which leaves one there: 3 + 1
    // = 4.
    EXPECT_EQ(cell->teamViews().size() + cell->resuseTeamViews().size(), 4u);
    for (const auto& tile : cell->teamViews()) {
        EXPECT_NE(std::find(built.begin(), built.end(), tile.get()), built.end());
    }
    // Another row builds tiles of its own.
    ZOPPartnerCell other(ui::TableViewCell::Style::Default, "row");
    // The first row still holds its four tiles, so their addresses cannot be given to new ones and
    // comparing pointers is meaningful.
    other.setPartner(shop(2));
    for (const auto& tile : other.teamViews()) {
        EXPECT_EQ(std::find(built.begin(), built.end(), tile.get()), built.end());
    }
}

TEST_F(ZOPPartnerCellTest, TilesTagTheLimitTheStockAndTheDeliveryMode) {
    ZOPTeamView tile(ui::Rect(0, 0, ui::Screen::bounds().width(), 115));
    struct Case {
        std::int64_t tag, lowStock;
        const char* tohome;
        bool limit, stock;
        const char* mode;
    };
    // Both 1 and 2 as tag show the limit tag, while 0 hides it. A stock number of 5 shows the
    // stock tag and 0 hides it; the delivery tag is there in either mode, with "Y" or "N" choosing
    // its text.
    const Case cases[] = {
        {0, 0, "Y", false, false, "配送到家"}, {0, 0, "N", false, false, "到店消费"},
        {2, 0, "Y", true, false, "配送到家"},  {0, 5, "N", false, true, "到店消费"},
        {1, 5, "Y", true, true, "配送到家"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + "/" + std::to_string(c.lowStock) + "/" + c.tohome);
        tile.setTeam(item(1, c.tag, c.lowStock, c.tohome));
        EXPECT_EQ(tile.tile().limitTag().isHidden(), !c.limit);
        EXPECT_EQ(tile.tile().stockTag().isHidden(), !c.stock);
        EXPECT_FALSE(tile.tile().serveTag().isHidden());
        EXPECT_EQ(tile.tile().serveTag().text(), c.mode);
        // Left to right from the title's left edge, 5 points apart.
        double x = left(tile.tile().title());
        if (c.limit) {
            EXPECT_DOUBLE_EQ(left(tile.tile().limitTag()), x);
            x = right(tile.tile().limitTag()) + 5;
        }
        if (c.stock) {
            EXPECT_DOUBLE_EQ(left(tile.tile().stockTag()), x);
            x = right(tile.tile().stockTag()) + 5;
        }
        EXPECT_DOUBLE_EQ(left(tile.tile().serveTag()), x);
    }
    // The tile still holds the goods of the last case, priced "6.50" and "9.00". Both lose their
    // trailing zeros, and the current price has a space after the sign where the struck one has
    // none.
    ASSERT_TRUE(tile.tile().price().attributedText());
    EXPECT_EQ(tile.tile().price().attributedText()->string(), "¥ 6.5");
    EXPECT_EQ(tile.tile().struckPrice().text(), "¥9");
    EXPECT_DOUBLE_EQ(left(tile.tile().struckPrice()), right(tile.tile().price()) + 5);
    EXPECT_DOUBLE_EQ(bottom(tile.tile().struckPrice()), bottom(tile.tile().price()) - 1);
    // A reused tile measures a longer price afresh.
    const double narrow = width(tile.tile().price());
    const double narrowOld = width(tile.tile().struckPrice());
    auto dearer = item(2);
    dearer->rawTeam_price = "1288.50";
    dearer->rawMarket_price = "1999.00";
    tile.setTeam(dearer);
    EXPECT_GT(width(tile.tile().price()), narrow);
    EXPECT_GT(width(tile.tile().struckPrice()), narrowOld);
}

TEST_F(ZOPPartnerCellTest, TheAddressCarriesTheDistanceOnlyWithAFix) {
    cell->setPartner(shop(1));
    EXPECT_EQ(cell->partnerAddress().text(), "西湖区古墩路66号");
    // Labels sit on whole points.
    EXPECT_NEAR(left(cell->partnerAddress()), right(cell->partnerTitle()), 0.5);
    EXPECT_NEAR(right(cell->partnerAddress()), ui::Screen::bounds().width() - 10, 1);
    // The fix is set after the plain address has been checked, and the shop is then set again so
    // that the text is read from a fresh fill.
    DCLocationManager::sharedLocationManager().setLocation(services::Coordinate{30.28512, 120.12344});
    cell->setPartner(shop(1));
    const std::string text = cell->partnerAddress().text();
    // rfind with position 0 matches at the very start or not at all, so this tests for a prefix.
    // The distance between the brackets is not compared with a value.
    EXPECT_EQ(text.rfind("西湖区古墩路66号(", 0), 0u) << text;
    EXPECT_EQ(text.back(), ')');
}

TEST_F(ZOPPartnerCellTest, ATileTapReachesTheDelegateOnlyWhenItEnds) {
    cell->setPartner(shop(2));
    // Lays the tiles out first, so that the tap meets them at their final positions.
    stage.window().layoutIfNeeded();
    EXPECT_TRUE(host::TestDriver::tap(*cell->teamViews()[1]));
    EXPECT_EQ(recorder.taps, std::vector<std::int64_t>{2});
    // A delegate that does not take the taps hears nothing, and the row does not fail.
    ZOPPartnerCellDelegate silent;
    cell->setDelegate(&silent);
    EXPECT_TRUE(host::TestDriver::tap(*cell->teamViews()[0]));
    EXPECT_EQ(recorder.taps.size(), 1u);
}

TEST(Shots, ToHomeShopRows) {
    const double w = ui::Screen::bounds().width();
    auto page = std::make_shared<ui::View>(ui::Rect(0, 0, w, 650));
    page->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    // Three folded goods give two tiles and the fold button. The changes below put the limit tag
    // on the first tile, and the stock and in-shop tags on the second.
    auto folded = shop(3);
    folded->teams[0]->tag = 1;
    folded->teams[1]->display_number = 3;
    folded->teams[1]->tohome = "N";
    double y = 0;
    for (const auto& partner : {shop(1), folded}) {
        auto row = std::make_shared<ZOPPartnerCell>(ui::TableViewCell::Style::Default, "row");
        // Rows are stacked by their computed heights: the first takes 32 + 115 + 12 = 159, the
        // second starts there and takes 306, and the total of 465 fits the 650 point page.
        row->setFrame(ui::Rect(0, y, w, ZOPPartnerCell::RQCellHeightWithModel(*partner)));
        row->setPartner(partner);
        page->addSubview(row);
        y += row->frame().height();
    }
    page->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*page, "tohome_shop_rows"));
}

}  // namespace
