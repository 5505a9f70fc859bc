// The checkout road against the stand-in gateway: goods into the cart, the cart from its route, a quantity
// changed and a line deleted, "结算" into the confirmation with the resident's address and coupon, then
// another coupon, none, and a delivery time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPShopCarTeamCell.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Checkout/ZOPToHomePickerView.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/host/driver/TestDriver.h"
#include "tests/app/Checkout/support/CartStage.h"

namespace {

// Takes a cart through to its confirmation with answers from a running gateway, so the titles,
// rows and totals checked here come from the application's own requests. `fetch` turns a callback
// request into a blocking call, and its models are put in the shared cart before the cart screen
// opens. From there the test works on whatever screen is on top of the stage, and each step relies
// on the cart left by the one before. `rowTexts` reads single rows of the confirmation. The stage
// has to settle after a navigation before its top screen is read.
class CheckoutRoad : public checkouttest::CartStage {
  protected:
    // The texts of a row as the confirmation builds it.
    static std::vector<std::string> rowTexts(ZOPPlaceOrderViewController& screen, std::int64_t section,
                                             std::int64_t row) {
        // The cell is asked of the screen itself, not of its table, so the row need not be
        // scrolled into view.
        return host::TestDriver::visibleTexts(*screen.cellForRow(screen.tableView(), {section, row}));
    }
    // `Model` is named by the caller and `Call` is deduced: a lambda that starts the request with
    // the block it is given. The result is null when the answer carries no model.
    template <class Model, class Call>
    std::shared_ptr<Model> fetch(Call call) {
        std::optional<Model> got;
        // Kept apart from `got`, so that an answer without a model ends the wait too.
        bool done = false;
        call([&](const std::optional<Model>& model, const ZOPNetAPIManager::Error& error) {
            EXPECT_FALSE(error.has_value());
            got = model;
            done = true;
        });
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return done; }));
        return got ? std::make_shared<Model>(*got) : nullptr;
    }
};

TEST_F(CheckoutRoad, FromTheCartToTheConfirmationWithTheResidentsAddressAndCoupon) {
    resident.startGateway();
    ASSERT_TRUE(resident.signIn());
    auto& api = resident.api();
    auto noodles = fetch<ZOPPartner>([&](auto block) { api.getPartnerWithId(2, block); });
    auto beef = fetch<ZOPTeam>([&](auto block) { api.getTeamWithId(9, block); });
    auto soup = fetch<ZOPTeam>([&](auto block) { api.getTeamWithId(10, block); });
    ASSERT_TRUE(noodles && beef && soup);
    put(beef, noodles, 1);
    put(soup, noodles, 1);

    ZOPUrlHandle::sharedInstance().handelUrl("quilvane://shopcar");
    stage.settle(1.0);
    auto* cartScreen = dynamic_cast<ZOPShopCarViewController*>(stage.top());
    ASSERT_NE(cartScreen, nullptr);
    EXPECT_EQ(cartScreen->title(), "购物车(2)");

    auto cell = std::dynamic_pointer_cast<ZOPShopCarTeamCell>(cartScreen->tableView().cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The title counts pieces, not lines: two noodles and one soup make 3, though the cart still
    // has two lines.
    cell->shopView().chooseNumView().setValue(2);  // the beef noodles, plus once
    stage.settle(1.0);
    EXPECT_EQ(cartScreen->title(), "购物车(3)");
    // Row 1 is the soup, a single piece, so the count goes from 3 to 2 once the alert is
    // confirmed.
    cartScreen->commitEditingStyle(cartScreen->tableView(), ui::TableViewCell::EditingStyle::Delete, {0, 1});
    answerAlert("确定");
    stage.settle(1.0);
    EXPECT_EQ(cartScreen->title(), "购物车(2)");

    ASSERT_TRUE(stage.tap("结算"));
    stage.settle(1.0);
    auto* confirmation = dynamic_cast<ZOPPlaceOrderViewController*>(stage.top());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->shopCarPartner(),
              ZOPSettings::sharedInstance().shopCar()->shopCarPartners().at(2))
        << "the cart's own entry";
    // The address and the coupon both have to be in before any amount is read, because the total
    // depends on them.
    ASSERT_TRUE(
        qvtest::Resident::waitFor([&] { return confirmation->express() && confirmation->hasHongbao(); }));
    stage.settle(1.0);
    EXPECT_TRUE(stage.shows("李小明"));
    EXPECT_EQ(confirmation->hongbao()->amount, "3.00");
    EXPECT_EQ(rowTexts(*confirmation, 5, 1), (std::vector<std::string>{"红包抵扣", "-¥3.00"}));
    EXPECT_EQ(confirmation->delivery_fee(), 3.0);
    // Two bowls at 22.00 make 44.00; the delivery fee adds 3.00 and the coupon takes 3.00 off.
    EXPECT_EQ(confirmation->bottomCoinLabel().text(), "¥44.00");

    ZOPHongBao other;
    other.id = 77;
    other.amount = "5.00";
    confirmation->chooseHongbao(other);
    // 44.00 + 3.00 - 5.00. The label is read without settling, so choosing a coupon has to update
    // the total at once.
    EXPECT_EQ(confirmation->bottomCoinLabel().text(), "¥42.00");
    confirmation->chooseHongbao(std::nullopt);
    stage.settle(0.5);
    EXPECT_EQ(rowTexts(*confirmation, 5, 1), (std::vector<std::string>{"红包抵扣", "不使用红包"}));
    // With no coupon the goods and the fee stand alone: 44.00 + 3.00.
    EXPECT_EQ(confirmation->bottomCoinLabel().text(), "¥47.00");

    confirmation->didSelectRow(confirmation->tableView(), {2, 0});
    stage.settle(1.0);
    auto* picker = host::TestDriver::find<ZOPToHomePickerView>(stage.window());
    ASSERT_NE(picker, nullptr);
    picker->doneClick();
    stage.settle(1.0);
    // 0 means that no delivery time has been chosen; Done without turning a wheel takes the
    // picker's initial choice.
    EXPECT_NE(confirmation->expecttime(), 0);
    EXPECT_EQ(confirmation->expect_end_time() - confirmation->expecttime(), 30 * 60)
        << "the shop's 30-minute ranges";
}

}  // namespace
