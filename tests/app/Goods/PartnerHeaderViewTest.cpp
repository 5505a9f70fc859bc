// The shop header view and the goods grid cell: heights and boxes by delivery mode, the to-home texts, the
// call sheet, the location taps, the tags' row; and their screenshot, a header of each height over a grid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPPartnerHeaderView.h"
#include "app/Goods/ZOPPartnerTeamCell.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Application.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;
using Json = nlohmann::json;

// Checks the shop header and the goods grid cell by building shops and items from JSON, showing
// them and reading back frames, texts and calls. Header tests go through the fixture, which sizes
// the view by the height its class reports and puts it on the stage; cell tests build the cell
// directly. The application object and the screen size are shared by the whole process, so the
// fixture puts them back after each test. The screenshot helper at the end works under another
// fixture and therefore brings its own state and stage.
constexpr std::int64_t kHour = 3600;

// A shop with the fields of `extra` laid over it; its hours as moments whose Beijing clock reads 08:30 and
// 21:00.
std::shared_ptr<ZOPPartner> shopWith(const Json& extra) {
    // The sale times are seconds: 30 * 60 is 00:30 UTC, which is 08:30 in Beijing, and 13 hours is
    // 13:00 UTC, which is 21:00 there. The shijian text deliberately differs at its start, 08:00,
    // so a test can tell the two sources apart.
    Json shop = {{"id", 2},
                 {"title", "巷口面馆"},
                 {"address", "西湖区文二西路"},
                 {"shijian", "08:00-21:00"},
                 {"mobile", "0571-88001234"},
                 {"delivery_fee", "5.00"},
                 {"delivery_end_money", "39.50"},
                 {"sale_time_begin", 30 * 60},
                 {"sale_time_end", 13 * kHour},
                 {"lati", 30.28602},
                 {"longi", 120.12501}};
    // Keys in the extra fields replace the defaults or are added, and the rest stay. As tohome is
    // not among the defaults, a caller that leaves it out gets a shop without that key.
    shop.update(extra);
    return ZOPPartner::sharedFromJSON(shop);
}

class Recorder : public ZOPPartnerHeadDelegate {
  public:
    void partnerLocation(ZOPPartnerHeaderView& header) override { asked.push_back(&header); }
    // Bare pointers, used just to compare which header asked; they do not keep a header alive.
    std::vector<ZOPPartnerHeaderView*> asked;
};

