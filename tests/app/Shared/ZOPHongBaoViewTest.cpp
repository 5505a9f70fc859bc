// The claimable coupon ticket: orange until claimed, grey after.
#include <gtest/gtest.h>

#include <memory>

#include "app/Shared/ZOPHongBaoView.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Compared by equality in expectColour, so each channel must match what the view sets.
const ui::Color kOrange = ui::Color::rgb255(255, 120, 0);
const ui::Color kClaimed = ui::Color::rgb255(170, 170, 170);
// A different grey from kClaimed, 129 against 170 per channel, so a threshold line wrongly
// recoloured with the rest of a claimed ticket fails the check.
const ui::Color kGrey = ui::Color::rgb255(129, 129, 129);

// Varies just the three fields the tests care about. An obtained of 0 means still to be claimed,
// and 1 means claimed.
ZOPHongBao offer(const char* amount, std::int64_t threshold, std::int64_t obtained) {
    ZOPHongBao hongbao;
    hongbao.id = 7;
    hongbao.amount = amount;
    hongbao.title = "巷口面馆红包";
    hongbao.threshold = threshold;
    hongbao.obtained = obtained;
    return hongbao;
}

// Every coloured part of the ticket, with the colour it has.
void expectColour(ZOPHongBaoView& view, const ui::Color& colour) {
    EXPECT_EQ(view.stateLB().textColor(), colour);
    EXPECT_EQ(view.titleLB().textColor(), colour);
    EXPECT_EQ(view.leftView().layer().borderColor(), colour);
    EXPECT_EQ(view.rightView().layer().borderColor(), colour);
    EXPECT_EQ(view.topLeftLayer().backgroundColor(), colour);
    EXPECT_EQ(view.topRightLayer().backgroundColor(), colour);
    const auto money = view.moneyLB().attributedText();
    // The text is optional and is dereferenced next. A failed ASSERT leaves this helper only, and
    // the calling test carries on.
    ASSERT_TRUE(money.has_value());
    EXPECT_EQ(money->attributesAt(0).color, colour);
    EXPECT_EQ(view.descLB().textColor(), kGrey);  // the threshold line stays grey
}

TEST(ZOPHongBaoView, UnclaimedIsOrangeAndClaimedTurnsGrey) {
    ZOPHongBaoView view(ui::Point(0, 30));
    EXPECT_EQ(view.frame(), ui::Rect(0, 30, ui::Screen::bounds().width(), 50));
    EXPECT_EQ(view.stateLB().text(), "立即领取");
    // Before a coupon is set the border has a red of its own, neither kOrange nor kClaimed, so
    // setHongbao has to recolour it even for an unclaimed coupon.
    EXPECT_EQ(view.leftView().layer().borderColor(), ui::Color::rgb255(254, 32, 61));

    ZOPHongBao hongbao = offer("5", 30, 0);
    view.setHongbao(hongbao);
    EXPECT_EQ(view.moneyLB().attributedText()->string(), "¥ 5");
    EXPECT_EQ(view.titleLB().text(), "巷口面馆红包");
    EXPECT_EQ(view.descLB().text(), "满30可用");
    EXPECT_EQ(view.stateLB().text(), "立即领取");
    expectColour(view, kOrange);

    // The same view is reused, which proves that a second setHongbao replaces the text and every
    // colour left by the first.
    hongbao.obtained = 1;  // the owner claimed it and hands it over again
    view.setHongbao(hongbao);
    EXPECT_EQ(view.stateLB().text(), "已领取");
    expectColour(view, kClaimed);
}

TEST(ZOPHongBaoView, NoAmountAndNoThresholdStillShowTheirLines) {
    ZOPHongBaoView view(ui::Point(0, 0));
    view.setHongbao(offer("", 0, 0));
    // The currency sign and its space stay when the amount is empty, and a zero threshold is
    // printed as a number instead of hiding the line.
    EXPECT_EQ(view.moneyLB().attributedText()->string(), "¥ ");
    EXPECT_EQ(view.descLB().text(), "满0可用");
}

TEST(Shots, CouponTicket) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    window.setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto open = std::make_shared<ZOPHongBaoView>(ui::Point(0, 40));
    open->setHongbao(offer("5", 30, 0));
    // The first ticket covers y 40 to 90 at its height of 50, so starting at 110 leaves a gap of
    // 20 between the two in the picture.
    auto claimed = std::make_shared<ZOPHongBaoView>(ui::Point(0, 110));
    claimed->setHongbao(offer("10", 0, 1));
    window.addSubview(open);
    window.addSubview(claimed);
    window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(window, "shared_coupon_ticket"));
}

}  // namespace
