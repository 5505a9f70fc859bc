#include "app/Foundation/Widgets/ZOPChooseNumView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

struct Stepper {
    std::shared_ptr<ZOPChooseNumView> view;
    int changes = 0;

    Stepper(std::int64_t max, std::int64_t value, std::int64_t isHot = 0) {
        view = std::make_shared<ZOPChooseNumView>(ui::Rect(100, 100, 80, 30), max, 0);
        window.addSubview(view);
        view->addAction(ui::ValueChanged, [this](ui::Control&) { ++changes; });
        view->setIsHot(isHot);
        view->setValue(value, false, false);
        view->setType(ZOPChooseNumView::kNormal);
        advance(0.01);
    }
    std::string toast() const {
        auto hud = getExistHUD(window);
        return hud && !hud->isHidden() ? hud->labelText() : "";
    }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(ZOPChooseNumView, TapFromZeroExpandsAndReportsAfterAnimation) {
    Stepper s(5, 0);
    EXPECT_EQ(s.view->minusBtn().alpha(), 0);
    EXPECT_FALSE(s.view->minusBtn().isUserInteractionEnabled());
    EXPECT_EQ(s.view->minusBtn().center(), s.view->plusBtn().center());
    EXPECT_TRUE(host::TestDriver::tap(s.view->plusBtn()));
    EXPECT_EQ(s.view->value(), 1);
    EXPECT_EQ(s.view->numLabel().text(), "1");
    EXPECT_EQ(s.changes, 0);
    advance(0.31);
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.view->minusBtn().frame(), ui::Rect(0, 0, 40, 30));
    EXPECT_EQ(s.view->numLabel().frame(), ui::Rect(20, 0, 40, 30));
    EXPECT_EQ(s.view->minusBtn().alpha(), 1);
    EXPECT_TRUE(host::TestDriver::tap(s.view->minusBtn()));
    advance(0.31);
    EXPECT_EQ(s.view->value(), 0);
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.view->minusBtn().alpha(), 0);
    EXPECT_FALSE(s.view->minusBtn().isUserInteractionEnabled());
}

TEST(ZOPChooseNumView, AScreenReaderAndTheKeyboardReachItsMinusAndPlus) {
    Stepper s(5, 2);
    // The stepper holds its buttons: each is an object of its own, read by what it does.
    std::vector<std::string> pressable;
    for (ui::View* object : host::ViewTree::children(s.window)) {
        if (host::ViewRoles::isPressable(*object)) pressable.push_back(host::ViewRoles::name(*object));
    }
    EXPECT_EQ(pressable, (std::vector<std::string>{"减少", "增加"}));
    // Named by the item the row counts, they say which item they change.
    s.view->setItemName("红富士苹果");
    EXPECT_EQ(host::ViewRoles::name(s.view->minusBtn()), "减少 红富士苹果");
    EXPECT_EQ(host::ViewRoles::name(s.view->plusBtn()), "增加 红富士苹果");
    EXPECT_TRUE(host::ViewActions::press(s.view->plusBtn()));
    EXPECT_EQ(s.view->value(), 3);
    EXPECT_TRUE(host::ViewActions::press(s.view->minusBtn()));
    EXPECT_EQ(s.view->value(), 2);
    EXPECT_TRUE(host::ViewRoles::looksEnabled(s.view->plusBtn()));
    // Grey at the upper bound, read as unavailable, yet pressed it still says why.
    s.view->setValue(5, false, false);
    EXPECT_EQ(s.view->plusImageName(), "chosenum_plus_gray");
    EXPECT_FALSE(host::ViewRoles::looksEnabled(s.view->plusBtn()));
    EXPECT_TRUE(host::ViewRoles::isPressable(s.view->plusBtn()));
}