class PartnerHeaderViewTest : public ::testing::Test {
  protected:
    PartnerHeaderViewTest() {
        core::Application::shared().resetForTesting();
        // Registered after the reset, so it is added to a clean state; it accepts a tel URL
        // without dialling anything.
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    }
    // Runs even when a test stops at a failed assertion, so a screen size set for one test cannot
    // leak into the next. The body also runs before the stage and state members are destroyed.
    ~PartnerHeaderViewTest() override {
        core::Application::shared().resetForTesting();
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // A header on screen, filled with the shop.
    std::shared_ptr<ZOPPartnerHeaderView> header(const std::shared_ptr<ZOPPartner>& shop) {
        const double w = ui::Screen::bounds().width();
        auto view = std::make_shared<ZOPPartnerHeaderView>(
            ui::Rect(0, 0, w, ZOPPartnerHeaderView::RQCellHeightWithModel(shop)));
        view->setPartner(shop);
        stage.top()->view()->addSubview(view);
        stage.settle(0.1);
        return view;
    }

    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(PartnerHeaderViewTest, AShopServingOnlyAtTheShopHasNoToHomeBox) {
    struct Case {
        std::optional<std::string> tohome;
        double height, heading;
        bool box;
    };
    // The to-home box accounts for the whole difference: 337 - 225 = 112, and the heading moves by
    // the same amount, from 199 to 311. Of these shops just the one marked "N" loses the box; an
    // absent value is treated like "Y".
    for (const auto& c : {Case{"N", 225, 199, false}, Case{"Y", 337, 311, true}, Case{"", 337, 311, true},
                          Case{std::nullopt, 337, 311, true}}) {
        SCOPED_TRACE(c.tohome.value_or("absent"));
        // An absent value has to be a missing key, not a null one, hence the empty object.
        const auto shop = shopWith(c.tohome ? Json{{"tohome", *c.tohome}} : Json::object());
        EXPECT_EQ(ZOPPartnerHeaderView::RQCellHeightWithModel(shop), c.height);
        auto view = header(shop);
        EXPECT_EQ(top(view->shopInfoView()), 57);
        EXPECT_EQ(top(view->titleL()), c.heading);
        // The heading closes the header with 12 to spare below it, at either height.
        EXPECT_EQ(bottom(view->titleL()) + 12, c.height);
        EXPECT_EQ(view->hasTohomeInfoView(), c.box);
        if (c.box) EXPECT_EQ(top(view->tohomeInfoView()), 199);
        // Takes this header off the stage before the next case adds its own at the same place.
        view->removeFromSuperview();
    }
    // Without a shop the height is that of the taller header, the one with the to-home box.
    EXPECT_EQ(ZOPPartnerHeaderView::RQCellHeightWithModel(std::shared_ptr<ZOPPartner>()), 337);
}

TEST_F(PartnerHeaderViewTest, TextsOfTheShopAndItsToHomeService) {
    auto view = header(shopWith({{"tohome", "Y"}}));
    EXPECT_EQ(view->nameLabel().text(), "巷口面馆");
    EXPECT_EQ(view->addressLabel().text(), "店铺地址:西湖区文二西路");
    // Shows the shijian text as given, while the to-home time further down is worked out from the
    // sale times and so starts at 08:30.
    EXPECT_EQ(view->onTimeLabel().text(), "营业时间: 08:00-21:00");
    // Trailing zeros are dropped from the amounts: "5.00" reads 5 and "39.50" reads 39.5.
    EXPECT_EQ(view->tohomeFeeLabel().text(), "上门(配送)费用:￥5, 满￥39.5免费");
    EXPECT_EQ(view->tohomeTimeLabel().text(), "上门(配送)时间: 08:30-21:00");
    EXPECT_EQ(view->titleL().text(), "热销宝贝");
    // The same header shown again for a shop that serves only at the shop hides its box.
    view->setPartner(shopWith({{"tohome", "N"}}));
    // A reused header must undo its earlier layout: the box is hidden and the heading moves up
    // into its place, then both come back for the next shop.
    EXPECT_TRUE(view->tohomeInfoView().isHidden());
    EXPECT_EQ(top(view->titleL()), 199);
    view->setPartner(shopWith({{"tohome", "Y"}}));
    EXPECT_FALSE(view->tohomeInfoView().isHidden());
    EXPECT_EQ(top(view->titleL()), 311);
}

TEST_F(PartnerHeaderViewTest, TheBandOffersTheShopsNumberAndCallsOnlyItsDialCharacters) {
    struct Case {
        const char* mobile;
        bool sheet;
        std::vector<std::string> opened;
    };
    for (const auto& c : {Case{"0571-88001234", true, {"tel:057188001234"}}, Case{"", false, {}}}) {
        SCOPED_TRACE(c.mobile);
        // Opened URLs are compared as a whole list for each case, so the call made in the first
        // case must be cleared before the second. The handler is registered again after the reset.
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        // The service number is blanked as well, so that the mobile field alone decides what the
        // sheet offers.
        auto view = header(shopWith({{"mobile", c.mobile}, {"service_mobile", ""}}));
        EXPECT_TRUE(host::TestDriver::tap(view->infoButton()));
        stage.settle(0.5);
        auto sheets = ui::ActionSheet::visibleSheets();
        // Asserted rather than expected, because the first sheet is indexed right after it.
        ASSERT_EQ(sheets.size(), c.sheet ? 1u : 0u);
        if (c.sheet) {
            EXPECT_TRUE(sheets[0]->title().empty());
            // The button carries the number as written, with its dash; the opened URL keeps the
            // digits alone, so 0571-88001234 becomes tel:057188001234.
            EXPECT_TRUE(sheets[0]->pressButton(c.mobile));
            stage.settle(0.5);
        }
        EXPECT_EQ(core::Application::shared().openedURLs(), c.opened);
        view->removeFromSuperview();
    }
}

TEST_F(PartnerHeaderViewTest, TheDistanceAddressAndArrowAskTheDelegateForTheLocation) {
    auto view = header(shopWith({{"tohome", "N"}}));
    // Without a delegate the taps reach nobody.
    EXPECT_TRUE(host::TestDriver::tap(view->addressLabel()));
    auto recorder = std::make_shared<Recorder>();
    view->setDelegate(recorder);
    view->distanceLabel().setText("1.2公里");
    // Four views are tapped but three requests are expected: the opening hours label is the one
    // that must not ask for the location.
    for (ui::View* tapped : std::vector<ui::View*>{&view->distanceLabel(), &view->addressLabel(),
                                                   &view->arrowView(), &view->onTimeLabel()})
        host::TestDriver::tap(*tapped);
    stage.settle(0.1);
    EXPECT_EQ(recorder->asked, (std::vector<ZOPPartnerHeaderView*>{view.get(), view.get(), view.get()}));
    // A delegate gone is not asked.
    recorder.reset();
    // The test has let go of its recorder, so nothing is left to count with; the tap must simply
    // land and do no harm.
    EXPECT_TRUE(host::TestDriver::tap(view->addressLabel()));
}

TEST_F(PartnerHeaderViewTest, TheCellsTagsStandInARowFromTheTitle) {
    struct Case {
        double screen;
        std::int64_t tag, displayNumber;
        std::optional<std::string> tohome;
        bool limit, stock;
        const char* mode;
    };
    // A tag of 1 or 2 shows the limit tag and 0 hides it; the display number does the same for the
    // stock tag. An item given no tohome reads as served at the shop, the opposite of the header,
    // where an absent value still shows the to-home box.
    const Case cases[] = {
        {375, 1, 1, "Y", true, true, "配送到家"},           {320, 2, 1, "Y", true, true, "配送到家"},
        {375, 0, 0, "Y", false, false, "配送到家"},         {375, 0, 1, "N", false, true, "到店消费"},
        {375, 1, 0, std::nullopt, true, false, "到店消费"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen << " " << c.tag << c.displayNumber);
        // Set before the cell is built, because the gap between tags depends on the screen's
        // width: 5 on the 375 screen, 2 on the 320 one.
        ui::Screen::setSizeForTesting(ui::Size(c.screen, 667));
        // Two cells share the width left after 30 of margins: 172.5 each on a 375 screen, 145 on a
        // 320 one.
        const double w = (c.screen - 30) / 2;
        ZOPPartnerTeamCell cell(ui::Rect(0, 0, w, w + 110));
        Json fields = {{"tag", c.tag}, {"display_number", c.displayNumber}};
        if (c.tohome) fields["tohome"] = *c.tohome;
        cell.setTeam(goodstest::team(fields));
        const double gap = c.screen > 320 ? 5 : 2;
        EXPECT_EQ(cell.tile().limitTag().isHidden(), !c.limit);
        EXPECT_EQ(cell.tile().stockTag().isHidden(), !c.stock);
        EXPECT_EQ(cell.tile().serveTag().text(), c.mode);
        // Follows the row from left to right: x is where the next visible tag should start. A
        // hidden tag does not move it, so the tags close up and leave no hole.
        double x = left(cell.tile().title());
        if (c.limit) {
            EXPECT_EQ(left(cell.tile().limitTag()), x);
            x = right(cell.tile().limitTag()) + gap;
        }
        if (c.stock) {
            // Positions after the first are rounded up to whole points: a limit tag ending at 40.3
            // with a gap of 5 would put this one at 46.
            EXPECT_EQ(left(cell.tile().stockTag()), std::ceil(x));
            x = right(cell.tile().stockTag()) + gap;
        }
        EXPECT_EQ(left(cell.tile().serveTag()), std::ceil(x));
    }
}

TEST_F(PartnerHeaderViewTest, TheCellsPricesStandSideBySide) {
    ZOPPartnerTeamCell cell(ui::Rect(0, 0, 172, 282));
    cell.setTeam(goodstest::team({{"team_price", "12.50"}, {"market_price", "18.00"}}));
    // The selling price has a space after the sign and the struck market price has none; both lose
    // their trailing zeros.
    EXPECT_EQ(cell.tile().price().text(), "¥ 12.5");
    EXPECT_EQ(left(cell.tile().price()), left(cell.tile().title()));
    // The label is as wide as its measured text, rounded up so the last character is not cut,
    // which lets the struck price follow 5 after it.
    EXPECT_EQ(width(cell.tile().price()),
              std::ceil(ui::Font::named("HelveticaNeue", 20).widthOfText("¥ 12.5")));
    EXPECT_EQ(cell.tile().struckPrice().text(), "¥18");
    EXPECT_EQ(left(cell.tile().struckPrice()), std::ceil(right(cell.tile().price()) + 5));
    EXPECT_EQ(bottom(cell.tile().struckPrice()), bottom(cell.tile().price()));
}

// A header of the shop's height over two rows of goods cells, two across.
void shootShop(const std::shared_ptr<ZOPPartner>& shop, const std::string& name) {
    // Built anew for each call, so one shop's picture holds nothing of the other's; the state
    // comes before the stage, as in the fixture.
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
    const double w = ui::Screen::bounds().width();
    const double headerHeight = ZOPPartnerHeaderView::RQCellHeightWithModel(shop);
    const double cellWidth = (w - 30) / 2;
    const double cellHeight = cellWidth + 110;
    auto sheet = std::make_shared<ui::ScrollView>(stage.top()->view()->bounds());
    sheet->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto header = std::make_shared<ZOPPartnerHeaderView>(ui::Rect(0, 0, w, headerHeight));
    header->setPartner(shop);
    // Set by hand, since the shop's fields give a position but no distance text.
    header->distanceLabel().setText("350米");
    sheet->addSubview(header);
    struct Item {
        const char* title;
        const char* price;
        const char* market;
        std::int64_t tag, displayNumber;
        const char* tohome;
    };
    // The four items cover each combination of limit tag and stock tag once, so the picture shows
    // every spacing of the tag row.
    const Item items[] = {
        {"手擀牛肉面 大碗", "18.00", "22.00", 1, 1, "Y"},
        {"葱油拌面", "9.90", "12.00", 0, 0, "N"},
        {"招牌酸梅汤 一扎", "12.50", "15.00", 0, 1, "Y"},
        {"卤蛋 两只装", "4.00", "5.00", 1, 0, ""},
    };
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const auto& item = items[i];
        // Margins of 10 stand left, between and right: on a 375 screen the columns start at 10 and
        // 192.5, and the second ends at 365.
        const double x = i % 2 == 0 ? 10 : 20 + cellWidth;
        // Integer division gives the row, so items 0 and 1 share the first and 2 and 3 the second,
        // each row a cell height plus 10 below the last.
        const double y = headerHeight + static_cast<double>(i / 2) * (cellHeight + 10);
        auto cell = std::make_shared<ZOPPartnerTeamCell>(ui::Rect(x, y, cellWidth, cellHeight));
        cell->setTeam(goodstest::team({{"title", item.title},
                                       {"team_price", item.price},
                                       {"market_price", item.market},
                                       {"tag", item.tag},
                                       {"display_number", item.displayNumber},
                                       {"tohome", item.tohome},
                                       {"image0", ""}}));
        sheet->addSubview(cell);
    }
    stage.top()->view()->addSubview(sheet);
    stage.settle(0.5);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
}

TEST_F(Shots, GoodsShopHeaderAndGrid) {
    // The two shops differ only in tohome, giving one picture with the 337 header and one with the
    // 225 header, the grid moving up to match.
    shootShop(shopWith({{"tohome", "Y"}}), "goods_shop_header_to_home");
    shootShop(shopWith({{"tohome", "N"}}), "goods_shop_header_at_shop");
}

}  // namespace
