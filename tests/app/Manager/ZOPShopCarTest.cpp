/*
 * Exercises the shopping cart, from single add checks to switching the delivery point. Items go
 * through addTeam into one entry per shop, which holds one line per item; changing a line's
 * quantity, removing an entry or emptying the cart posts a change on a later run loop turn. Tests
 * therefore turn the loop through takeChanges before comparing, and also use it to forget posts
 * from their setup. Prompts are replaced by recorders, so refusals are read as text and an alert
 * waits for the test's answer. Other tests build entries outside the cart to check amounts,
 * delivery figures and the cart text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"

namespace {

// Records what the cart shows and answers its alerts as told.
class ShopCarTest : public ::testing::Test {
  protected:
    // The loop is drained first, so notifications deferred by an earlier test are delivered before
    // this test's observers exist and cannot land in its lists.
    void SetUp() override {
        core::RunLoop::main().runUntilIdle();
        ZOPAppShell::setDelegate(&shell_);
        saved_ = ZOPShopCarPrompts::current();
        // The slots are positional: error text, plain message, then the alert. The prefix records
        // which of the first two was used. The alert's answer is stored, not called, so a test
        // decides when and how the resident replies.
        ZOPShopCarPrompts::current() = ZOPShopCarPrompts{
            [this](const std::string& text) { shown_.push_back("error:" + text); },
            [this](const std::string& text) { shown_.push_back("message:" + text); },
            [this](const std::string& title, const std::string& message, const std::string& cancel,
                   const std::string& confirm, std::function<void(bool)> answer) {
                alerts_.push_back(title + "|" + message + "|" + cancel + "|" + confirm);
                pendingAnswer_ = std::move(answer);
            },
        };
        // Just the object's address is recorded, for comparison with a line the test holds or with
        // null.
        cartToken_ = core::NotificationCenter::defaultCenter().addObserver(
            kZOPShopCarChangeNotify, [this](const core::Notification& n) { changes_.push_back(n.object); });
        expressToken_ = core::NotificationCenter::defaultCenter().addObserver(
            kVUZPartnerExpressStatusChangeNotification,
            [this](const core::Notification& n) { expressChanges_.push_back(n.object); });
    }
    void TearDown() override {
        // Deferred work has to run while the recording prompts and the test shell are still in
        // place, so this comes before both are put back.
        core::RunLoop::main().runUntilIdle();
        ZOPShopCarPrompts::current() = saved_;
        ZOPAppShell::setDelegate(nullptr);
    }

    ZOPShopCar& cart() { return *cart_; }

    // Runs the deferred change notifications and returns their objects, forgetting them.
    std::vector<const void*> takeChanges() {
        // The exchange hands over the list and leaves an empty one, so a later call reports just
        // the posts made since this one.
        core::RunLoop::main().runPending();
        return std::exchange(changes_, {});
    }

  public:
    static std::shared_ptr<ZOPPartner> shop(std::int64_t id, std::int64_t vuz = 0) {
        auto partner = std::make_shared<ZOPPartner>();
        partner->id = id;
        partner->vuz = vuz;
        return partner;
    }

    // Makes an item with none of the add restrictions: a stock of 100 is far above what the tests
    // add, so a test switches on just the rule it is about.
    static std::shared_ptr<ZOPTeam> item(std::int64_t id, std::int64_t shopId,
                                         const std::string& price = "1") {
        auto team = std::make_shared<ZOPTeam>();
        team->id = id;
        team->partner_id = shopId;
        team->max_number = 100;
        team->rawTeam_price = price;
        team->title = "商品" + std::to_string(id);
        return team;
    }

    std::shared_ptr<ZOPShopCar> cart_ = std::make_shared<ZOPShopCar>();
    qvtest::Resident resident_;
    // Public, like the members around it, because the case functions reach it through a
    // ShopCarTest reference; protected access from the derived test class would not allow that.
    residentstate::NetworkShell shell_;
    std::vector<std::string> shown_;
    std::vector<std::string> alerts_;
    std::function<void(bool)> pendingAnswer_;
    std::vector<const void*> changes_;
    std::vector<const void*> expressChanges_;
    ZOPShopCarPrompts saved_;
    core::ObserverToken cartToken_;
    core::ObserverToken expressToken_;
};

// Rows that break two rules pin down which is asked first: the network before the item's shop, the
// shop before presale, the daily limit before stock, and new-user and group items before presale.
// The stock text does not subtract the cart's own units: with a stock of 3 and 3 in the cart it
// still says 3.
TEST_F(ShopCarTest, AddChecksInOrderShowTheFirstFailingReason) {
    struct Case {
        const char* name;
        std::int64_t alreadyInCart;  // units added before the item is made restrictive
        std::function<void(ShopCarTest&, ZOPTeam&, ZOPPartner&)> arrange;
        const char* shown;  // "" when the add is allowed
    };
    const Case cases[] = {
        {"allowed", 0, [](ShopCarTest&, ZOPTeam&, ZOPPartner&) {}, ""},
        {"offline beats everything", 0,
         [](ShopCarTest& t, ZOPTeam& team, ZOPPartner&) {
             t.shell_.status = 0;
             team.partner_id = 99;
             team.presale = 1;
         },
         "error:您的网络好像不可用"},
        {"item of another shop", 0,
         [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) {
             team.partner_id = 99;
             team.presale = 1;
         },
         "message:该商品不支持购物车"},
        {"flash-sale shop of another city", 0,
         [](ShopCarTest&, ZOPTeam&, ZOPPartner& shop) {
             // The city's flash-sale shop is 7 and this one is 5, so the item is refused with the
             // city's name in the text. In the next rows 5 matches and passes, and 0 means there
             // is no shop to compare with, which passes too.
             shop.vuz = 1;
             residentstate::setCity(7, "杭州");
         },
         "message:该商品不支持杭州地区购买"},
        {"flash-sale shop of this city", 0,
         [](ShopCarTest&, ZOPTeam&, ZOPPartner& shop) {
             shop.vuz = 1;
             residentstate::setCity(5);
         },
         ""},
        {"city without a flash-sale shop", 0,
         [](ShopCarTest&, ZOPTeam&, ZOPPartner& shop) {
             shop.vuz = 1;
             residentstate::setCity(0);
         },
         ""},
        {"daily limit reached", 2, [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) { team.tag = 2; },
         "message:该商品每天限购2份"},
        {"daily limit not reached", 1, [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) { team.tag = 2; }, ""},
        {"daily limit beats stock", 2,
         [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) {
             // Two units in the cart use up both the daily limit of 2 and the stock of 2; the
             // limit's text wins.
             team.tag = 2;
             team.max_number = 2;
         },
         "message:该商品每天限购2份"},
        {"stock used up by the cart", 3,
         [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) { team.max_number = 3; }, "message:该商品仅剩3份"},
        {"sold out", 0, [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) { team.now_number = 100; },
         "message:该商品仅剩0份"},
        {"new users only beats presale", 0,
         [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) {
             team.new_user_only = 1;
             team.presale = 1;
         },
         "message:该商品仅限新用户购买"},
        {"group item beats presale", 0,
         [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) {
             team.taggroup = 1;
             team.presale = 1;
         },
         "message:该商品不支持购物车,请直接购买"},
        {"presale", 0, [](ShopCarTest&, ZOPTeam& team, ZOPPartner&) { team.presale = 1; },
         "message:预售商品不支持购物车,请直接购买"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts afresh, since a city, an offline status or a filled cart left by one
        // case would decide the next.
        resident_.reset();
        cart_ = std::make_shared<ZOPShopCar>();
        shell_.status = 1;
        shown_.clear();
        auto partner = shop(5);
        auto team = item(3, 5);
        for (std::int64_t i = 0; i < c.alreadyInCart; ++i) cart().addTeam(team, partner);
        ASSERT_EQ(cart().teamQuantityWithTeam(*team), c.alreadyInCart);
        c.arrange(*this, *team, *partner);

        const bool allowed = cart().canAddTeam(team, partner);
        EXPECT_EQ(allowed, std::string(c.shown).empty());
        if (allowed) {
            EXPECT_TRUE(shown_.empty());
        } else {
            EXPECT_EQ(shown_, std::vector<std::string>{c.shown});
        }
        shown_.clear();
        // addTeam runs the checks itself, so a caller need not ask first. A refused add leaves the
        // quantity alone and shows one text, not two.
        cart().addTeam(team, partner);
        EXPECT_EQ(cart().teamQuantityWithTeam(*team), c.alreadyInCart + (allowed ? 1 : 0));
        EXPECT_EQ(shown_.size(), allowed ? 0u : 1u) << "adding shows the same reason once";
    }
}

// A page that has no shop for the item asks with none: the item is refused as another shop's is, with its
// reason shown (the network's first), and nothing is added.
TEST_F(ShopCarTest, AnItemAskedWithNoShopIsRefusedWithItsReason) {
    const struct {
        int status;
        const char* shown;
    } cases[] = {{1, "message:该商品不支持购物车"}, {0, "error:您的网络好像不可用"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        shell_.status = c.status;
        shown_.clear();
        auto team = item(3, 5);
        EXPECT_FALSE(cart().canAddTeam(team, nullptr));
        EXPECT_EQ(shown_, std::vector<std::string>{c.shown});
        // The add path must also cope with a null shop: it refuses before any entry is made for
        // it.
        cart().addTeam(team, nullptr);
        EXPECT_EQ(cart().teamQuantityWithTeam(*team), 0);
    }
}

TEST_F(ShopCarTest, AddingMakesOneRealEntryPerShopAndOneLinePerItem) {
    auto a = shop(5);
    auto b = shop(6);
    cart().addTeam(item(3, 5), a);
    cart().addTeam(item(3, 5), a);  // another object of the same item
    cart().addTeam(item(4, 5), a);
    cart().addTeam(item(8, 6), b);
    EXPECT_EQ(cart().shopCarPartners().size(), 2u);
    EXPECT_TRUE(cart().shopCarPartners().at(5)->isRealShopCar());
    EXPECT_EQ(cart().shopCarPartners().at(5)->shopCarTeams().size(), 2u);
    // Units add up to 2 + 1 + 1 = 4, while teamCount counts lines, so the doubled item 3 counts
    // once and gives 3.
    EXPECT_EQ(cart().quantity(), 4);
    EXPECT_EQ(cart().teamCount(), 3);
    EXPECT_EQ(cart().teamQuantityWithTeam(*item(3, 5)), 2);
    // Shop and item must both match: shop 6 is in the cart but without item 3, and shop 5 has no
    // item 9.
    EXPECT_EQ(cart().teamQuantityWithTeam(*item(3, 6)), 0);
    EXPECT_EQ(cart().teamQuantityWithTeam(*item(9, 5)), 0);
}

TEST_F(ShopCarTest, ChangeIsPostedOnTheNextLoopTurnWithTheLine) {
    auto partner = shop(5);
    cart().addTeam(item(3, 5), partner);
    EXPECT_TRUE(changes_.empty()) << "not while the add runs";
    const ZOPShopCarTeam* line = cart().shopCarPartners().at(5)->shopCarTeams().at(3).get();
    EXPECT_EQ(takeChanges(), std::vector<const void*>{line});
}

TEST_F(ShopCarTest, QuantityRules) {
    auto partner = shop(5);
    cart().addTeam(item(3, 5), partner);
    // Held by shared pointer because the line is still used after quantity 0 has removed it and
    // its entry from the cart.
    auto line = cart().shopCarPartners().at(5)->shopCarTeams().at(3);
    takeChanges();

    line->setQuantity(1);
    EXPECT_TRUE(takeChanges().empty()) << "same quantity: nothing";
    line->setQuantity(-2);
    EXPECT_EQ(line->quantity(), 1) << "negative quantities are refused";
    EXPECT_TRUE(takeChanges().empty());
    line->setQuantity(5);
    EXPECT_EQ(cart().quantity(), 5);
    EXPECT_EQ(takeChanges(), std::vector<const void*>{line.get()});

    line->setQuantity(0);
    EXPECT_TRUE(cart().shopCarPartners().empty()) << "the last line takes its entry along";
    EXPECT_EQ(takeChanges(), std::vector<const void*>{line.get()});
    // An unchanged quantity is ignored unless it is 0. Zero goes through again even though the
    // entry is gone, so the line has to cope with finding nothing left to remove.
    line->setQuantity(0);
    EXPECT_EQ(takeChanges(), std::vector<const void*>{line.get()}) << "0 again still posts";
}

TEST_F(ShopCarTest, RemovingOneOfTwoLinesKeepsTheEntry) {
    auto partner = shop(5);
    cart().addTeam(item(3, 5), partner);
    cart().addTeam(item(4, 5), partner);
    cart().shopCarPartners().at(5)->shopCarTeams().at(3)->setQuantity(0);
    ASSERT_EQ(cart().shopCarPartners().size(), 1u);
    EXPECT_EQ(cart().shopCarPartners().at(5)->shopCarTeams().count(3), 0u);
    EXPECT_EQ(cart().quantity(), 1);
}

TEST_F(ShopCarTest, RemovingTheLastLineOfTheFlashSaleShopResetsItsCourierState) {
    auto flash = shop(9, 1);
    // Gives the shop a courier state to lose. The call may post an express notification of its
    // own, so the list is emptied before the part under test.
    flash->setIs_express(1);
    expressChanges_.clear();
    cart().addTeam(item(3, 9), flash);
    cart().shopCarPartners().at(9)->shopCarTeams().at(3)->setQuantity(0);
    EXPECT_TRUE(cart().shopCarPartners().empty());
    EXPECT_EQ(flash->rawIs_express, -1);
    // No loop turn comes before this check: the express notification is delivered at once, unlike
    // the cart's deferred change posts.
    EXPECT_EQ(expressChanges_, std::vector<const void*>{flash.get()});
}

TEST_F(ShopCarTest, BuyNowLineAtZeroLeavesTheCartLineOfTheSameItemAlone) {
    auto partner = shop(5);
    auto team = item(3, 5);
    cart().addTeam(team, partner);
    cart().addTeam(team, partner);

    // This entry stands outside the cart but has the same shop and item ids as the cart's line, so
    // a removal that went by ids alone would take the cart's two units away.
    ZOPShopCarPartner buyNow(partner);
    auto line = std::make_shared<ZOPShopCarTeam>(team);
    buyNow.shopCarTeams()[team->id] = line;
    line->setQuantity(1);
    line->setQuantity(0);
    EXPECT_EQ(cart().teamQuantityWithTeam(*team), 2);
    cart().updateShopCarPartner(ZOPShopCarPartner(partner));
    EXPECT_EQ(cart().shopCarPartners().size(), 1u) << "an empty outside entry does not remove the cart's";
}

// A line can be held longer than the cart keeps it. Its quantity must still be settable, both
// after the cart has dropped it and after the cart itself is destroyed.
TEST_F(ShopCarTest, LinesHeldByScreensOutliveTheirCart) {
    auto partner = shop(5);
    cart().addTeam(item(3, 5), partner);
    cart().addTeam(item(4, 5), partner);
    auto dropped = cart().shopCarPartners().at(5)->shopCarTeams().at(3);
    auto orphan = cart().shopCarPartners().at(5)->shopCarTeams().at(4);
    cart().dropShopCar();
    cart().addTeam(item(3, 5), partner);
    // The cart now holds a different line object under the same ids, shop 5 and item 3. Removal
    // has to go by the object, or the old line reaching 0 would erase the new one.
    dropped->setQuantity(0);
    EXPECT_EQ(cart().teamQuantityWithTeam(*item(3, 5)), 1) << "the new line of the item stays";

    // With the cart destroyed first, setting 0 must not reach back into it. The closing loop turn
    // then delivers the deferred post with no cart left.
    cart_.reset();
    orphan->setQuantity(0);
    EXPECT_EQ(orphan->quantity(), 0);
    core::RunLoop::main().runPending();
}

TEST_F(ShopCarTest, RemovingAnEntryOrEverythingPostsWithoutALine) {
    auto a = shop(5);
    cart().addTeam(item(3, 5), a);
    cart().addTeam(item(8, 6), shop(6));
    takeChanges();
    cart().removeShopCarPartner(*cart().shopCarPartners().at(5));
    EXPECT_EQ(cart().shopCarPartners().count(5), 0u);
    // A null object marks a change not tied to one line, so an observer must test for null before
    // it treats the object as a line.
    EXPECT_EQ(takeChanges(), std::vector<const void*>{nullptr});
    cart().dropShopCar();
    EXPECT_EQ(cart().quantity(), 0);
    EXPECT_EQ(takeChanges(), std::vector<const void*>{nullptr});
}

// Amounts are compared without tolerance. In doubles 0.1 times 3 gives 0.30000000000000004, while
// 10 cents times 3 is 30 cents, exactly the double 0.3. In the same way 12345678 cents times 3 is
// 37037034, or 370370.34. An empty price counts as 0.
TEST_F(ShopCarTest, AmountIsExactInCents) {
    const struct {
        const char* price;
        std::int64_t units;
        double amount;
    } cases[] = {
        {"9.9", 2, 19.8}, {"0.1", 3, 0.3}, {"123456.78", 3, 370370.34}, {"", 2, 0.0}, {"12.50", 1, 12.5}};
    for (const auto& c : cases) {
        ZOPShopCarPartner entry(shop(5));
        auto line = std::make_shared<ZOPShopCarTeam>(item(3, 5, c.price));
        // The line is put into the entry by hand, so neither the add checks nor the cart takes
        // part in the sum.
        entry.shopCarTeams()[3] = line;
        line->setQuantity(c.units);
        EXPECT_EQ(entry.price(), c.amount) << c.price << " x " << c.units;
        EXPECT_EQ(entry.quantity(), c.units);
    }
}

// Both thresholds are inclusive: 20 reaches a minimum of 20, and 50 reaches free delivery from 50.
// A free-delivery threshold of 100000 means there is none, so even 200000 is not free, while
// 99999.99 still counts. The tip shows while the minimum or a real free threshold is unmet, which
// is why 10 against 20 shows it and 200000 does not. Empty thresholds count as 0.
TEST_F(ShopCarTest, DeliveryFiguresFollowTheShopsThresholds) {
    const struct {
        const char* minimum;
        const char* freeFrom;
        const char* price;
        bool canDeliver;
        bool free;
        bool tip;
    } cases[] = {
        {"20", "50", "19.99", false, false, true},  {"20", "50", "20", true, false, true},
        {"20", "50", "50", true, true, false},      {"20", "100000", "200000", true, false, false},
        {"20", "100000", "10", false, false, true}, {"20", "99999.99", "100000", true, true, false},
        {"", "", "0", true, true, false},
    };
    for (const auto& c : cases) {
        auto partner = shop(5);
        partner->delivery_begin_money = c.minimum;
        partner->rawDelivery_end_money = c.freeFrom;
        ZOPShopCarPartner entry(partner);
        auto line = std::make_shared<ZOPShopCarTeam>(item(3, 5, c.price));
        entry.shopCarTeams()[3] = line;
        // One unit makes the entry's amount equal to the row's price.
        line->setQuantity(1);
        SCOPED_TRACE(std::string(c.minimum) + " / " + c.freeFrom + " at " + c.price);
        EXPECT_EQ(entry.canDelivery(), c.canDeliver);
        EXPECT_EQ(entry.freeDelivery(), c.free);
        EXPECT_EQ(entry.showDeliveryTip(), c.tip);
    }
}

TEST_F(ShopCarTest, CourierThresholdOfTheFlashSaleShopFollowsTheCity) {
    residentstate::setCity(9, "杭州", "6", "88");
    auto flash = shop(9, 1);
    flash->rawDelivery_end_money = "30";
    flash->setIs_express(1);
    ZOPShopCarPartner entry(flash);
    auto line = std::make_shared<ZOPShopCarTeam>(item(3, 9, "40"));
    entry.shopCarTeams()[3] = line;
    line->setQuantity(1);
    // The amount of 40 lies between the two thresholds, below 88 and above 30, so the answer tells
    // which one was used. Turning the courier state off below flips it on the same entry, so the
    // threshold is chosen at each call.
    EXPECT_FALSE(entry.freeDelivery()) << "the city's 88, not the shop's 30";
    flash->setIs_express(0);
    EXPECT_TRUE(entry.freeDelivery());
}

// Shop and item disagree in every row, so the result shows which one was asked. For the deciding
// side, either vuz 1 or a tohome of Y is enough for 1.
TEST_F(ShopCarTest, ToHomeOfCartEntriesByShopAndOfOtherEntriesByTheirFirstItem) {
    const struct {
        bool real;
        std::int64_t shopVuz;
        const char* shopTohome;
        std::int64_t itemVuz;
        const char* itemTohome;
        std::int64_t tohome;
    } cases[] = {
        {true, 1, "N", 0, "N", 1},  {true, 0, "Y", 0, "N", 1},  {true, 0, "N", 1, "Y", 0},
        {false, 1, "Y", 0, "N", 0}, {false, 0, "N", 1, "N", 1}, {false, 0, "N", 0, "Y", 1},
    };
    for (const auto& c : cases) {
        auto partner = shop(5, c.shopVuz);
        partner->tohome = c.shopTohome;
        ZOPShopCarPartner entry(partner);
        entry.setRealShopCar(c.real);
        auto team = item(3, 5);
        team->vuz = c.itemVuz;
        team->tohome = c.itemTohome;
        entry.shopCarTeams()[3] = std::make_shared<ZOPShopCarTeam>(team);
        EXPECT_EQ(entry.tohome(), c.tohome)
            << (c.real ? "cart " : "buy-now ") << c.shopTohome << c.itemTohome;
    }
    // With no lines there is no first item to read, and the answer must be 0.
    ZOPShopCarPartner empty(shop(5));
    EXPECT_EQ(empty.tohome(), 0);
}

TEST_F(ShopCarTest, CartTextListsLinesWithUnitsCompactly) {
    ZOPShopCarPartner entry(shop(5));
    EXPECT_EQ(entry.cart(), "[]");
    auto first = std::make_shared<ZOPShopCarTeam>(item(3, 5));
    auto second = std::make_shared<ZOPShopCarTeam>(item(14, 5));
    // Gets no quantity below, so its id 20 must be missing from the text.
    auto none = std::make_shared<ZOPShopCarTeam>(item(20, 5));
    entry.shopCarTeams()[3] = first;
    entry.shopCarTeams()[14] = second;
    entry.shopCarTeams()[20] = none;
    first->setQuantity(2);
    second->setQuantity(1);
    // Lines come in numeric id order, 3 before 14, where ordering the ids as text would put 14
    // first. The comparison is on the exact string, so an added space or another key order would
    // fail.
    EXPECT_EQ(entry.cart(), R"([{"team_id":3,"quantity":2},{"team_id":14,"quantity":1}])");
}

// Starts from a cart with three single units from the city's own flash-sale shop, whose courier
// state is 0. Items 3 and 4 cannot go by courier and item 5 can, so switching to a courier point
// puts two of the three at stake.
class CourierSwitchTest : public ShopCarTest {
  protected:
    void SetUp() override {
        // The base setup must run first, because the adds below go through the shell's network
        // status and the prompts.
        ShopCarTest::SetUp();
        residentstate::setCity(9);
        flash_ = shop(9, 1);
        flash_->setIs_express(0);
        for (int id : {3, 4, 5}) {
            auto team = item(id, 9);
            team->title = id == 3 ? "西瓜" : id == 4 ? "冰淇淋" : "大米";
            team->support_express = id == 5 ? 1 : 0;
            cart().addTeam(team, flash_);
        }
        // Forgets the posts of the three adds and of the courier state, so the tests count just
        // what the switch causes.
        takeChanges();
        expressChanges_.clear();
    }

    std::shared_ptr<ZOPPartner> flash_;
    std::vector<bool> answers_;
    // Makes a callback that appends to the list, so a test can tell an answer not yet given from
    // false, and one call from two.
    std::function<void(bool)> record() {
        return [this](bool ok) { answers_.push_back(ok); };
    }
};

TEST_F(CourierSwitchTest, UndeliverableGoodsAreListedAndCancelKeepsEverything) {
    ZOPPoi courier;
    courier.is_express = 1;
    cart().checkVuzExpressWithPoi(courier, record());
    ASSERT_EQ(alerts_.size(), 1u);
    // Titles are joined by line breaks, and item 5 is left out because it can go by courier.
    EXPECT_EQ(alerts_[0], "切换收货地址后购物车中部分商品将丢失,是否确定切换?|西瓜\n冰淇淋|取消|切换");
    EXPECT_TRUE(answers_.empty()) << "waits for the resident";

    // Cancelling passes false on and changes nothing: the lines, the shop's state and both kinds
    // of notification stay as they were.
    pendingAnswer_(false);
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(cart().quantity(), 3);
    EXPECT_EQ(flash_->rawIs_express, 0);
    EXPECT_TRUE(expressChanges_.empty());
    EXPECT_TRUE(takeChanges().empty());
}

TEST_F(CourierSwitchTest, SwitchDropsUndeliverableGoodsAndTakesThePointsState) {
    ZOPPoi courier;
    courier.is_express = 1;
    cart().checkVuzExpressWithPoi(courier, record());
    // Confirming drops items 3 and 4, takes over the point's courier state of 1, and passes true
    // on.
    pendingAnswer_(true);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    EXPECT_EQ(cart().quantity(), 1);
    EXPECT_EQ(cart().shopCarPartners().at(9)->shopCarTeams().count(5), 1u);
    EXPECT_EQ(flash_->rawIs_express, 1);
    EXPECT_EQ(expressChanges_, std::vector<const void*>{flash_.get()});
    EXPECT_EQ(takeChanges().size(), 2u) << "one change per dropped line";
}

TEST_F(CourierSwitchTest, NoQuestionWhenEverythingGoesByCourierOrThePointIsOutside) {
    // Removes by hand the two items that would raise the question, leaving item 5.
    cart().shopCarPartners().at(9)->shopCarTeams().at(3)->setQuantity(0);
    cart().shopCarPartners().at(9)->shopCarTeams().at(4)->setQuantity(0);
    ZOPPoi courier;
    courier.is_express = 1;
    cart().checkVuzExpressWithPoi(courier, record());
    EXPECT_TRUE(alerts_.empty());
    EXPECT_EQ(flash_->rawIs_express, 1);

    // A point left at its defaults is outside courier delivery. Moving there drops no goods, so
    // the shop goes back to 0 without an alert.
    ZOPPoi outside;
    cart().checkVuzExpressWithPoi(outside, record());
    EXPECT_TRUE(alerts_.empty());
    EXPECT_EQ(flash_->rawIs_express, 0);
    EXPECT_EQ(answers_, (std::vector<bool>{true, true}));
}

TEST_F(CourierSwitchTest, WithoutAFlashSaleEntryTheSwitchIsAllowed) {
    // With no entry for the flash-sale shop there are no goods to lose, so the callback gets true
    // at once and no alert is shown.
    cart().dropShopCar();
    ZOPPoi courier;
    courier.is_express = 1;
    cart().checkVuzExpressWithPoi(courier, record());
    EXPECT_TRUE(alerts_.empty());
    EXPECT_EQ(answers_, std::vector<bool>{true});
}

}  // namespace
