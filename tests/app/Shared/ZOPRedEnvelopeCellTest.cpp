// The coupon card and its promotion-code variant: texts, colours and marks by the coupon's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Shared/ZOPInputHongBaoCell.h"
#include "app/Shared/ZOPRedEnvelopeCell.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Type 1 is shown in red and types 2 and 3 in orange. Grey replaces either once a coupon is used
// or expired, and is the price label's colour in every state. The last colour is the border of a
// card that is not chosen.
const ui::Color kOrange = ui::Color::rgb255(255, 120, 0);
const ui::Color kRed = ui::Color::rgb255(254, 32, 61);
const ui::Color kGrey = ui::Color::rgb255(129, 129, 129);
const ui::Color kLine = ui::Color::rgb255(226, 227, 216);
constexpr std::int64_t kDay = 24 * 3600;

// A coupon valid from two days ago to ten days ahead.
ZOPHongBao coupon(std::int64_t type, std::int64_t status, std::int64_t canUse) {
    // The dates are counted from the run loop's clock, so the coupon is within its dates on
    // whatever day the tests run.
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    ZOPHongBao hongBao;
    // Type and status make up the id, so type 2 with status 1 gives 21. `canUse` is not part of
    // it: two coupons that differ only there share an id.
    hongBao.id = type * 10 + status;
    hongBao.amount = "12.5";
    hongBao.type = type;
    hongBao.threshold = 20;
    hongBao.available_time = now - 2 * kDay;
    hongBao.expire = now + 10 * kDay;
    // The status is set apart from the dates. A coupon with status 2 is expected to look expired
    // although its last day is still ten days ahead.
    hongBao.rawStatus = status;
    hongBao.can_use = canUse;
    return hongBao;
}

TEST(ZOPRedEnvelopeCell, TheColumnTellsThresholdAndValidity) {
    ZOPHongBao hongBao = coupon(2, 0, 1);
    EXPECT_EQ(ZOPRedEnvelopeCell::thresholdText(hongBao), "满20元可用");
    hongBao.threshold = 0;
    EXPECT_EQ(ZOPRedEnvelopeCell::thresholdText(hongBao), "任意金额可使用");
    // The coupon runs for twelve days, so the text names a start and an end with 至 between them.
    const std::string range = ZOPRedEnvelopeCell::validityText(hongBao);
    EXPECT_NE(range.find("至"), std::string::npos) << range;
    // With an end only 60 seconds after the start, the text switches from a range to the form for
    // a single day.
    hongBao.expire = hongBao.available_time + 60;
    const std::string oneDay = ZOPRedEnvelopeCell::validityText(hongBao);
    // Searching backwards from position 0 can only match at the very beginning, so this tests the
    // prefix.
    EXPECT_EQ(oneDay.rfind("仅限", 0), 0u) << oneDay;
    // Sizes are in bytes, not characters, but the ending is cut by the byte size of the same word,
    // so it compares whole characters.
    EXPECT_EQ(oneDay.substr(oneDay.size() - std::string("使用").size()), "使用");
}

