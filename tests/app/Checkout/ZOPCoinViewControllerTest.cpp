// The coins page: the balance as the settings keep it, shown anew on every appearance.
#include <gtest/gtest.h>

#include <memory>

#include "app/Checkout/ZOPCoinViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Replaces the current user outright, always with id 1, so a second call with another score stands
// for a later answer about the same resident. The score stays a string, as the settings hold it.
void signInWithScore(const char* score) {
    ZOPUser user;
    user.id = 1;
    user.mobile = "13800000000";
    user.rawScore = score;
    ZOPSettings::sharedInstance().setCurrentUser(user);
}

// Two styles meet at index 4: "120" fills 0 to 2 and the space is 3, both at size 44, and the bold
// size 20 begins with the first character of the unit.
TEST(ZOPCoinViewController, BalanceIsALargeNumberThenBoldCoins) {
    const auto text = ZOPCoinViewController::balanceText("120");
    EXPECT_EQ(text.string(), "120 枚金币");
    EXPECT_EQ(text.attributesAt(0).font, ui::Font::system(44));
    EXPECT_EQ(text.attributesAt(3).font, ui::Font::system(44));
    EXPECT_EQ(text.attributesAt(4).font, ui::Font::boldSystem(20));
    EXPECT_EQ(text.attributesAt(4).color, ui::Color::white());
}

class CoinPageTest : public ::testing::Test {
  protected:
    // Declared before the stage, so it is built first and destroyed last; the screens are gone
    // before the resident's state is.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
};

TEST_F(CoinPageTest, ShowsTheScoreAndTheNewOneAfterComingBack) {
    signInWithScore("120");
    auto page = stage.push(std::make_shared<ZOPCoinViewController>());
    EXPECT_EQ(page->title(), "我的金币");
    EXPECT_EQ(page->coinLabel().attributedText()->string(), "120 枚金币");
    EXPECT_TRUE(stage.shows("获取金币"));
    EXPECT_TRUE(stage.shows("注册获得金币"));
    EXPECT_TRUE(stage.shows("购买商品返金币"));
    auto& table = page->tableView();
    // The first section's row carries the tick and the second one's does not, though both belong
    // to the same signed-in resident.
    EXPECT_EQ(page->cellForRow(table, {0, 0})->accessoryType(), ui::TableViewCell::AccessoryType::Checkmark);
    EXPECT_EQ(page->cellForRow(table, {1, 0})->accessoryType(), ui::TableViewCell::AccessoryType::None);
    EXPECT_FALSE(page->shouldHighlightRow(table, {0, 0}));

    // Covering the page and uncovering it again makes it appear a second time without being
    // rebuilt. The score changes while it is covered, so "135" can come only from reading the
    // settings again.
    stage.navigation().pushViewController(std::make_shared<ui::ViewController>(), false);
    stage.settle();
    signInWithScore("135");  // a later answer carried the user with a new score
    stage.navigation().popViewController(false);
    stage.settle();
    EXPECT_EQ(page->coinLabel().attributedText()->string(), "135 枚金币");
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "checkout_coins"));
}

TEST_F(CoinPageTest, ShowsTheBookedBalanceWhenNoAnswerCarriedTheUser) {
    resident.startGateway();
    ASSERT_TRUE(resident.signIn());
    const std::string signedIn = ZOPSettings::sharedInstance().currentUser()->score();
    // The shop pays a refund back later: the coins go back without an answer that carries the user.
    resident.gateway().withDatabase(
        [](gw::Database& db) { gw::Coins::spend(db, 1, 2 * 100, gw::Coins::refundTitle, 0); });
    auto page = stage.push(std::make_shared<ZOPCoinViewController>());
    // Read right after the push, before waiting for the gateway, so the label still has the
    // balance stored at sign-in.
    EXPECT_EQ(page->coinLabel().attributedText()->string(), signedIn + " 枚金币")
        << "the stored balance first";
    const std::string booked = std::to_string(std::stoll(signedIn) - 2) + " 枚金币";
    // The gateway answers asynchronously, so the label is polled. Once it has changed, the
    // settings must hold the lower balance too; otherwise the next appearance would start from the
    // old one.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] {
        return page->coinLabel().attributedText()->string() == booked;
    })) << page->coinLabel().attributedText()->string();
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->score(), std::to_string(std::stoll(signedIn) - 2));
}

// Without a current user there is no score to read, and the label falls back to "0" instead of
// staying empty.
TEST_F(CoinPageTest, NobodySignedInShowsNoCoins) {
    auto page = stage.push(std::make_shared<ZOPCoinViewController>());
    EXPECT_EQ(page->coinLabel().attributedText()->string(), "0 枚金币");
}

}  // namespace