// A screen reader reads the count shown beside each button's name (none while collapsed at the lower bound),
// and hears it said after each press of the resident, the focus staying on the button; a count the owner
// only shows is not said.
TEST(ZOPChooseNumView, BothButtonsTellTheCountAndEachPressSaysIt) {
    Stepper s(5, 0);
    ui::detail::takeAnnouncements();
    const auto counts = [&] {
        return std::vector<std::string>{host::ViewRoles::description(s.view->minusBtn()),
                                        host::ViewRoles::description(s.view->plusBtn())};
    };
    using Said = std::vector<std::string>;
    EXPECT_EQ(counts(), (Said{"", ""}));
    EXPECT_TRUE(host::ViewActions::press(s.view->plusBtn()));
    EXPECT_EQ(counts(), (Said{"1", "1"}));
    EXPECT_EQ(ui::detail::takeAnnouncements(), Said{"1"});
    advance(0.31);
    EXPECT_TRUE(host::ViewActions::press(s.view->plusBtn()));
    EXPECT_TRUE(host::ViewActions::press(s.view->minusBtn()));
    EXPECT_TRUE(host::ViewActions::press(s.view->minusBtn()));
    EXPECT_EQ(counts(), (Said{"", ""}));
    EXPECT_EQ(ui::detail::takeAnnouncements(), (Said{"2", "1", "0"}));
    // Refused past the upper bound: the toast says why, no count is said.
    s.view->setValue(5, false, false);
    EXPECT_EQ(counts(), (Said{"5", "5 该商品仅剩5份"}));
    EXPECT_TRUE(host::ViewActions::press(s.view->plusBtn()));
    EXPECT_EQ(ui::detail::takeAnnouncements(), Said{});
    // A state picture in place of the buttons tells no count.
    s.view->setType(ZOPChooseNumView::kSoldOut);
    EXPECT_EQ(counts(), (Said{"", "已抢光"}));
}

// A plus button that adds nothing is read as greyed and tells why beside its name, as its picture shows it:
// the limit it stands at, or the goods' state; one that adds tells only the count.
TEST(ZOPChooseNumView, APlusThatAddsNothingTellsWhy) {
    struct Case {
        std::int64_t type;
        std::int64_t max;
        std::int64_t value;
        std::int64_t isHot;
        std::string told;
    };
    const std::vector<Case> cases{
        {ZOPChooseNumView::kNormal, 5, 2, 0, "2"},
        {ZOPChooseNumView::kNormal, 3, 3, 3, "3 该商品每天限购3份"},
        {ZOPChooseNumView::kNormal, 2, 2, 3, "2 该商品仅剩2份"},
        {ZOPChooseNumView::kNotYetOnSale, 5, 0, 0, "即将开始"},
        {ZOPChooseNumView::kSaleOver, 5, 0, 0, "已结束"},
        {ZOPChooseNumView::kSoldOut, 0, 0, 0, "已抢光"},
        {ZOPChooseNumView::kNotDeliverable, 5, 0, 0, "不配送"},
        {ZOPChooseNumView::kDirectPurchaseOnly, 5, 0, 0, "立即抢购"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        Stepper s(c.max, c.value, c.isHot);
        s.view->setType(c.type);
        EXPECT_EQ(host::ViewRoles::description(s.view->plusBtn()), c.told);
        EXPECT_EQ(host::ViewRoles::isGreyed(s.view->plusBtn()),
                  c.type != ZOPChooseNumView::kNormal || c.value == c.max);
    }
    // Taken below the limit again, it tells the count alone.
    Stepper s(3, 3, 3);
    EXPECT_TRUE(host::ViewActions::press(s.view->minusBtn()));
    EXPECT_EQ(host::ViewRoles::description(s.view->plusBtn()), "2");
}

TEST(ZOPChooseNumView, OverLimitToasts) {
    struct Case {
        std::int64_t isHot;
        std::string toast;
    };
    for (const Case& c : {Case{0, "该商品仅剩5份"}, Case{3, "该商品每天限购3份"}, Case{8, "该商品仅剩5份"}}) {
        Stepper s(5, 5, c.isHot);
        EXPECT_EQ(s.view->plusImageName(), "chosenum_plus_gray");
        s.view->setValue(6);
        advance(0.31);
        EXPECT_EQ(s.view->value(), 5);
        EXPECT_EQ(s.view->numLabel().text(), "5");
        EXPECT_EQ(s.changes, 0);
        EXPECT_EQ(s.toast(), c.toast) << c.isHot;
    }
}

TEST(ZOPChooseNumView, VetoKeepsEverything) {
    Stepper s(5, 4);
    std::vector<std::int64_t> asked;
    s.view->setWillChangeBlock([&](std::int64_t value) {
        asked.push_back(value);
        return false;
    });
    s.view->setValue(5);
    advance(0.31);
    EXPECT_EQ(asked, std::vector<std::int64_t>{5});
    EXPECT_EQ(s.view->value(), 4);
    EXPECT_EQ(s.view->numLabel().text(), "4");
    EXPECT_EQ(s.view->plusImageName(), "chosenum_plus");
    EXPECT_EQ(s.changes, 0);
}

TEST(ZOPChooseNumView, DisplayOnlySetIsSilentAndUnbounded) {
    Stepper s(5, 2);
    bool asked = false;
    s.view->setWillChangeBlock([&](std::int64_t) { return asked = true; });
    // A reused cell shows the next item's stored quantity, whatever the bounds of the item shown before.
    s.view->setValue(9, false, false);
    advance(0.01);
    EXPECT_EQ(s.view->value(), 9);
    EXPECT_EQ(s.view->numLabel().text(), "9");
    EXPECT_FALSE(asked);
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.toast(), "");
    s.view->setValue(0, false, false);
    EXPECT_EQ(s.view->minusBtn().alpha(), 0);
    s.view->setValue(-1);
    EXPECT_EQ(s.view->value(), 0);
}

