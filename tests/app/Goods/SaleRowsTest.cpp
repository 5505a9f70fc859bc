// The flash-sale item's rows: the name row with its price band and sale countdown, the delivery row and the
// banner row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPItemTitle.h"
#include "app/Goods/ZOPTeamCellDelegate.h"
#include "app/Goods/ZOPVuzDelivereCell.h"
#include "app/Goods/ZOPVuzFavorableCell.h"
#include "app/Goods/ZOPVuzProductNameCell.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/core/TimeZone.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/RowStage.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Team = std::shared_ptr<ZOPTeam>;
using goodstest::Shots;

// The device clock runs five hours behind the server's and in another zone: only the offset counts.
constexpr std::int64_t kServerAhead = 5 * 3600;

// Writes the parameter file first and then has the analytics service read it, as the new value
// counts only after updateOnlineConfig(). Without a value the file is an empty object, so the
// parameter is missing, which is not the same as being empty. The value is put between quotes
// unescaped and must be plain text such as digits.
void setRefundMinutes(const std::optional<std::string>& value) {
    const std::string file = core::DataFolder::file("sale-row-parameters.json");
    core::Settings::shared().setForTesting({{"analyticsParametersFile", file}});
    ASSERT_TRUE(core::AtomicFile::write(
        file, value ? R"({"vuz_refundable_time": ")" + *value + "\"}" : std::string("{}")));
    services::Analytics::shared().updateOnlineConfig();
}

// Counts how often a row reports the end of its countdown.
class Ends : public ZOPTeamCellDelegate {
  public:
    void finishTimer() override { ++finished; }
    int finished = 0;
};

