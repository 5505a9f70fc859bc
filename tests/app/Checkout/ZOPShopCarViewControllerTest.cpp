// The cart screen driven as a resident: titles, sections, footers and tips, edit mode, deletes, checkout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPShopCarSectionViews.h"
#include "app/Checkout/ZOPShopCarTeamCell.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewRoles.h"
#include "tests/app/Checkout/support/CartStage.h"
#include "tests/support/screens/ScreenReading.h"

namespace {

using checkouttest::CartStage;

class ShopCarScreenTest : public CartStage {
  protected:
    std::shared_ptr<ZOPShopCarViewController> open(std::int64_t partnerId = 0) {
        auto screen = std::make_shared<ZOPShopCarViewController>();
        screen->setPartner_id(partnerId);
        return stage.push(screen);
    }
    static ZOPShopCar& cart() { return *ZOPSettings::sharedInstance().shopCar(); }
    static std::shared_ptr<ZOPShopCarTeam> line(std::int64_t shopId, std::int64_t itemId) {
        return cart().shopCarPartners().at(shopId)->shopCarTeams().at(itemId);
    }
    // The title of the footer's button and its text of a section, as built now.
    static std::string footerText(ZOPShopCarViewController& screen, std::int64_t section) {
        auto footer = screen.viewForFooter(screen.tableView(), section);
        for (auto* label : host::TestDriver::findAll<ui::Label>(*footer)) {
            if (label->attributedText()) return label->attributedText()->string();
        }
        return "";
    }
    static bool payEnabled(ZOPShopCarViewController& screen, std::int64_t section) {
        auto footer = screen.viewForFooter(screen.tableView(), section);
        return host::TestDriver::find<ui::Button>(*footer)->isEnabled();
    }
    static std::string tipText(ZOPShopCarViewController& screen, std::int64_t section) {
        const std::int64_t rows = screen.numberOfRows(screen.tableView(), section);
        const auto entry = cart().shopCarPartners().at(screen.allkeys()[static_cast<std::size_t>(section)]);
        if (rows == static_cast<std::int64_t>(entry->shopCarTeams().size())) return "";
        return ZOPShopCarSectionViews::tipText(*entry).string();
    }
};

TEST_F(ShopCarScreenTest, TitleCountsUnitsAndTheOpenersShopComesFirst) {
    auto a = shop(3, "0", "100000");
    auto b = shop(5, "0", "100000");
    put(item(31, a, "2.00"), a, 2);
    put(item(51, b, "1.00"), b, 1);
    auto screen = open(5);
    EXPECT_EQ(screen->title(), "购物车(3)");
    EXPECT_EQ(screen->allkeys(), (std::vector<std::int64_t>{5, 3}));
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItem());
    auto plain = open();
    EXPECT_EQ(plain->allkeys(), (std::vector<std::int64_t>{3, 5}))
        << "the cart's own order without an opener";
}

TEST_F(ShopCarScreenTest, AScreenReaderReadsEveryControlByWhatItSaysOrDoes) {
    auto a = shop(3, "0", "100000");
    auto b = shop(5, "0", "100000");
    put(item(31, a, "2.00"), a, 2);
    put(item(51, b, "1.00"), b, 1);
    open();
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{});
    // Each shop's subtotal is read before its checkout: the keyboard stops at it.
    std::vector<std::string> subtotals;
    for (auto* label : host::TestDriver::findAll<ui::Label>(stage.window())) {
        const std::string text = host::ViewRoles::name(*label);
        if (text.rfind("小计:", 0) == 0 && host::ViewRoles::isReadingStop(*label)) subtotals.push_back(text);
    }
    EXPECT_EQ(subtotals.size(), 2u);
}

