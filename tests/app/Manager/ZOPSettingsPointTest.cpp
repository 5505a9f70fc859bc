/*
 * Drives the shared ZOPSettings through changes of the current point, the delivery address, the
 * advertisement and the signed-in resident, and checks what follows in the stored values, the
 * community-id header, the notifications and the cart. A point or address in another city first
 * raises a question if the cart holds something, and the callback is answered only once a button
 * is pressed. The fixture collects notification names in one list, which tests clear before the
 * step they examine. Where work may still wait on the main run loop, they let it run before
 * reading the result.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The settings' current point and delivery address with the cart guard in between.
class ZOPSettingsPointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPCity hangzhou;
        hangzhou.id = 1;
        hangzhou.code = "0571";
        // Code 0571 is the home city of these tests, and points with 010 lie in another one. The
        // city is set before the observers are added, so nothing it might post enters the list.
        settings.setCity(hangzhou);
        // Both notifications go into the same list, so a test can check their order as well as
        // their number.
        for (const char* name : {ZOPSettings::kCommunityPoiNotify, kZOPShopCarChangeNotify}) {
            observers.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, [this](const core::Notification& note) { posted.push_back(note.name); }));
        }
    }
    void TearDown() override {
        // An alert that a test leaves open would otherwise still be visible to question() in the
        // next test.
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        core::RunLoop::main().runUntilIdle(1);
    }

    static ZOPPoi point(const std::string& poi, const std::string& cityCode, std::int64_t community) {
        ZOPPoi p;
        p.poi = poi;
        p.city_code = cityCode;
        p.community_id = community;
        return p;
    }
    // Without a point the address has no poiInfo and an empty poi, the form that setExpress must
    // accept without touching the current point.
    static ZOPExpress address(std::int64_t id, const std::optional<ZOPPoi>& at) {
        ZOPExpress e;
        e.id = id;
        if (at) e.poiInfo = *at;
        e.poi = at ? at->poi : "";
        return e;
    }
    // Puts `units` more units of one item of shop `shop` into the cart.
    void fillCart(int units, std::int64_t shop = 5) {
        // The item id follows from the shop, for example item 50 for shop 5, so repeated calls for
        // one shop raise the same line. The limit of 100 leaves room for the units the tests add.
        auto partner = std::make_shared<ZOPPartner>();
        partner->id = shop;
        auto team = std::make_shared<ZOPTeam>();
        team->id = shop * 10;
        team->partner_id = shop;
        team->max_number = 100;
        const std::int64_t before = settings.shopCar()->quantity();
        for (int i = 0; i < units; ++i) settings.shopCar()->addTeam(team, partner);
        core::RunLoop::main().runUntilIdle(1);
        // ASSERT_EQ leaves the function with a plain return on failure, so this helper has to stay
        // void.
        ASSERT_EQ(settings.shopCar()->quantity(), before + units);
        // Drops the notifications caused by the filling itself, so a test sees only what its next
        // step posts.
        posted.clear();
    }
    // The callback may run later (after the cart question), so the answer lives in the fixture.
    std::optional<bool> choose(const std::optional<ZOPPoi>& p) {
        // Cleared first so that an earlier answer cannot pass for this one. An empty result means
        // that the callback has not run by the time setPoi returns, because the question is still
        // open.
        answer.reset();
        settings.setPoi(p, [this](bool ok) { answer = ok; });
        return answer;
    }
    static std::shared_ptr<ui::AlertView> question() {
        auto alerts = ui::AlertView::visibleAlerts();
        // The last visible alert is taken as the current question; null means that nothing was
        // asked.
        return alerts.empty() ? nullptr : alerts.back();
    }

    qvtest::Resident resident;
    ZOPSettings& settings = ZOPSettings::sharedInstance();
    std::vector<std::string> posted;
    // Declared after posted, so the tokens are destroyed before the list their callbacks write to.
    std::vector<core::ObserverToken> observers;
    std::optional<bool> answer;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(ZOPSettingsPointTest, NoPointIsRefused) {
    // An empty optional does not equal false, so this also proves that the refusal reaches the
    // callback at once.
    EXPECT_EQ(choose(std::nullopt), false);
    EXPECT_FALSE(settings.poi());
    EXPECT_TRUE(posted.empty());
}

TEST_F(ZOPSettingsPointTest, APointInAnotherCityWithAnEmptyCartIsTakenAtOnce) {
    EXPECT_EQ(choose(point("B001", "010", 42)), true);
    EXPECT_EQ(settings.poi()->poi, "B001");
    EXPECT_EQ(settings.communityId(), 42);
    // The header follows the point's community id as text, so later requests of this client carry
    // the new community.
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("community-id"), "42");
    EXPECT_EQ(posted, std::vector<std::string>{ZOPSettings::kCommunityPoiNotify});
    EXPECT_EQ(settings.city()->id, 1) << "the settings never change the city here";
}

TEST_F(ZOPSettingsPointTest, ChoosingTheCurrentPointAgainOnlyRefreshesIt) {
    choose(point("B001", "0571", 42));
    posted.clear();
    // A marker value that no point would produce: if the settings wrote the header again, it would
    // become 43 and the last check would fail.
    RQNetAPIClient::sharedJsonClient().setHeader("community-id", "unchanged");
    // Only the identifier B001 stays the same; community and name differ. The match therefore
    // rests on poi alone, and the new record still replaces the stored one.
    ZOPPoi renamed = point("B001", "0571", 43);
    renamed.name = "新名字";
    EXPECT_EQ(choose(renamed), true);
    EXPECT_EQ(settings.poi()->name, "新名字");
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("community-id"), "unchanged");
}

TEST_F(ZOPSettingsPointTest, PointsWithoutAnIdentifierAreNeverTheSamePlace) {
    // Comparing the two empty identifiers as plain text would make them equal, and the second
    // choice would then pass as a silent refresh without the notification expected below.
    choose(point("", "0571", 1));
    posted.clear();
    EXPECT_EQ(choose(point("", "0571", 2)), true);
    EXPECT_EQ(posted, std::vector<std::string>{ZOPSettings::kCommunityPoiNotify});
}

TEST_F(ZOPSettingsPointTest, APointInTheSameCityKeepsTheCartWithoutAsking) {
    fillCart(2);
    EXPECT_EQ(choose(point("B002", "0571", 7)), true);
    EXPECT_FALSE(question());
    EXPECT_EQ(settings.shopCar()->quantity(), 2);
}

TEST_F(ZOPSettingsPointTest, CancellingTheCityQuestionKeepsEverything) {
    choose(point("B001", "0571", 42));
    // The address lies at the point already chosen, so it is stored without a question, and the
    // test can later show that cancelling leaves it alone.
    settings.setExpress(address(9, point("B001", "0571", 42)));
    fillCart(2);
    choose(point("B777", "010", 99));
    EXPECT_FALSE(answer) << "waits for the resident";
    auto alert = question();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "切换城市将清空购物车");
    ASSERT_TRUE(alert->pressButton("取消"));
    EXPECT_EQ(answer, false);
    // The answer arrives during the button press, but a notification could still be waiting on the
    // loop. Running it first gives the empty list below its meaning.
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(settings.poi()->poi, "B001");
    EXPECT_EQ(settings.express()->id, 9);
    EXPECT_EQ(settings.shopCar()->quantity(), 2);
    EXPECT_TRUE(posted.empty());
}

TEST_F(ZOPSettingsPointTest, ConfirmingTheCityQuestionEmptiesTheCartAndTakesThePoint) {
    choose(point("B001", "0571", 42));
    fillCart(2);
    choose(point("B777", "010", 99));
    auto alert = question();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->pressButton("确定"));
    EXPECT_EQ(answer, true);
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(settings.shopCar()->quantity(), 0);
    EXPECT_EQ(settings.poi()->poi, "B777");
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("community-id"), "99");
    // The whole list is compared: the point's notification comes first, then the cart's, and each
    // is posted exactly once.
    EXPECT_EQ(posted, (std::vector<std::string>{ZOPSettings::kCommunityPoiNotify, kZOPShopCarChangeNotify}));
}

TEST_F(ZOPSettingsPointTest, AnAddressAtAnotherPointMakesThatPointCurrent) {
    choose(point("B001", "0571", 42));
    posted.clear();
    settings.setExpress(address(9, point("B002", "0571", 43)), [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(settings.express()->id, 9);
    EXPECT_EQ(settings.poi()->poi, "B002");
    // B002 is another point in the same city, so the current point moves without a question and is
    // announced once.
    EXPECT_EQ(posted, std::vector<std::string>{ZOPSettings::kCommunityPoiNotify});

    // At the current point: stored without notification.
    posted.clear();
    settings.setExpress(address(10, point("B002", "0571", 43)), [&](bool ok) { answer = ok; });
    EXPECT_EQ(settings.express()->id, 10);
    EXPECT_TRUE(posted.empty());

    settings.setExpress(std::nullopt, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(settings.express());
    EXPECT_EQ(settings.poi()->poi, "B002") << "forgetting the address keeps the point";
}

TEST_F(ZOPSettingsPointTest, AnAddressInAnotherCityAsksFirst) {
    choose(point("B001", "0571", 42));
    fillCart(1);
    // The address is held back until the question is answered. Cancelling stores neither the
    // address nor its point; confirming stores both and empties the cart.
    settings.setExpress(address(9, point("B777", "010", 99)), [&](bool ok) { answer = ok; });
    ASSERT_TRUE(question());
    question()->pressButton("取消");
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(settings.express());
    EXPECT_EQ(settings.poi()->poi, "B001");

    // The same request asks again after a cancel, so a refusal is not remembered. question()
    // returns the newest alert, which makes the next press reach this second question.
    settings.setExpress(address(9, point("B777", "010", 99)), [&](bool ok) { answer = ok; });
    question()->pressButton("确定");
    EXPECT_EQ(answer, true);
    EXPECT_EQ(settings.express()->id, 9);
    EXPECT_EQ(settings.poi()->poi, "B777");
    EXPECT_EQ(settings.shopCar()->quantity(), 0);
}

TEST_F(ZOPSettingsPointTest, AnAddressWithoutAPointTouchesNeitherCartNorPoint) {
    choose(point("B001", "0571", 42));
    fillCart(2);
    // With no point there is no city to compare, so the filled cart raises no question and the
    // address is simply stored.
    settings.setExpress(address(9, std::nullopt), [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(question());
    EXPECT_EQ(settings.express()->id, 9);
    EXPECT_EQ(settings.poi()->poi, "B001");
    EXPECT_EQ(settings.shopCar()->quantity(), 2);
    EXPECT_TRUE(posted.empty());
}

TEST_F(ZOPSettingsPointTest, AdvertisementOfAVersionAlreadyShownIsNotFetched) {
    auto record = std::make_shared<ZOPAdModel>();
    record->ad = std::make_shared<ZOPBanner>();
    record->ad->pic = "http://127.0.0.1:1/ad.jpg";
    record->ad->city_id = 3;
    record->ad->version = 7;
    // The last version shown is kept per city. Here it is 7 for city 3, equal to the record's
    // version, so the picture counts as already shown.
    core::UserDefaults::standard().set(ZOPSettings::lastAdVersionKey(3), 7);
    int adNotices = 0;
    auto watch = core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kAdvertisementNotify, [&](const core::Notification&) { ++adNotices; });
    auto before = net::ImageDownloader::shared().transfersStarted();
    settings.setAd(record);
    // The record is stored even though its picture is not fetched; the two steps are independent.
    EXPECT_EQ(settings.ad(), record);
    EXPECT_EQ(net::ImageDownloader::shared().transfersStarted(), before);

    // Version 8 would be new, but without a picture address there is nothing to load, so the
    // transfer count must still stand.
    record->ad->pic.clear();
    record->ad->version = 8;
    settings.setAd(record);
    EXPECT_EQ(net::ImageDownloader::shared().transfersStarted(), before);
    // The defaults are shared by the process, so the key is removed to keep version 7 from
    // deciding what another test fetches.
    core::UserDefaults::standard().remove(ZOPSettings::lastAdVersionKey(3));
    EXPECT_EQ(adNotices, 0);
}

TEST_F(ZOPSettingsPointTest, ANewAdvertisementPictureIsAnnouncedWithItsCity) {
    const std::string jpeg = ui::Image::solid(ui::Color(1, 0, 0, 1), {10, 10}, 1.0).jpegData(0.9);
    qvtest::LoopbackServer server;
    server.server().Get("/ad.jpg", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(jpeg, "image/jpeg");
    });
    server.start();

    auto record = std::make_shared<ZOPAdModel>();
    record->ad = std::make_shared<ZOPBanner>();
    record->ad->pic = server.origin() + "/ad.jpg";
    record->ad->city_id = 3;
    record->ad->version = 8;
    // Version 7 was shown last and the record carries 8, so this picture has to be fetched.
    core::UserDefaults::standard().set(ZOPSettings::lastAdVersionKey(3), 7);
    std::optional<nlohmann::json> notice;
    auto watch = core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kAdvertisementNotify, [&](const core::Notification& note) { notice = note.userInfo; });
    settings.setAd(record);
    // The download finishes later, so the loop runs until the observer has stored the
    // notification's data or the wait gives up.
    EXPECT_TRUE(core::RunLoop::main().waitUntil([&] { return notice.has_value(); }));
    // The server is stopped and the key removed before the ASSERT below, which would return from
    // the test and skip any cleanup placed after it.
    server.stop();
    core::UserDefaults::standard().remove(ZOPSettings::lastAdVersionKey(3));
    ASSERT_TRUE(notice);
    EXPECT_EQ((*notice)["cityId"], 3);
    // The picture travels as a binary JSON value. get_binary throws on any other type, so the type
    // is asserted first.
    ASSERT_TRUE((*notice)["image"].is_binary());
    const auto& bytes = (*notice)["image"].get_binary();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), jpeg);
}

// The cart follows the resident: each resident's cart is theirs while the program runs, kept aside while
// somebody else (the guest included) is signed in and found again when they sign in; a cart filled signed out
// goes with the resident who signs in next.
TEST_F(ZOPSettingsPointTest, EachResidentKeepsTheirOwnCart) {
    // One row is a history of sign-ins around a single filling of 2 units. In the row with before
    // {} and after {1, 0, 2}, the guest's cart goes to resident 1, the guest is then left with an
    // empty one, and resident 2 finds nothing, hence 0.
    struct Case {
        const char* name;
        std::int64_t storedAtStart;        // the resident found signed in at start, 0 for nobody
        std::vector<std::int64_t> before;  // sign-ins (an id) and sign-outs (0) before the cart is filled
        std::vector<std::int64_t> after;   // the same after it is filled
        int kept;                          // the units shown at the end
    };
    const Case cases[] = {
        {"the guest after a sign-out", 0, {1}, {0}, 0},
        {"another resident after a sign-out", 0, {1}, {0, 2}, 0},
        {"another resident without a sign-out", 0, {1}, {2}, 0},
        {"another resident than the stored one", 1, {}, {2}, 0},
        {"the guest after the stored one", 1, {}, {0}, 0},
        {"the same resident again", 0, {1}, {0, 1}, 2},
        {"the first resident back after another", 0, {1}, {2, 1}, 2},
        {"the first resident back after another and the guest", 0, {1}, {0, 2, 0, 1}, 2},
        {"the stored resident back after another", 1, {}, {2, 0, 1}, 2},
        {"the stored resident signing in again", 1, {}, {1}, 2},
        {"a cart filled before anyone signed in", 0, {}, {1}, 2},
        {"a signed-out cart after the first resident", 0, {1, 0}, {1}, 2},
        {"a signed-out cart goes with the first to sign in only", 0, {}, {1, 0, 2}, 0},
        {"a signed-out cart back with the one it went with", 0, {}, {1, 2, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resident.reset();
        // The reset gives each row a fresh start, so the city from SetUp has to be set again.
        ZOPCity hangzhou;
        hangzhou.id = 1;
        hangzhou.code = "0571";
        settings.setCity(hangzhou);
        if (c.storedAtStart != 0) {
            ZOPUser stored;
            stored.id = c.storedAtStart;
            // Written to the cache after the reset and before the first sign-in or use of the
            // cart, so that the settings find this resident as they would when the program starts.
            ZOPSettings::objectCache().setObject(ZOPSettings::kCurrentUserKey, stored.archive());
        }
        auto signIn = [&](std::int64_t id) {
            ZOPUser user;
            user.id = id;
            user.token = "t" + std::to_string(id);
            settings.setCurrentUser(id == 0 ? std::nullopt : std::optional<ZOPUser>(user));
        };
        for (std::int64_t id : c.before) signIn(id);
        fillCart(2);
        for (std::int64_t id : c.after) signIn(id);
        core::RunLoop::main().runUntilIdle(1);
        EXPECT_EQ(settings.shopCar()->quantity(), c.kept);
        // fillCart cleared the list, so only the sign-ins after the filling count. At least one is
        // asked for, since a row with several changes of resident may post more than once.
        if (c.kept == 0) {
            EXPECT_GE(std::count(posted.begin(), posted.end(), kZOPShopCarChangeNotify), 1)
                << "the screens learn that the cart they show went";
        }
    }
}

// What a resident collected signed out joins the cart they kept: the shops their kept cart had beside it, and
// the line just collected where both hold the same shop.
TEST_F(ZOPSettingsPointTest, ACartFilledSignedOutJoinsTheOneTheResidentKept) {
    const auto signIn = [&](std::int64_t id) {
        ZOPUser user;
        user.id = id;
        user.token = "t";
        settings.setCurrentUser(id == 0 ? std::nullopt : std::optional<ZOPUser>(user));
        core::RunLoop::main().runUntilIdle(1);
    };
    signIn(1);
    fillCart(2, 5);
    fillCart(1, 6);
    signIn(0);
    // The guest must begin with an empty cart; otherwise the units added next would mix with those
    // resident 1 left behind.
    ASSERT_EQ(settings.shopCar()->quantity(), 0);
    fillCart(3, 7);
    fillCart(4, 6);
    signIn(1);
    const auto& shops = settings.shopCar()->shopCarPartners();
    // Resident 1 kept 2 units of shop 5 and 1 of shop 6, and the guest collected 3 of shop 7 and 4
    // of shop 6. Shop 6 ends at 4, not 1 + 4 = 5, because the newer line replaces the kept one.
    ASSERT_EQ(shops.size(), 3u);
    EXPECT_EQ(shops.at(5)->quantity(), 2) << "kept";
    EXPECT_EQ(shops.at(6)->quantity(), 4) << "collected signed out";
    EXPECT_EQ(shops.at(7)->quantity(), 3) << "collected signed out";
    // The lines taken over belong to this cart: a line set to 0 leaves it.
    shops.at(5)->shopCarTeams().begin()->second->setQuantity(0);
    // The shop disappears together with its only line. A line that still reported to the cart it
    // was kept in would leave shop 5 listed here.
    EXPECT_EQ(settings.shopCar()->shopCarPartners().count(5), 0u);
}

}  // namespace