TEST(ZOPChooseNumView, StatesShowOnlyTheirPicture) {
    const std::vector<std::pair<std::int64_t, std::string>> states{{0, "chosenum_ready_to_begin"},
                                                                   {1, "chosenum_plus_gray"},
                                                                   {2, "chosenum_plus_gray"},
                                                                   {3, "chosenum_plus_gray"},
                                                                   {5, "chosenum_rightnow"}};
    for (const auto& [state, image] : states) {
        Stepper s(5, 2);
        s.view->setType(state);
        EXPECT_EQ(s.view->plusImageName(), image);
        EXPECT_TRUE(s.view->minusBtn().isHidden());
        EXPECT_TRUE(s.view->numLabel().isHidden());
        EXPECT_FALSE(s.view->isUserInteractionEnabled());
        s.view->setType(ZOPChooseNumView::kNormal);
        EXPECT_FALSE(s.view->minusBtn().isHidden());
        EXPECT_TRUE(s.view->isUserInteractionEnabled());
        EXPECT_EQ(s.view->plusImageName(), "chosenum_plus");
    }
}

TEST(Shots, QuantityStepper) {
    // At the 120 x 60 points the deal tiles and cart lines give it.
    auto board = std::make_shared<ui::View>(ui::Rect(0, 0, 650, 80));
    board->setBackgroundColor(ui::Color::white());
    const std::vector<std::pair<std::int64_t, std::int64_t>> looks{{0, 4}, {2, 4}, {5, 4}, {0, 0}, {0, 5}};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        auto stepper = std::make_shared<ZOPChooseNumView>(
            ui::Rect(10 + 128.0 * static_cast<double>(i), 10, 120, 60), 5, 0);
        board->addSubview(stepper);
        stepper->setValue(looks[i].first, false, false);
        stepper->setType(looks[i].second);
    }
    advance(0.01);
    EXPECT_TRUE(host::Screenshot::writeShot(*board, "quantity_stepper"));
}

}  // namespace