// The ticks are pictures: a screen reader reads each as a check box named by its item or shop, checked while
// ticked, and 全选 as one.
TEST_F(ShopCarScreenTest, TicksAreCheckBoxesNamedByWhatTheyTick) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    put(item(32, a, "2.00"), a, 1);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    const auto checked = [&](const std::string& name) {
        ui::View* box = qvtest::objectNamed(stage.window(), name);
        if (box == nullptr) {
            ADD_FAILURE() << "no object " << name;
            return false;
        }
        EXPECT_EQ(host::ViewRoles::kind(*box), host::AccessKind::CheckBox) << name;
        EXPECT_TRUE(host::ViewRoles::isPressable(*box)) << name;
        return host::ViewRoles::isChecked(*box);
    };
    EXPECT_FALSE(checked("选择 商品31"));
    EXPECT_FALSE(checked("选择 小店3"));
    EXPECT_FALSE(checked("全选"));
    screen->didSelectRow(screen->tableView(), {0, 0});
    stage.settle(0.5);
    EXPECT_TRUE(checked("选择 商品31"));
    EXPECT_FALSE(checked("选择 商品32"));
    screen->selectAllTeams();
    stage.settle(0.5);
    EXPECT_TRUE(checked("选择 商品32"));
    EXPECT_TRUE(checked("选择 小店3"));
    EXPECT_TRUE(checked("全选"));
}

TEST_F(ShopCarScreenTest, EmptyCartShowsThePlaceholderAndLeavesEditMode) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    ASSERT_TRUE(screen->isEditing());
    line(3, 31)->setQuantity(0);
    stage.settle(1.0);
    EXPECT_EQ(screen->title(), "购物车");
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(screen->isEditing());
    EXPECT_TRUE(stage.shows("空空如也"));
    EXPECT_EQ(screen->numberOfSections(screen->tableView()), 0);
}