TEST(ZOPRedEnvelopeCell, TheStateChoosesColoursStampCoverAndBorder) {
    struct Case {
        std::int64_t type, status, canUse;
        ui::Color amount;
        bool stamp, cover;
        // The border expected once the card is chosen. It takes the coupon's colour only if the
        // coupon is usable and applicable; otherwise it stays the plain line.
        ui::Color chosenBorder;
    } cases[] = {
        {1, 0, 1, kRed, false, false, kRed},    {2, 0, 1, kOrange, false, false, kOrange},
        {3, 0, 0, kOrange, false, true, kLine},  // usable but not applicable: covered, never bordered
        {1, 1, 1, kGrey, true, false, kLine},    // used
        {2, 2, 1, kGrey, true, false, kLine},    // expired
    };
    ZOPRedEnvelopeCell cell(RQIdentifier<ZOPRedEnvelopeCell>());
    for (const auto& c : cases) {
        // One cell serves all cases, so the choice made at the end of the former round is
        // withdrawn before the next coupon is set and its resting border is checked.
        cell.setCurrent(false);
        cell.setHongBao(coupon(c.type, c.status, c.canUse));
        EXPECT_EQ(cell.moneyLabel().textColor(), c.amount) << c.type << "/" << c.status;
        EXPECT_EQ(cell.moneySignLabel().textColor(), c.amount);
        EXPECT_EQ(cell.typeLabel().textColor(), c.amount);
        EXPECT_EQ(cell.priceLabel().textColor(), kGrey);
        EXPECT_EQ(cell.markImage().isHidden(), !c.stamp) << c.type << "/" << c.status;
        EXPECT_EQ(cell.coverView().isHidden(), !c.cover) << c.type << "/" << c.status;
        EXPECT_EQ(cell.bgView().layer().borderColor(), kLine);
        cell.setCurrent(true);
        EXPECT_EQ(cell.bgView().layer().borderColor(), c.chosenBorder) << c.type << "/" << c.status;
    }
}

TEST(ZOPRedEnvelopeCell, AReusedRowLosesTheMarksOfItsFormerCoupon) {
    ZOPRedEnvelopeCell cell(RQIdentifier<ZOPRedEnvelopeCell>());
    cell.setHongBao(coupon(2, 0, 0));
    EXPECT_FALSE(cell.coverView().isHidden());
    // This coupon is used and also not applicable. The status wins: the stamp appears and the
    // cover goes, so the two are not shown together.
    cell.setHongBao(coupon(2, 1, 0));
    EXPECT_TRUE(cell.coverView().isHidden());
    EXPECT_FALSE(cell.markImage().isHidden());
    cell.setHongBao(coupon(2, 0, 1));
    EXPECT_TRUE(cell.markImage().isHidden());
    ZOPHongBao gift = coupon(1, 0, 1);
    gift.from = "user";
    cell.setHongBao(gift);
    EXPECT_FALSE(cell.nUserImage().isHidden());
    // The new coupon has no `from` set, so the picture shown for the gift must disappear again.
    cell.setHongBao(coupon(1, 0, 1));
    EXPECT_TRUE(cell.nUserImage().isHidden());
}

TEST(ZOPRedEnvelopeCell, TheStampLiesUnderTheTextsItMeetsInTheCorner) {
    ZOPRedEnvelopeCell cell(RQIdentifier<ZOPRedEnvelopeCell>());
    cell.setHongBao(coupon(2, 1, 1));
    ASSERT_FALSE(cell.markImage().isHidden());
    const auto& layers = cell.bgView().subviews();
    // Gives a view's place among its siblings, which is also the drawing order: a later one is
    // painted over an earlier one. A view that is not found gives the number of siblings, so a
    // missing stamp would fail the comparison below.
    const auto at = [&](const ui::View& view) {
        return std::find_if(layers.begin(), layers.end(), [&](const auto& v) { return v.get() == &view; }) -
               layers.begin();
    };
    const ui::Rect stamp = cell.markImage().frame();
    const ui::Rect texts = cell.detailView().frame();
    // The drawing order only matters where the two overlap, so the overlap is made certain first.
    ASSERT_TRUE(stamp.intersects(texts)) << "the corner stamp meets the column of texts";
    EXPECT_LT(at(cell.markImage()), at(cell.detailView())) << "drawn under them, not over";
}