class SaleRowsTest : public ::testing::Test {
  protected:
    // The zone and the offset both differ from the defaults, so a row that used local time or the
    // plain device clock would land in the wrong phase.
    void SetUp() override {
        core::TimeZone::setDeviceForTesting(core::TimeZone::named("America/New_York"));
        ZOPSettings::sharedInstance().setServerTime(kServerAhead);
        setRefundMinutes(std::nullopt);
    }
    // All of these are process-wide and would carry over into later tests. The screen size is
    // reset for every test, though only some of them change it.
    void TearDown() override {
        ZOPSettings::sharedInstance().setServerTime(0);
        core::TimeZone::setDeviceForTesting(std::nullopt);
        ui::Screen::setSizeForTesting(std::nullopt);
        setRefundMinutes(std::nullopt);
    }
    // Puts a row on the stage and fills it. std::any keeps the exact type it is given, so callers
    // have to pass the type the cell looks for, such as Team for a shared pointer to an item.
    template <class Cell>
    std::shared_ptr<Cell> filled(const std::any& data) {
        return goodstest::filledRow<Cell>(stage, data);
    }
    // Each call makes a new row. Tests about reuse call setData on the row they already have.
    std::shared_ptr<ZOPVuzProductNameCell> nameRow(const nlohmann::json& fields) {
        return filled<ZOPVuzProductNameCell>(Team(goodstest::team(fields)));
    }
    static std::string countdown(const ZOPVuzProductNameCell& cell) {
        return cell.timeLabel().textLabel().text();
    }

    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(SaleRowsTest, ThePhaseFollowsTheServersClock) {
    struct Case {
        nlohmann::json fields;  // begin / expire in seconds from the server's now
        const char* tip;
        const char* band;
        const char* text;
        bool counting;
    };
    // A sale begins at 0 seconds, not after it, and at an expire of 0 it is still open; -1 is
    // over. Open sales count in hours up to 86400 seconds. Beyond that the text is the number of
    // whole days plus one: 86401 gives 1 + 1 = 2, and 172800 gives 2 + 1 = 3, as does 172801.
    // Before the sale there are no days: 90000 seconds read 25:00:00.
    const std::vector<Case> cases = {
        {{{"begin", 90000}, {"expire", 200000}}, "离开始还有", "icon_vuz_title", "25:00:00", true},
        {{{"begin", 1}, {"expire", 200000}}, "离开始还有", "icon_vuz_title", "00:00:01", true},
        {{{"begin", 0}, {"expire", 86400}}, "距结束仅剩", "icon_titleBg", "24:00:00", true},
        {{{"begin", -10}, {"expire", 86401}}, "距结束仅剩", "icon_titleBg", "仅剩2天", false},
        {{{"begin", -10}, {"expire", 172800}}, "距结束仅剩", "icon_titleBg", "仅剩3天", false},
        {{{"begin", -10}, {"expire", 172801}}, "距结束仅剩", "icon_titleBg", "仅剩3天", false},
        {{{"begin", -10}, {"expire", 0}}, "距结束仅剩", "icon_titleBg", "00:00:00", true},
        {{{"begin", -10}, {"expire", -1}}, "来晚了", "icon_titleBg", "来晚了", false},
    };
    // One row through every phase, as a reused row goes.
    auto cell = nameRow(cases[0].fields);
    for (const auto& c : cases) {
        // The same cell takes every case, so a text, band or timer left over from the case before
        // would show.
        cell->setData(Team(goodstest::team(c.fields)));
        EXPECT_EQ(cell->tipLabel().text(), c.tip) << c.fields;
        // Only the time before the sale has its own band. The open and the finished sale share the
        // other.
        EXPECT_TRUE(cell->backImageView().image() == ui::Image::named(c.band)) << c.fields;
        EXPECT_EQ(countdown(*cell), c.text) << c.fields;
        EXPECT_EQ(cell->timerL().isCounting(), c.counting) << c.fields;
    }

    cell->setData(Team(goodstest::team(cases[0].fields)));
    stage.advance(1);
    EXPECT_EQ(countdown(*cell), "24:59:59");
    stage.advance(3599);
    // In all 3600 seconds have passed since 25:00:00. The hours go on above 24 instead of turning
    // into a day.
    EXPECT_EQ(countdown(*cell), "24:00:00");

    // Over: the countdown stands still with the text the row wrote.
    cell->setData(Team(goodstest::team({{"expire", -1}})));
    // A timer still running would write over the text within these five seconds.
    stage.advance(5);
    EXPECT_EQ(countdown(*cell), "来晚了");
}

TEST_F(SaleRowsTest, TheEndOfARunningCountdownAsksTheDelegateOnce) {
    auto delegate = std::make_shared<Ends>();
    auto cell = nameRow({{"begin", 3}, {"expire", 7200}});
    cell->setDelegate(delegate);
    // Half a second short of the start nothing may be reported yet. The next half second makes the
    // 3 full.
    stage.advance(2.5);
    EXPECT_EQ(delegate->finished, 0);
    stage.advance(0.5);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(countdown(*cell), "00:00:00");
    stage.advance(10);
    EXPECT_EQ(delegate->finished, 1) << "the ended countdown stands still";

    // At the sale's last second the countdown is set to zero: the end comes a second later, once.
    cell->setData(Team(goodstest::team({{"begin", -10}, {"expire", 0}})));
    // The countdown starts at zero, but its end comes with the first tick, one second on. After
    // half a second the count is therefore still 1, from the first sale.
    stage.advance(0.5);
    EXPECT_EQ(delegate->finished, 1);
    stage.advance(0.5);
    EXPECT_EQ(delegate->finished, 2);
    stage.advance(5);
    EXPECT_EQ(delegate->finished, 2);

    // Without a delegate (the group-buy page's rows) the end asks nobody.
    cell->setDelegate({});
    cell->setData(Team(goodstest::team({{"begin", 1}})));
    // Twice the second that was left, so the end has certainly passed. The count stays at the 2
    // reached above.
    stage.advance(2);
    EXPECT_EQ(delegate->finished, 2);
}

TEST_F(SaleRowsTest, ADestroyedRowsCountdownStops) {
    auto delegate = std::make_shared<Ends>();
    {
        auto cell = nameRow({{"begin", 2}});
        cell->setDelegate(delegate);
        // The view on the stage holds the row as well. Once it is taken off, the local pointer is
        // the last owner, so the row is destroyed at the end of this block with its two seconds
        // still running.
        cell->removeFromSuperview();
    }
    stage.advance(5);
    // A timer that outlived its row would have fired by now, and would have reached into a
    // destroyed cell.
    EXPECT_EQ(delegate->finished, 0);
}

TEST_F(SaleRowsTest, TheStockBadgeShowsOnceTheSaleHasBegun) {
    struct Case {
        nlohmann::json fields;
        std::optional<std::string> badge;
    };
    // The badge shows the limit, 100 in these goods, less now_number: 100 - 90 = 10. With 130 sold
    // the result would be -30 and is held at 0. It is missing before the start, and with
    // display_number 0 even though ten are left.
    const std::vector<Case> cases = {
        {{{"display_number", 1}, {"now_number", 90}}, "仅剩10份"},
        {{{"display_number", 1}, {"now_number", 130}}, "仅剩0份"},
        {{{"display_number", 1}, {"begin", 600}}, std::nullopt},
        {{{"display_number", 0}, {"now_number", 90}}, std::nullopt},
    };
    auto cell = nameRow(cases[0].fields);
    for (const auto& c : cases) {
        cell->setData(Team(goodstest::team(c.fields)));
        auto& badge = cell->restNumberLabel();
        auto& market = cell->productOldMoneyLabel();
        // Both the badge and the struck price are placed from the right edge of the sale price,
        // whose width changes with its text.
        const double priceRight = right(cell->productNowMoneyLabel());
        EXPECT_EQ(badge.isHidden(), !c.badge) << c.fields;
        // The struck price starts 14 points after the sale price, rounded up to a whole point,
        // with or without a badge.
        EXPECT_EQ(left(market), ceilToPoint(priceRight + 14)) << c.fields;
        if (c.badge) {
            EXPECT_EQ(badge.text(), *c.badge);
            // With a badge the struck price moves up to make room below it. The badge is 18 high
            // and ends at 44, so it starts at 26. Its width is that of the text plus 10.
            EXPECT_EQ(top(market), 6);
            EXPECT_EQ(bottom(badge), 44);
            EXPECT_EQ(left(badge), ceilToPoint(priceRight + 10));
            EXPECT_EQ(height(badge), 18);
            EXPECT_EQ(width(badge), ceilToPoint(badge.font().widthOfText(*c.badge) + 10));
        } else {
            // Without a badge the struck price is centred on the sale price. Rounding to whole
            // points may put it off by up to one.
            EXPECT_NEAR(centerY(market), centerY(cell->productNowMoneyLabel()), 1.0) << c.fields;
        }
    }
}

TEST_F(SaleRowsTest, ThePriceRunsAndTheirWidth) {
    // Zeros at the end of a price are dropped: 12.50 is shown as 12.5 and 20.00 as 20.
    auto cell = nameRow({{"team_price", "12.50"}, {"market_price", "20.00"}});
    EXPECT_EQ(cell->productNowMoneyLabel().text(), "¥ 12.5");
    EXPECT_EQ(cell->productOldMoneyLabel().text(), "¥20");
    const auto& plain = cell->productNowMoneyLabel().attributedText();
    ASSERT_TRUE(plain);
    // Taken before the next setData, which sizes the label anew for the text with a unit.
    const double plainWidth = width(cell->productNowMoneyLabel());
    // The label is as wide as its text needs, rounded up so that the last character is not cut,
    // with the screen's width as the limit.
    EXPECT_EQ(plainWidth, ceilToPoint(plain->boundingSize(ui::Screen::bounds().width(), 1).width));
    EXPECT_EQ(left(cell->productNowMoneyLabel()), 10);
    EXPECT_EQ(height(cell->productNowMoneyLabel()), 50);

    cell->setData(Team(goodstest::team({{"team_price", "12.50"}, {"perunit", ""}})));
    EXPECT_EQ(cell->productNowMoneyLabel().text(), "¥ 12.5") << "no unit adds nothing";

    cell->setData(Team(goodstest::team({{"team_price", "12.50"}, {"perunit", "斤"}})));
    EXPECT_EQ(cell->productNowMoneyLabel().text(), "¥ 12.5/斤");
    const auto& withUnit = cell->productNowMoneyLabel().attributedText();
    ASSERT_TRUE(withUnit);
    const auto runs = withUnit->runs();
    // The sign, the amount and the unit each have a run of their own. The amount is set in 32
    // points and the unit in 12.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].attributes.font->pointSize(), 12);
    EXPECT_EQ(runs[1].attributes.font->pointSize(), 32);
    EXPECT_GT(width(cell->productNowMoneyLabel()), plainWidth);
}

// The group-buy page fills its name row before the item has arrived (no market price: "¥0") and again with
// it: the struck price then takes its whole text's width, not the width the shorter text left.
TEST_F(SaleRowsTest, AMarketPriceShowsWholeAfterAShorterOne) {
    auto cell = nameRow({{"team_price", "29.90"}, {"market_price", ""}});
    EXPECT_EQ(cell->productOldMoneyLabel().text(), "¥0");
    cell->setData(Team(goodstest::team({{"team_price", "29.90"}, {"market_price", "139.90"}})));
    const auto& market = cell->productOldMoneyLabel();
    EXPECT_EQ(market.text(), "¥139.9");
    // The width is worked out from the longer text itself. Had the label kept the room for ¥0, the
    // price would be cut short.
    EXPECT_EQ(width(market), std::ceil(market.font().widthOfText("¥139.9")));
    // The strike is a view with a width of its own, so it has to be sized again together with the
    // label.
    EXPECT_EQ(width(*market.line()), width(market)) << "the strike runs across the whole price";
}

TEST_F(SaleRowsTest, TagsTitleAndHeight) {
    struct Refund {
        std::optional<std::string> parameter;
        const char* text;
    };
    // A missing parameter and an empty one both fall back to 30 minutes.
    for (const auto& c : {Refund{std::nullopt, "30分钟无条件退款"}, Refund{"", "30分钟无条件退款"},
                          Refund{"60", "60分钟无条件退款"}}) {
        // Set before the row is made, because the tag's text is settled when the row is filled.
        setRefundMinutes(c.parameter);
        auto cell = nameRow({{"tohome", "Y"}});
        EXPECT_EQ(cell->noReason().textLabel().text(), c.text);
        EXPECT_FALSE(cell->noReason().isHidden());
        EXPECT_EQ(cell->toHome().textLabel().text(), "配送到家");
        // The refund tag follows the other tag at a distance of 5 points, so it moves with the
        // length of that tag's text.
        EXPECT_EQ(left(cell->noReason()), ceilToPoint(right(cell->toHome()) + 5));
    }
    setRefundMinutes(std::nullopt);
    // Only a capital Y means home delivery. A small y and an empty value count as use in the shop,
    // the same as N.
    for (const auto& tohome : {nlohmann::json("N"), nlohmann::json(""), nlohmann::json("y")}) {
        EXPECT_EQ(nameRow({{"tohome", tohome}})->toHome().textLabel().text(), "到店消费") << tohome;
    }
    // A sale that is over still shows the refund tag.
    EXPECT_FALSE(nameRow({{"expire", -5}})->noReason().isHidden());

    // The row is 90 points plus the title's height: 60 above the title and 30 below it. An empty
    // title counts as 1, which gives 91, and so does a missing item.
    EXPECT_EQ(ZOPVuzProductNameCell::RQCellHeightWithModel(Team(goodstest::team({{"title", ""}}))), 91);
    EXPECT_EQ(ZOPVuzProductNameCell::RQCellHeightWithModel(Team()), 91);
    auto empty = nameRow({{"title", ""}});
    EXPECT_EQ(height(empty->paroductNameLabel()), 1);
    EXPECT_EQ(top(empty->imageLabelView()), 61);

    const std::string longTitle =
        "烟台栖霞红富士苹果，果园直发，脆甜多汁，五斤装约十二到十五个，冷藏保存可放两周，每一个都套袋生长";
    auto cell = nameRow({{"title", longTitle}});
    const double titleHeight = height(cell->paroductNameLabel());
    // Makes sure the title really runs over several lines. With a short one the height checks
    // below would prove little.
    EXPECT_GT(titleHeight, 40);
    EXPECT_EQ(titleHeight, ZOPItemTitleHeight(longTitle));
    // The height given to the list and the place of the tags both rest on the same title height.
    // If the two drifted apart, the tags would be cut off or leave a gap.
    EXPECT_EQ(ZOPVuzProductNameCell::RQCellHeightWithModel(Team(goodstest::team({{"title", longTitle}}))),
              titleHeight + 90);
    EXPECT_EQ(top(cell->imageLabelView()), 60 + titleHeight);
    EXPECT_EQ(cell->limtProductLabel(), nullptr);
}

// Builds a saved address. Without a courier value its point is left untouched, which is the case
// of an address that has no point.
ZOPExpress address(const std::string& text, std::optional<std::int64_t> courier) {
    ZOPExpress express;
    express.id = 3;
    express.express = text;
    if (courier) {
        express.poiInfo.name = "望江花园";
        express.poiInfo.is_express = *courier;
    }
    return express;
}

// Builds a pick-up point alone, without an address, as the row can be filled with either type.
ZOPPoi point(const std::string& name, std::int64_t courier) {
    ZOPPoi poi;
    poi.name = name;
    poi.is_express = courier;
    return poi;
}

TEST_F(SaleRowsTest, TheDeliveryRowShowsThePlaceAndItsCourierCover) {
    struct Case {
        std::any data;
        const char* text;
        bool tag;
    };
    // The tag says that couriers do not reach the place, so it is hidden only when is_express is
    // 1. An address without a point and an empty std::any both count as not covered, and the
    // latter leaves the text blank.
    const std::vector<Case> cases = {
        {address("望江路88号3幢2单元", 1), "望江路88号3幢2单元", false},
        {address("望江路88号3幢2单元", 0), "望江路88号3幢2单元", true},
        {address("无点位的地址", std::nullopt), "无点位的地址", true},
        {point("望江花园", 1), "望江花园", false},
        {point("古荡新村", 0), "古荡新村", true},
        {std::any(), "", true},
    };
    auto cell = filled<ZOPVuzDelivereCell>(cases[0].data);
    const double w = ui::Screen::bounds().width();
    EXPECT_EQ(ZOPVuzDelivereCell::RQCellHeightWithModel(std::any()), 40);
    EXPECT_EQ(cell->toLable().text(), "配送至:");
    // The right side is laid out from the edge inwards: the arrow ends 7 points before it and the
    // tag 3 points before the arrow.
    EXPECT_EQ(right(cell->accessory()), w - 7);
    EXPECT_EQ(right(cell->delivereL()), left(cell->accessory()) - 3);
    for (const auto& c : cases) {
        // One row goes through all the cases, so a text or tag that was not reset would be found.
        cell->setData(c.data);
        EXPECT_EQ(cell->expressLabel().text(), c.text);
        EXPECT_EQ(cell->delivereL().isHidden(), !c.tag) << c.text;
        EXPECT_EQ(left(cell->expressLabel()), 60);
        // The address runs from 60 up to the tag, or on to the arrow when the tag is hidden, so a
        // covered place has more room for its text.
        EXPECT_EQ(right(cell->expressLabel()), c.tag ? left(cell->delivereL()) : left(cell->accessory()))
            << c.text;
    }
}

TEST_F(SaleRowsTest, TheDeliveryRowTakesTheAddressBeforeThePoint) {
    auto& settings = ZOPSettings::sharedInstance();
    // Makes a fresh row each time from the model handed in. currentPlaceRow reads the settings
    // when it is called, so each call below sees the place set just before it.
    const auto show = [this](const ZOPCellModel& row) {
        return filled<ZOPVuzDelivereCell>(row.data())->expressLabel().text();
    };
    EXPECT_EQ(show(ZOPVuzDelivereCell::currentPlaceRow({})), "");
    settings.setPoi(point("古荡新村", 0));
    EXPECT_EQ(show(ZOPVuzDelivereCell::currentPlaceRow({})), "古荡新村");
    // The point stays set while the address is added, so this shows which one wins and not merely
    // that the address is shown.
    settings.setExpress(address("望江路88号", 1));
    EXPECT_EQ(show(ZOPVuzDelivereCell::currentPlaceRow({})), "望江路88号");
}

TEST_F(SaleRowsTest, TheBannerRowKeepsTheAspectAndShowsThePlaceholder) {
    // The heights keep the proportion of 85 to 375 in whole points: 320 * 85 / 375 is 72.5 and
    // becomes 73, and 414 * 85 / 375 is 93.8 and becomes 94.
    for (const auto& [screen, height] :
         std::vector<std::pair<double, double>>{{320, 73}, {375, 85}, {414, 94}}) {
        ui::Screen::setSizeForTesting(ui::Size(screen, 667));
        EXPECT_EQ(ZOPVuzFavorableCell::RQCellHeightWithModel(std::shared_ptr<ZOPBanner>()), height) << screen;
    }
    // Back to the usual screen before the row is filled, since the frame expected below is 375
    // wide.
    ui::Screen::setSizeForTesting(std::nullopt);
    auto banner = std::make_shared<ZOPBanner>();
    auto cell = filled<ZOPVuzFavorableCell>(banner);
    EXPECT_EQ(cell->vuzBanner(), banner);
    // This banner has no picture set, so the placeholder is what stays.
    EXPECT_TRUE(cell->bannerImageView().image() == ui::Image::named("default_image3"));
    EXPECT_EQ(cell->bannerImageView().frame(), ui::Rect(0, 0, 375, 85));
}

// The name row in its phases, with the delivery and banner rows under it.
void shootNameRow(const nlohmann::json& fields, const char* name) {
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
    // A point without courier cover, so that the tag is seen in the delivery row.
    ZOPSettings::sharedInstance().setPoi(point("古荡新村", 0));
    auto& view = *stage.top()->view();
    view.setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    nlohmann::json all = {{"title", "烟台红富士苹果 5斤装 脆甜多汁 果园直发"},
                          {"team_price", "22.00"},
                          {"market_price", "26.00"},
                          {"perunit", "箱"},
                          {"tohome", "Y"}};
    // The caller's fields go over the defaults, so a shot can change one of them, as the last one
    // does with tohome.
    for (const auto& [key, value] : fields.items()) all[key] = value;
    const Team team = goodstest::team(all);
    const double w = ui::Screen::bounds().width();
    auto row = std::make_shared<ZOPVuzProductNameCell>(ui::TableViewCell::Style::Default, "row");
    // No list places the rows here. Each frame is set by hand from the cell's own height and the
    // bottom of the row above, with 10 points between.
    row->setFrame(ui::Rect(0, 70, w, ZOPVuzProductNameCell::RQCellHeightWithModel(team)));
    row->setData(team);
    view.addSubview(row);
    auto delivery = std::make_shared<ZOPVuzDelivereCell>(ui::TableViewCell::Style::Default, "delivery");
    delivery->setFrame(ui::Rect(0, bottom(*row) + 10, w, 40));
    delivery->setData(ZOPVuzDelivereCell::currentPlaceRow({}).data());
    view.addSubview(delivery);
    auto banner = std::make_shared<ZOPVuzFavorableCell>(ui::TableViewCell::Style::Default, "banner");
    banner->setFrame(ui::Rect(0, bottom(*delivery) + 10, w, ZOPVuzFavorableCell::RQCellHeightWithModel()));
    banner->setData(std::any(std::make_shared<ZOPBanner>()));
    view.addSubview(banner);
    // A running countdown drops by one second before the shot: 5025 seconds start as 01:23:45 and
    // are shown as 01:23:44.
    stage.advance(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name));
}

TEST_F(Shots, GoodsSaleRowBeforeTheSale) {
    // The stock display is switched on, yet no badge may be seen, since the sale is still 25 hours
    // away.
    shootNameRow({{"begin", 90000}, {"expire", 200000}, {"display_number", 1}}, "goods_sale_row_before");
}

TEST_F(Shots, GoodsSaleRowOpenWithDays) {
    // 200000 seconds hold two whole days, so the row reads three and its countdown stands still.
    shootNameRow({{"begin", -600}, {"expire", 200000}, {"display_number", 1}}, "goods_sale_row_days");
}

TEST_F(Shots, GoodsSaleRowOpenCounting) {
    // Under a day is left, so the time counts, and with 97 of 100 sold the badge reads 3.
    shootNameRow({{"begin", -600}, {"expire", 5025}, {"display_number", 1}, {"now_number", 97}},
                 "goods_sale_row_counting");
}

TEST_F(Shots, GoodsSaleRowOver) {
    // The sale ended a minute ago. With N the first tag reads as use in the shop, in contrast to
    // the three shots before.
    shootNameRow({{"begin", -6000}, {"expire", -60}, {"tohome", "N"}}, "goods_sale_row_over");
}

}  // namespace