TEST_F(ShopCarScreenTest, FooterAndTipFollowTheShopsAmounts) {
    struct Case {
        const char* name;
        const char* begin;
        const char* freeFrom;
        const char* price;
        bool payEnabled;
        const char* footer;
        const char* tip;  // "" when the row is absent
    };
    const Case cases[] = {
        {"below the minimum", "20", "30", "12.50", false, "小计:  ¥12.50 （不含配送费）", "还差¥7.50起送"},
        {"minimum reached", "20", "30", "20.00", true, "小计:  ¥20.00 （不含配送费）", "还差¥10.00免配送费"},
        {"free delivery reached", "20", "30", "30.00", true, "小计:  ¥30.00 （免配送费）", ""},
        {"never free", "20", "100000", "25.00", true, "小计:  ¥25.00 （不含配送费）", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZOPSettings::sharedInstance().setShopCar(std::make_shared<ZOPShopCar>());
        auto s = shop(4, c.begin, c.freeFrom);
        put(item(41, s, c.price), s, 1);
        auto screen = open();
        EXPECT_EQ(payEnabled(*screen, 0), c.payEnabled);
        EXPECT_EQ(footerText(*screen, 0), c.footer);
        EXPECT_EQ(tipText(*screen, 0), c.tip);
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
}

TEST_F(ShopCarScreenTest, FlashSaleNewUserRuleNeedsASignedInUserWhoNeverPaid) {
    auto vuz = shop(1, "0", "39", 1);
    put(item(11, vuz, "9.90"), vuz, 1);
    auto screen = open();
    EXPECT_EQ(footerText(*screen, 0), "小计:  ¥9.90 （不含配送费）") << "signed out";
    EXPECT_EQ(tipText(*screen, 0), "还差¥29.10免配送费");
    signIn(-1);
    EXPECT_EQ(footerText(*screen, 0), "小计:  ¥9.90 （不含配送费）") << "flag unknown";
    signIn(0);
    EXPECT_EQ(footerText(*screen, 0), "小计:  ¥9.90 （免配送费）");
    EXPECT_EQ(tipText(*screen, 0), "优惠:新用户首单免配送费");
    screen->didSelectRow(screen->tableView(), {0, 1});
    EXPECT_TRUE(eventLabels(ZOPShopCarViewController::kMakeupEvent).empty())
        << "the new-user tip does nothing";
    EXPECT_EQ(stage.top(), screen.get());
}

TEST_F(ShopCarScreenTest, EditModeDisablesEveryCheckoutUntilLeft) {
    auto a = shop(3, "0", "100000");
    auto b = shop(5, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    put(item(51, b, "1.00"), b, 1);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    EXPECT_FALSE(payEnabled(*screen, 0));
    EXPECT_FALSE(payEnabled(*screen, 1));
    EXPECT_LT(screen->tableView().frame().height(), screen->view()->frame().height());
    ASSERT_TRUE(tapBarButton("完成"));
    EXPECT_TRUE(payEnabled(*screen, 0));
    EXPECT_TRUE(payEnabled(*screen, 1));
}

TEST_F(ShopCarScreenTest, SelectionByRowShopAndAllSurvivesALayoutPass) {
    auto a = shop(3, "0", "100000");
    auto b = shop(5, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    put(item(32, a, "2.00"), a, 1);
    put(item(51, b, "1.00"), b, 1);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    EXPECT_FALSE(screen->deleteButton().isEnabled()) << "nothing ticked";
    EXPECT_TRUE(screen->selectBtn().isEnabled());

    screen->didSelectRow(screen->tableView(), {0, 0});
    EXPECT_EQ(screen->selectedItems().size(), 1u);
    EXPECT_TRUE(screen->deleteButton().isEnabled());
    screen->view()->setNeedsLayout();
    stage.settle(0.5);
    EXPECT_EQ(screen->selectedItems().size(), 1u) << "a layout pass keeps the ticks";

    screen->comePartner(0);  // the header: not all ticked, so all
    EXPECT_EQ(screen->selectedItems().size(), 2u);
    screen->comePartner(0);  // all ticked: none
    EXPECT_TRUE(screen->selectedItems().empty());

    screen->didSelectRow(screen->tableView(), {0, 0});
    screen->didSelectRow(screen->tableView(), {0, 1});
    screen->didSelectRow(screen->tableView(), {1, 0});
    EXPECT_FALSE(screen->selectBtn().isEnabled()) << "every line ticked one by one";
    EXPECT_EQ(screen->selectBtn().currentImage(), ui::Image::named("order_selected"));
    screen->selectAllTeams();
    EXPECT_TRUE(screen->selectedItems().empty());
    EXPECT_EQ(screen->selectBtn().currentImage(), ui::Image::named("order_unselect"));
    screen->selectAllTeams();
    EXPECT_EQ(screen->selectedItems().size(), 3u);

    ASSERT_TRUE(tapBarButton("完成"));
    ASSERT_TRUE(tapBarButton("编辑"));
    EXPECT_TRUE(screen->selectedItems().empty()) << "edit mode starts empty";
}

TEST_F(ShopCarScreenTest, MultiDeleteAsksThenDeletesTheTickedLinesAndLeavesEditMode) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 2);
    put(item(32, a, "2.00"), a, 1);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    screen->selectAllTeams();
    ASSERT_TRUE(stage.tap("删除"));
    EXPECT_EQ(alert()->title(), "确认删除这些商品?");
    answerAlert("取消");
    EXPECT_EQ(cart().quantity(), 3);
    EXPECT_EQ(screen->selectedItems().size(), 2u) << "cancelling keeps the ticks";
    ASSERT_TRUE(stage.tap("删除"));
    answerAlert("确定");
    stage.settle(1.0);
    EXPECT_EQ(cart().quantity(), 0);
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(screen->title(), "购物车");
    EXPECT_EQ(eventLabels(ZOPShopCarViewController::kDeleteEvent).size(), 1u);
}

// Deleting every line by keys: the focus was on 删除 when the question came; the bar goes with edit mode, and
// the focus goes to what the emptied list shows where the bar was, so that a screen reader reads it.
TEST_F(ShopCarScreenTest, OnceEmptiedTheFocusGoesFromDeleteToWhatTheListSaysInItsPlace) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 2);
    auto screen = open();
    ASSERT_TRUE(tapBarButton("编辑"));
    screen->selectAllTeams();
    ui::Window& window = stage.window();
    const auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            stage.settle(0.05);
            host::Arrival::follow(window);
        }
    };
    host::Arrival::reset();
    frames();
    ui::View* remove = host::TestDriver::findText(window, "删除");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(host::KeyFocus::reach(*remove));
    frames();
    ASSERT_TRUE(host::ViewActions::press(*remove));
    frames();
    ASSERT_NE(host::KeyFocus::focused(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*host::KeyFocus::focused()), "取消")
        << "the focus arrives on the answer that keeps the goods";
    answerAlert("确定");
    frames();
    EXPECT_EQ(cart().quantity(), 0);
    ui::View* focused = host::KeyFocus::focused();
    ASSERT_NE(focused, nullptr) << "the focus stayed on the bar that went";
    EXPECT_EQ(host::ViewRoles::name(*focused), "空空如也");
    host::Arrival::reset();
}

