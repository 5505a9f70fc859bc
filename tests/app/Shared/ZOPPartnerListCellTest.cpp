/*
 * Builds sample partners and checks what a list cell makes of them: its height, texts, marks,
 * opening hours, tiles and tap reports. Partners come from one helper, and a recording delegate
 * keeps what the cell reports. Several tests hand one cell a second partner, so that anything left
 * over from the first shows up as a failure. The hours test and the picture test replace the
 * device's time zone and the screen size, which are shared by the whole process, and put them back
 * at their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

constexpr std::int64_t kEightOClockInBeijing = 1767225600;  // 2026-01-01 08:00 GMT+8

// The coupon stays unset unless `coupon` is true, and no opening hours are filled in, so a test
// that needs hours sets them itself. Item ids count from 1, so the item at index 1 has id 2. Only
// the first item gets a tag, which lets a test compare a marked tile with an unmarked one.
std::shared_ptr<ZOPPartner> shop(std::size_t items, bool coupon, const std::string& tohome = "Y") {
    auto partner = std::make_shared<ZOPPartner>();
    partner->id = 7;
    partner->title = "老街生煎";
    partner->tohome = tohome;
    partner->address = "西湖区文二西路";
    if (coupon) {
        partner->hongbao = std::make_shared<ZOPHongBao>();
        partner->hongbao->threshold = 20;
        partner->hongbao->amount = "10";
    }
    for (std::size_t i = 0; i < items; ++i) {
        auto team = std::make_shared<ZOPTeam>();
        team->id = static_cast<std::int64_t>(i + 1);
        team->title = "招牌生煎 " + std::to_string(i + 1);
        team->rawTeam_price = "12.5";
        team->team_tag_value = i == 0 ? "8折" : "";
        partner->teams.push_back(team);
    }
    return partner;
}

// Keeps the shared pointers it is handed, so a test can check that the very object given to the
// cell came back, not just an equal one.
class Recorder : public ZOPHomeBaseCellDelegate {
  public:
    void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& team) override { teams.push_back(team); }
    void partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& partner) override {
        partners.push_back(partner);
    }
    std::vector<std::shared_ptr<ZOPTeam>> teams;
    std::vector<std::shared_ptr<ZOPPartner>> partners;
};

TEST(ZOPPartnerListCellTest, HeightFollowsCouponAndItems) {
    // The item strip grows with the screen: at a width of 375 it is (375 - 40) / 3 + 80, about
    // 191.67. The head is 75 high, or 110 with a coupon, so four items with a coupon come to about
    // 301.67.
    const double strip = (ui::Screen::bounds().width() - 40) / 3 + 80;
    struct Case {
        std::size_t items;
        bool coupon;
        double height;
    };
    for (const Case c :
         {Case{0, false, 75}, Case{0, true, 110}, Case{2, false, 75 + strip}, Case{4, true, 110 + strip}}) {
        SCOPED_TRACE(std::to_string(c.items) + (c.coupon ? " with coupon" : ""));
        const auto partner = shop(c.items, c.coupon);
        // The height is asked for without a cell, while the checks below measure a real one. Both
        // must agree, or rows would be cut off or leave gaps.
        EXPECT_DOUBLE_EQ(ZOPPartnerListCell::RQCellHeightWithModel(std::any(partner)), c.height);
        auto cell = std::make_shared<ZOPPartnerListCell>();
        cell->setPartner(partner);
        EXPECT_EQ(cell->descView().isHidden(), !c.coupon);
        EXPECT_DOUBLE_EQ(cell->partnerHead().frame().height(), c.coupon ? 110 : 75);
        EXPECT_EQ(cell->teamsView().isHidden(), c.items == 0);
        EXPECT_DOUBLE_EQ(cell->teamsView().frame().minY(), cell->partnerHead().frame().maxY());
        // Tiles past the last item must be hidden: with two items, the tiles at 0 and 1 show and
        // those from 2 on do not.
        for (std::size_t i = 0; i < ZOPPartnerListCell::kTiles; ++i) {
            EXPECT_EQ(cell->listViews()[i]->isHidden(), i >= c.items) << i;
        }
    }
}

TEST(ZOPPartnerListCellTest, CouponTexts) {
    EXPECT_EQ(ZOPPartnerListCell::couponText(20, "10"), "可领满20元减10元红包");
    EXPECT_EQ(ZOPPartnerListCell::couponText(0, ""), "可领0元无门槛红包");
    EXPECT_EQ(ZOPPartnerListCell::couponText(0, "5"), "可领5元无门槛红包");
    auto cell = std::make_shared<ZOPPartnerListCell>();
    cell->setPartner(shop(0, true));
    EXPECT_EQ(cell->descLabel().textLabel().text(), "可领满20元减10元红包");
}

TEST(ZOPPartnerListCellTest, MarkSitsBesideTheNameAndALongNameIsCut) {
    const double w = ui::Screen::bounds().width();
    struct Case {
        std::string tohome;
        const char* text;
        ui::Color color;
    };
    // A value of "N" and an empty one give the same text and colour, so the cell must not depend
    // on finding "N".
    const Case cases[] = {{"Y", "到家", ui::Color::rgb255(255, 120, 0)},
                          {"N", "到店", ui::Color::rgb255(97, 164, 235)},
                          {"", "到店", ui::Color::rgb255(97, 164, 235)}};
    auto cell = std::make_shared<ZOPPartnerListCell>();
    for (const auto& c : cases) {
        cell->setPartner(shop(0, false, c.tohome));
        EXPECT_EQ(cell->coinLabel().text(), c.text);
        EXPECT_EQ(cell->coinLabel().textColor(), c.color);
        // The mark's left edge follows the measured name, 4 points after it and rounded up to a
        // whole point. A name ending at 100.3 would put it at 105.
        EXPECT_DOUBLE_EQ(cell->coinLabel().frame().minX(),
                         std::ceil(cell->partnerTitle().frame().maxX() + 4));
    }
    auto longName = shop(0, false);
    longName->title = "西湖区文二西路翠苑一区东门老街生煎包子铺总店";
    longName->is_top = 1;
    cell->setPartner(longName);
    // A name that is too long stops at the screen width less 155, which is 220 on a 375-point
    // screen. That leaves room for the mark and for the hot picture placed after it.
    EXPECT_DOUBLE_EQ(cell->partnerTitle().frame().width(), w - 155);
    EXPECT_FALSE(cell->hotIView().isHidden());
    EXPECT_DOUBLE_EQ(cell->hotIView().frame().minX(), std::ceil(cell->coinLabel().frame().maxX() + 4));
    // The same cell now gets a short name without the top flag, so both the cut width and the hot
    // picture must go.
    cell->setPartner(shop(0, false));
    EXPECT_LT(cell->partnerTitle().frame().width(), w - 155);
    EXPECT_TRUE(cell->hotIView().isHidden());
}

TEST(ZOPPartnerListCellTest, HoursReadInBeijingWhateverTheDeviceZoneAndAreClearedForAShopWithout) {
    auto cell = std::make_shared<ZOPPartnerListCell>();
    for (const char* zone : {"America/New_York", "Asia/Shanghai", "UTC"}) {
        SCOPED_TRACE(zone);
        core::TimeZone::setDeviceForTesting(core::TimeZone::named(zone));
        auto open = shop(0, false);
        open->sale_time_begin = kEightOClockInBeijing;
        // Thirteen and a half hours after 08:00 is 21:30, the closing time expected below in each
        // device zone.
        open->sale_time_end = kEightOClockInBeijing + 13 * 3600 + 30 * 60;
        cell->setPartner(open);
        EXPECT_EQ(cell->partnerTime().text(), "08:00-21:30");
        cell->setPartner(shop(0, false));
        EXPECT_EQ(cell->partnerTime().text(), "");
    }
    // The device zone is process-wide, so leaving the last one in place would change the results
    // of later tests.
    core::TimeZone::setDeviceForTesting(std::nullopt);
}

TEST(ZOPPartnerListCellTest, TilesShowItemsAndTapsReachOnlyADelegateThatAnswers) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto cell = std::make_shared<ZOPPartnerListCell>();
    const auto partner = shop(4, true);
    // The cell needs a real frame in a window here, because the taps are found by position. Its
    // height comes from the same partner, so that the tiles lie inside its bounds.
    cell->setFrame(
        ui::Rect(0, 64, ui::Screen::bounds().width(), ZOPPartnerListCell::heightForPartner(*partner)));
    window.addSubview(cell);
    cell->setPartner(partner);
    window.layoutIfNeeded();
    const auto& first = *cell->listViews()[0];
    EXPECT_EQ(first.priceLabel().text(), "￥12.5");
    EXPECT_FALSE(first.markImage().isHidden());
    EXPECT_EQ(first.markLabel().text(), "8折");
    EXPECT_TRUE(cell->listViews()[1]->markImage().isHidden());
    EXPECT_EQ(cell->listViews()[2]->team(), partner->teams[2]);

    // Without a delegate, or with one that does not take the report, nothing happens.
    EXPECT_TRUE(host::TestDriver::tap(*cell->listViews()[1]));
    ZOPHomeBaseCellDelegate silent;
    cell->setDelegate(&silent);
    EXPECT_TRUE(host::TestDriver::tap(*cell->listViews()[1]));
    Recorder screen;
    cell->setDelegate(&screen);
    EXPECT_TRUE(host::TestDriver::tap(*cell->listViews()[1]));
    EXPECT_TRUE(
        host::TestDriver::tapAt(window, cell->partnerPic().convertPointTo(ui::Point(20, 20), &window)));
    // Exactly one item proves that the two earlier taps were not kept and delivered later, and
    // that the tap on the shop picture did not count as an item. The assertion also guards the
    // indexing below.
    ASSERT_EQ(screen.teams.size(), 1u);
    EXPECT_EQ(screen.teams[0], partner->teams[1]);
    ASSERT_EQ(screen.partners.size(), 1u);
    EXPECT_EQ(screen.partners[0], partner);
    // A drag that moves away is no tap: it reports nothing.
    const ui::Point from = cell->listViews()[0]->convertPointTo(ui::Point(10, 10), &window);
    host::TestDriver::drag(window, from, ui::Point(from.x + 80, from.y + 80));
    EXPECT_EQ(screen.teams.size(), 1u);
}

TEST(Shots, PartnerListCell) {
    for (const double width : {320.0, 375.0}) {
        // The cell's measures follow the screen's width as well as its own frame, so both are set
        // to the same value before anything is built.
        ui::Screen::setSizeForTesting(ui::Size(width, 667));
        const std::string suffix = width < 375 ? "_320" : "";
        struct Shape {
            const char* name;
            std::size_t items;
            bool coupon;
            const char* tohome;
        };
        for (const Shape s : {Shape{"plain", 0, false, "N"}, Shape{"coupon_items", 2, true, "Y"},
                              Shape{"four_items", 4, false, "Y"}}) {
            auto partner = shop(s.items, s.coupon, s.tohome);
            // Only the shape with two items is marked as top, so the hot picture appears in the
            // coupon shots alone.
            partner->is_top = s.items == 2;
            partner->sale_time_begin = kEightOClockInBeijing;
            partner->sale_time_end = kEightOClockInBeijing + 13 * 3600;
            auto cell = std::make_shared<ZOPPartnerListCell>();
            cell->setFrame(ui::Rect(0, 0, width, ZOPPartnerListCell::heightForPartner(*partner)));
            cell->setPartner(partner);
            cell->layoutIfNeeded();
            core::RunLoop::main().runUntilIdle(2);
            EXPECT_TRUE(
                host::Screenshot::writeShot(*cell, std::string("partner_list_cell_") + s.name + suffix));
        }
    }
    ui::Screen::setSizeForTesting(std::nullopt);
}

}  // namespace