TEST(ZOPRedEnvelopeCell, AReusedRowMeasuresItsAmountAfresh) {
    struct Case {
        const char* before;
        const char* amount;
    };
    // The amount grows, shrinks and then becomes much longer, so a width kept from the former
    // coupon would be too narrow or too wide.
    for (const Case c : {Case{"5", "10"}, Case{"10", "5"}, Case{"3", "100.50"}}) {
        ZOPRedEnvelopeCell fresh(RQIdentifier<ZOPRedEnvelopeCell>());
        ZOPHongBao shown = coupon(3, 0, 1);
        shown.amount = c.amount;
        // The cell that has shown only this coupon serves as the measure for the reused one.
        fresh.setHongBao(shown);
        ZOPRedEnvelopeCell reused(RQIdentifier<ZOPRedEnvelopeCell>());
        ZOPHongBao former = shown;
        former.amount = c.before;
        reused.setHongBao(former);
        reused.setHongBao(shown);
        // A limit of 1000 points is far wider than these amounts, so this is the width the text
        // needs without being cut.
        const ui::Size whole = reused.moneyLabel().sizeThatFits(ui::Size(1000, 0));
        EXPECT_EQ(reused.moneyLabel().frame(), fresh.moneyLabel().frame())
            << c.before << " then " << c.amount;
        EXPECT_GE(reused.moneyLabel().frame().width(), whole.width) << c.amount << " shown whole";
        // The column of texts starts where the amount ends, so a stale amount width would misplace
        // the column as well.
        EXPECT_EQ(reused.detailView().frame().minX(), reused.moneyLabel().frame().maxX());
    }
}

TEST(ZOPInputHongBaoCell, ShowsNoCoverAndColoursItsBarByKind) {
    ZOPInputHongBaoCell cell(RQIdentifier<ZOPInputHongBaoCell>());
    // The coupon is not applicable, which would cover the ordinary card; this variant must stay
    // uncovered.
    cell.setHongBao(coupon(1, 0, 0));
    EXPECT_TRUE(cell.coverView().isHidden());
    EXPECT_EQ(cell.useLabel().text(), "立即使用>");
    EXPECT_EQ(cell.useLabel().backgroundColor(), kRed);
    cell.setHongBao(coupon(3, 0, 1));
    EXPECT_EQ(cell.useLabel().backgroundColor(), kOrange);
    EXPECT_EQ(ZOPInputHongBaoCell::RQCellHeight(), 134.0);
    EXPECT_EQ(ZOPRedEnvelopeCell::RQCellHeight(), 100.0);
}

// The cards of every state in one list.
class CouponList : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    void viewDidLoad() override {
        table = std::make_shared<ui::TableView>(view()->bounds());
        table->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return 6; }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override {
        // Row 5 is the promotion-code card, 134 high; the five coupon cards above it are 100 each,
        // so the rows come to 634.
        return path.row == 5 ? ZOPInputHongBaoCell::RQCellHeight() : ZOPRedEnvelopeCell::RQCellHeight();
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override {
        // Must return before the table of states below, which has entries for rows 0 to 4 only.
        if (path.row == 5) {
            auto cell = std::make_shared<ZOPInputHongBaoCell>(RQIdentifier<ZOPInputHongBaoCell>());
            cell->setHongBao(coupon(1, 0, 1));
            return cell;
        }
        const ZOPHongBao states[] = {coupon(1, 0, 1), coupon(2, 0, 1), coupon(3, 0, 0), coupon(2, 1, 1),
                                     coupon(1, 2, 1)};
        // A copy, so that the first row can be marked as coming from a user while the table stays
        // constant.
        ZOPHongBao shown = states[path.row];
        if (path.row == 0) shown.from = "user";
        auto cell = std::make_shared<ZOPRedEnvelopeCell>(RQIdentifier<ZOPRedEnvelopeCell>());
        cell->setHongBao(shown);
        // Row 1 holds a usable and applicable coupon of type 2, so the picture shows one card with
        // the orange border of a chosen one.
        cell->setCurrent(path.row == 1);
        return cell;
    }
    std::shared_ptr<ui::TableView> table;
};

TEST(Shots, CouponCards) {
    auto list = std::make_shared<CouponList>();
    list->setTitle("红包");
    qvtest::ScreenStage stage(list);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "coupon_cards"));
}

}  // namespace