TEST_F(ShopCarScreenTest, SwipeDeletesOneLineAfterAskingAndNeverTheTipRow) {
    auto a = shop(3, "20", "30");
    put(item(31, a, "2.00"), a, 1);
    put(item(32, a, "3.00"), a, 1);
    auto screen = open();
    auto& table = screen->tableView();
    EXPECT_TRUE(screen->canEditRow(table, {0, 0}));
    EXPECT_FALSE(screen->canEditRow(table, {0, 2})) << "the tip row";
    ASSERT_TRUE(table.swipeToDelete({0, 1}));
    screen->commitEditingStyle(table, ui::TableViewCell::EditingStyle::Delete, {0, 1});
    answerAlert("取消");
    EXPECT_EQ(cart().teamCount(), 2);
    screen->commitEditingStyle(table, ui::TableViewCell::EditingStyle::Delete, {0, 1});
    answerAlert("确定");
    EXPECT_EQ(cart().teamCount(), 1);
    EXPECT_EQ(cart().shopCarPartners().at(3)->shopCarTeams().count(32), 0u);
}

TEST_F(ShopCarScreenTest, TipRowTapsOpenTheShopOrTheMakeUpPage) {
    auto noodles = shop(3, "20", "30");
    auto vuz = shop(1, "0", "39", 1);
    put(item(31, noodles, "2.00"), noodles, 1);
    put(item(11, vuz, "9.90"), vuz, 1);
    auto screen = open();
    ASSERT_EQ(screen->allkeys(), (std::vector<std::int64_t>{1, 3}));

    setParameters({{"vuz_coudan_url", ""}});
    screen->didSelectRow(screen->tableView(), {0, 1});
    stage.settle(1.0);
    auto* standIn = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->className(), "ZOPFBITeamsViewController");
    stage.navigation().popToViewController(screen.get(), false);

    setParameters({{"vuz_coudan_url", "quilvane://shopcar"}});
    screen->didSelectRow(screen->tableView(), {0, 1});
    stage.settle(1.0);
    EXPECT_NE(dynamic_cast<ZOPShopCarViewController*>(stage.top()), nullptr) << "the configured route opened";
    stage.navigation().popToViewController(screen.get(), false);

    screen->didSelectRow(screen->tableView(), {1, 1});
    stage.settle(1.0);
    standIn = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->className(), "ZOPPartnerViewController");
    EXPECT_EQ(standIn->properties().value("partnerId", 0), 3);
    EXPECT_EQ(eventLabels(ZOPShopCarViewController::kMakeupEvent),
              (std::vector<std::string>{"0", "0", "23"}));
}

TEST_F(ShopCarScreenTest, CheckoutSignedOutOpensTheSameEntryAfterSigningIn) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    auto screen = open();
    ASSERT_TRUE(stage.tap("结算"));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(stage.top(), screen.get()) << "nothing opens before the login";
    logins[0].success(1);
    stage.settle(1.0);
    auto* confirmation = dynamic_cast<ZOPPlaceOrderViewController*>(stage.top());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->shopCarPartner(), cart().shopCarPartners().at(3)) << "the cart's own entry";
    EXPECT_EQ(eventLabels(ZOPShopCarViewController::kConfirmEvent).size(), 1u);

    stage.navigation().popToViewController(screen.get(), false);
    stage.settle(0.5);
    ASSERT_TRUE(stage.tap("结算"));
    ASSERT_EQ(logins.size(), 2u);
    stage.settle(1.0);  // the resident cancels: the gate never calls back
    EXPECT_EQ(stage.top(), screen.get());
    EXPECT_EQ(eventLabels(ZOPShopCarViewController::kConfirmEvent).size(), 1u);
}

TEST_F(ShopCarScreenTest, TheRouteOpensTheCart) {
    auto a = shop(3, "0", "100000");
    put(item(31, a, "2.00"), a, 1);
    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://shopcar");
    stage.settle(1.0);
    auto* cartScreen = dynamic_cast<ZOPShopCarViewController*>(stage.top());
    ASSERT_NE(cartScreen, nullptr);
    EXPECT_EQ(cartScreen->title(), "购物车(1)");
}

}  // namespace
