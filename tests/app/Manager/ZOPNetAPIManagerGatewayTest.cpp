// The API manager end to end: the real gateway client, signing and TLS, against the stand-in gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <type_traits>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "tests/app/Manager/support/StandInGateway.h"

using nlohmann::json;

namespace {

// The number that the sign-in tests use, both for the SMS code and for the password.
constexpr const char* kResident = "13800000000";

// Turns the manager's block-style calls into plain return values. Each helper starts a call, waits
// until its block has run and only then returns, which is also what keeps the locals captured by
// reference alive for the block.
class ZOPNetAPIManagerGateway : public clienttest::StandInGateway {
  protected:
    // The base set-up comes first, since the gateway and the resident belong to it. The manager
    // pointer is borrowed from the resident and not owned here.
    void SetUp() override {
        StandInGateway::SetUp();
        manager = &resident.api();
    }

    static void waitFor(const std::function<bool()>& done) { qvtest::Resident::waitFor(done); }

    // For calls that answer with one model. An error is recorded as a test failure without
    // stopping the test, and the result may still be empty, so callers check it before use. The
    // model type has to be named at the call, as it cannot be deduced from a lambda.
    template <class Model>
    std::optional<Model> model(const std::function<void(ZOPNetAPIManager::ModelBlock<Model>)>& call) {
        bool done = false;
        std::optional<Model> result;
        call([&](const std::optional<Model>& m, const ZOPNetAPIManager::Error& error) {
            EXPECT_FALSE(error.has_value()) << error->message();
            result = m;
            done = true;
        });
        waitFor([&] { return done; });
        return result;
    }
    // The same as model() for calls that answer with a list; an empty list is still a result,
    // unlike no list at all.
    template <class Model>
    std::optional<std::vector<Model>> list(
        const std::function<void(ZOPNetAPIManager::ListBlock<Model>)>& call) {
        bool done = false;
        std::optional<std::vector<Model>> result;
        call([&](const std::optional<std::vector<Model>>& l, const ZOPNetAPIManager::Error& error) {
            EXPECT_FALSE(error.has_value()) << error->message();
            result = l;
            done = true;
        });
        waitFor([&] { return done; });
        return result;
    }
    // Returns the raw answer together with the error and expects nothing of either, so it also
    // suits calls that are meant to fail.
    std::pair<json, ZOPNetAPIManager::Error> whole(
        const std::function<void(ZOPNetAPIManager::JSONBlock)>& call) {
        bool done = false;
        std::pair<json, ZOPNetAPIManager::Error> result;
        call([&](const json& answer, const ZOPNetAPIManager::Error& error) {
            result = {answer, error};
            done = true;
        });
        waitFor([&] { return done; });
        return result;
    }

    // Makes a served point of the demo data the resident's current point.
    void standAt(const std::string& poi, std::int64_t communityId) {
        ZOPPoi point;
        point.poi = poi;
        point.community_id = communityId;
        // The point is stored in the shared object cache and not handed to the manager, so this
        // must happen before the call that depends on it.
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
    }

    // Signs the resident in with an SMS code, as the login screen does.
    void signIn() {
        auto sent = whole([this](auto block) { manager->verifycodeWithMobile(kResident, "login", block); });
        ASSERT_FALSE(sent.second.has_value()) << sent.second->message();
        // Stands in for reading the message on the phone: the code is taken straight from the
        // gateway.
        auto code = gateway->smsCode(kResident);
        ASSERT_TRUE(code.has_value());
        auto user =
            model<ZOPUser>([&](auto block) { manager->loginWithMobile(kResident, "", *code, block); });
        ASSERT_TRUE(user.has_value());
        ASSERT_NE(user->id, 0);
    }

    ZOPNetAPIManager* manager = nullptr;
};

// No test code stores the user here, so finding one in the settings shows that the login call
// itself does it.
TEST_F(ZOPNetAPIManagerGateway, SignsInWithAnSmsCodeAndStoresTheUser) {
    signIn();
    auto stored = ZOPSettings::sharedInstance().currentUser();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->mobile, kResident);
    EXPECT_FALSE(stored->token.empty());
    EXPECT_TRUE(toasts.empty());
}

// The password goes in as its MD5 digest and the code stays empty, the reverse of the SMS login.
TEST_F(ZOPNetAPIManagerGateway, SignsInWithThePasswordDigest) {
    auto user =
        model<ZOPUser>([&](auto block) { manager->loginWithMobile(kResident, md5Str("123456"), "", block); });
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, user->id);
}

TEST_F(ZOPNetAPIManagerGateway, ATamperedSmsSignatureIsRefused) {
    // The app now signs its request with a salt that the gateway does not share.
    core::Settings::shared().setForTesting({{"smsSalt", "another-salt-016"}});
    auto sent = whole([this](auto block) { manager->verifycodeWithMobile(kResident, "login", block); });
    ASSERT_TRUE(sent.second.has_value());
    EXPECT_EQ(sent.second->code(), 304);
    // A refused request must not leave a usable code behind.
    EXPECT_FALSE(gateway->smsCode(kResident).has_value());
}

// Signs in again with the stored token alone. The id has to stay the same, but the new token is
// only required to be present, so the gateway is free to replace it.
TEST_F(ZOPNetAPIManagerGateway, TokenLoginRefreshesTheStoredUser) {
    signIn();
    std::int64_t id = ZOPSettings::sharedInstance().currentUser()->id;
    auto user = model<ZOPUser>([&](auto block) { manager->autologinWithBlock(block); });
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->id, id);
    auto stored = ZOPSettings::sharedInstance().currentUser();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, id);
    EXPECT_FALSE(stored->token.empty());
}

TEST_F(ZOPNetAPIManagerGateway, HomeOfTheCurrentCommunity) {
    standAt("B0FFDEMO1", 1);
    auto home = model<ZOPHome>([&](auto block) { manager->getHomePageWithBlock(block); });
    ASSERT_TRUE(home.has_value());
    EXPECT_FALSE(home->banners.empty());
    EXPECT_GT(home->systemTime, 0);
    auto requests = gateway->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().api, "zop.c.home");
    // The call was given no community, so this 1 has to come from the point stored above.
    EXPECT_EQ(requests.back().body["communityId"], 1);
}

TEST_F(ZOPNetAPIManagerGateway, ShopWithItsShelves) {
    auto shop = model<ZOPPartner>([&](auto block) { manager->toHomeMarketShelfWithPartnerId(2, block); });
    ASSERT_TRUE(shop.has_value());
    EXPECT_EQ(shop->id, 2);
    ASSERT_FALSE(shop->teams.empty());
    // Each item on the shelves must name the shop that was asked for as its partner.
    for (const auto& team : shop->teams) EXPECT_EQ(team->partner_id, 2);
}

TEST_F(ZOPNetAPIManagerGateway, AnAddedAddressIsListedAndADeletedOneIsGone) {
    signIn();
    auto added = model<ZOPExpress>([&](auto block) {
        manager->expressaddWithcommunity_id(1, "", "", 1, 502, "翠苑一区5幢1单元502", "李小明", kResident,
                                            "B0FFDEMO1", 0, block);
    });
    ASSERT_TRUE(added.has_value());
    ASSERT_NE(added->id, 0);
    // Asks the gateway anew each time, so the later checks see its current state and not a copy
    // from before the change.
    auto listed = [&] {
        auto addresses =
            list<ZOPExpress>([&](auto block) { manager->expressesWithPartner_id(2, 0, 1, 0, 10, block); });
        EXPECT_TRUE(addresses.has_value());
        return addresses.value_or(std::vector<ZOPExpress>{});
    };
    auto before = listed();
    auto it =
        std::find_if(before.begin(), before.end(), [&](const ZOPExpress& e) { return e.id == added->id; });
    // Stops the test if the address is missing, since the iterator is dereferenced next.
    ASSERT_NE(it, before.end());
    EXPECT_EQ(it->express, "翠苑一区5幢1单元502");
    // The call passes no such key, so an address without a part reads back with this default.
    EXPECT_EQ(it->part, "zop_default_part_key");

    auto deleted = whole([&](auto block) { manager->expressdeleteWithId(added->id, block); });
    EXPECT_FALSE(deleted.second.has_value());
    auto after = listed();
    // The one is added to the shorter list, which avoids subtracting from an unsigned size.
    EXPECT_EQ(after.size() + 1, before.size());
    EXPECT_TRUE(
        std::none_of(after.begin(), after.end(), [&](const ZOPExpress& e) { return e.id == added->id; }));
}

// Follows an order from placing to listing, and checks that placing it also starts a token login
// that the caller never asked for.
TEST_F(ZOPNetAPIManagerGateway, APlacedOrderIsListedAndTheUserRefreshedInTheBackground) {
    signIn();
    auto addresses =
        list<ZOPExpress>([&](auto block) { manager->expressesWithPartner_id(2, 0, 1, 0, 10, block); });
    ASSERT_TRUE(addresses.has_value());
    // The order needs the id of an existing address, so the test stops here if there is none.
    ASSERT_FALSE(addresses->empty());
    const std::int64_t now = std::time(nullptr);
    // Forgets the sign-in and address calls, so that the first recorded request below is the
    // placing one.
    gateway->clearRequests();
    auto placed = whole([&](auto block) {
        // Delivery is asked for between two hours (7200 s) and two and a half hours (9000 s) from
        // now.
        manager->placeorderWithCart({.cart = R"([{"team_id":9,"quantity":1}])",
                                     .tohome = 1,
                                     .price = 25.0,
                                     .deliveryFee = 3.0,
                                     .expressId = addresses->front().id,
                                     .expectTime = now + 7200,
                                     .expectEndTime = now + 9000},
                                    block);
    });
    ASSERT_FALSE(placed.second.has_value())
        << placed.second->message() << " " << placed.second->userInfo().dump();
    std::int64_t orderId = placed.first["data"]["id"];
    ASSERT_NE(orderId, 0);
    auto received = gateway->requests();
    // The first request is read and not the last, because the background token login may already
    // have followed it.
    ASSERT_FALSE(received.empty());
    // Amounts travel as text with two decimals, so 25.0 becomes "25.00".
    EXPECT_EQ(received.front().body["price"], "25.00");
    EXPECT_EQ(received.front().body["delivery_fee"], "3.00");

    auto orders =
        list<ZOPOrder>([&](auto block) { manager->ordersWithTohome(std::nullopt, std::nullopt, 0, block); });
    ASSERT_TRUE(orders.has_value());
    EXPECT_TRUE(
        std::any_of(orders->begin(), orders->end(), [&](const ZOPOrder& o) { return o.id == orderId; }));
    // The token login started after the placement has reached the gateway by now.
    waitFor([&] {
        auto all = gateway->requests();
        return std::any_of(all.begin(), all.end(),
                           [](const gw::ReceivedRequest& r) { return r.api == "zop.u.tokenLogin"; });
    });
}

// Every reading call finds demo data that maps onto the application's models: no error, a result.
TEST_F(ZOPNetAPIManagerGateway, EveryReadingCallGetsAMappableAnswer) {
    // The table mixes public calls with ones about the user's own data, so a user and a current
    // point are set up once for all of them.
    signIn();
    ZOPPoi point;
    point.community_id = 1;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
    ZOPNetAPIManager& m = *manager;
    struct Outcome {
        bool done = false;
        bool present = false;
        std::string error;
    };
    // Builds a block that fits the different result types, noting completion, presence and any
    // error. It holds the outcome by reference, so the outcome must live until the block has run.
    auto into = [](Outcome& o) {
        return [&o](const auto& result, const ZOPNetAPIManager::Error& error) {
            o.done = true;
            // A raw JSON answer counts as present when it is not null. Models and lists come as
            // optionals, so an empty list still counts as present.
            if constexpr (std::is_same_v<std::decay_t<decltype(result)>, json>) {
                o.present = !result.is_null();
            } else {
                o.present = result.has_value();
            }
            if (error) o.error = error->message() + " (" + std::to_string(error->code()) + ")";
        };
    };
    services::Place place;
    place.uid = "B0FFDEMO1";
    place.name = "翠苑一区";
    place.location = {30.2905, 120.1205};
    using Call = std::function<void(ZOPNetAPIManager&, Outcome&)>;
    // Each entry names a call for the failure text and starts it with a block made by into(). A
    // new reading call whose block takes a result and an error can be covered by adding one line
    // here.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"home", [&](auto& mm, auto& o) { mm.getHomePageWithBlock(into(o)); }},
        {"periphery home", [&](auto& mm, auto& o) { mm.getPeripheryHomeWithBlock(into(o)); }},
        {"partners", [&](auto& mm, auto& o) { mm.getPartnersWithGroupId(0, "", 0, 0, 0, into(o)); }},
        {"partner", [&](auto& mm, auto& o) { mm.getPartnerWithId(2, into(o)); }},
        {"team", [&](auto& mm, auto& o) { mm.getTeamWithId(1, into(o)); }},
        {"vuz banner", [&](auto& mm, auto& o) { mm.v130TeamfbibannerWithBlock(into(o)); }},
        {"categories", [&](auto& mm, auto& o) { mm.v130CategoriesWithBlock(into(o)); }},
        {"food categories", [&](auto& mm, auto& o) { mm.v130FoodcategoriesWithCategory_id(2, into(o)); }},
        {"column", [&](auto& mm, auto& o) { mm.v130ColumnWithColumn_id(1, 0, into(o)); }},
        {"ad", [&](auto& mm, auto& o) { mm.v140AdWithBlock(into(o)); }},
        {"check update", [&](auto& mm, auto& o) { mm.checkupdateWithBlock(into(o)); }},
        {"messages", [&](auto& mm, auto& o) { mm.messagesWithPage(0, into(o)); }},
        {"unread", [&](auto& mm, auto& o) { mm.messageunreadcountWithBlock(into(o)); }},
        {"my counts", [&](auto& mm, auto& o) { mm.mycountWithBlock(into(o)); }},
        {"delivery times", [&](auto& mm, auto& o) { mm.v140Expect_timesWithBlock(into(o)); }},
        {"orders", [&](auto& mm, auto& o) { mm.ordersWithTohome(std::nullopt, std::nullopt, 0, into(o)); }},
        {"to sign", [&](auto& mm, auto& o) { mm.popUpNeedSignOrdeBlock(into(o)); }},
        {"shop coupon", [&](auto& mm, auto& o) { mm.partnerHongbaoWithPartnerId(2, into(o)); }},
        {"community", [&](auto& mm, auto& o) { mm.communityWithId(1, into(o)); }},
        {"notices", [&](auto& mm, auto& o) { mm.noticesWithId(1, 0, 0, into(o)); }},
        {"parts", [&](auto& mm, auto& o) { mm.communitypartWithId(1, into(o)); }},
        {"communities", [&](auto& mm, auto& o) { mm.getCommunitiesWithVuz(0, "", 0, 0, 1, into(o)); }},
        {"shop communities", [&](auto& mm, auto& o) { mm.v130ExpresscommunitiesWithVuz(0, 2, 1, into(o)); }},
        {"picked point", [&](auto& mm, auto& o) { mm.getCommunityWithPickedPoi(place, 2, into(o)); }},
        {"parcel count", [&](auto& mm, auto& o) { mm.undelivercountWithBlock(into(o)); }},
        {"parcels", [&](auto& mm, auto& o) { mm.packagesWithTohome("", 0, into(o)); }},
        {"addresses", [&](auto& mm, auto& o) { mm.expressesWithPartner_id(2, 0, 1, 0, 10, into(o)); }},
        {"cities", [&](auto& mm, auto& o) { mm.citiesWithBlock(into(o)); }},
        {"city", [&](auto& mm, auto& o) { mm.citieWithCode("0571", into(o)); }},
        {"vuz top", [&](auto& mm, auto& o) { mm.vuzTopCategoriesWithPreview(0, into(o)); }},
        {"category teams", [&](auto& mm, auto& o) { mm.categoryTeamWithCategoryId(10, 0, 0, into(o)); }},
        {"sub-category", [&](auto& mm, auto& o) { mm.getSecCategoryInfoWithCategoryId(101, into(o)); }},
        {"topic", [&](auto& mm, auto& o) { mm.topicWithId(1, into(o)); }},
        {"vuz goods", [&](auto& mm, auto& o) { mm.v130VuzWithPreview(0, into(o)); }},
        {"presale", [&](auto& mm, auto& o) { mm.getPresaleTeamsBlock(into(o)); }},
        {"group setting", [&](auto& mm, auto& o) { mm.groupBuySetting(1, into(o)); }},
        {"group detail", [&](auto& mm, auto& o) { mm.goupBuyDetail("1", into(o)); }},
        {"group banner", [&](auto& mm, auto& o) { mm.getGroupBuyBannerWithType(1, into(o)); }},
    };
    for (const auto& [name, call] : calls) {
        // Each call gets a fresh outcome and is waited for before the next begins, so a result
        // cannot be credited to the wrong name.
        Outcome outcome;
        call(m, outcome);
        waitFor([&] { return outcome.done; });
        EXPECT_EQ(outcome.error, "") << name;
        EXPECT_TRUE(outcome.present) << name;
    }
    // The first toast is read only when the check fails, and then the list is not empty.
    EXPECT_TRUE(toasts.empty()) << toasts.front();
}

// Written without model(), which would record the expected error as a test failure.
TEST_F(ZOPNetAPIManagerGateway, AnUnknownGroupFailsWithoutAToast) {
    bool done = false;
    ZOPNetAPIManager::Error failure;
    manager->goupBuyDetail("999999",
                           [&](const std::optional<ZOPGroupDetail>& group, const ZOPNetAPIManager::Error& e) {
                               EXPECT_FALSE(group.has_value());
                               failure = e;
                               done = true;
                           });
    waitFor([&] { return done; });
    ASSERT_TRUE(failure.has_value());
    // The domain shows that the gateway answered with a refusal, so the silence is not due to a
    // lost connection.
    EXPECT_EQ(failure->domain(), ZOPError::kNetWorkDomain);
    EXPECT_TRUE(toasts.empty());
}

// The gateway's field conventions, read back through the models as the screens read them.

TEST_F(ZOPNetAPIManagerGateway, ShopKindAndServiceHoursReadAsTheScreensReadThem) {
    standAt("B0FFDEMO1", 1);
    auto shops =
        list<ZOPPartner>([&](auto block) { manager->getPartnersWithGroupId(0, "", 1, 0, 0, block); });
    ASSERT_TRUE(shops.has_value());
    // The ids are collected in the order received, because the order itself is under test.
    std::vector<std::int64_t> ids;
    for (const auto& shop : *shops) {
        ids.push_back(shop.id);
        // Only the outside retailer's orders go through its own placing method.
        EXPECT_EQ(shop.partner_type, shop.id == 5 ? 1 : 0) << shop.title;
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 5, 3, 4})) << "sort 1: pinned, then best-selling";
    auto noodles = model<ZOPPartner>([&](auto block) { manager->getPartnerWithId(2, block); });
    ASSERT_TRUE(noodles.has_value());
    EXPECT_EQ(LWDateUtil::dateStringHMWithSeconds(noodles->sale_time_begin), "08:00");
    EXPECT_EQ(LWDateUtil::dateStringHMWithSeconds(noodles->sale_time_end), "21:00");
    auto retailer = model<ZOPPartner>([&](auto block) { manager->getPartnerWithId(5, block); });
    ASSERT_TRUE(retailer.has_value());
    // A start of 0 stands for no service window, so it must not be read as a shop that opens at
    // midnight.
    EXPECT_EQ(retailer->sale_time_begin, 0) << "no service window: the pickers keep their own hours";
}

// The category id comes from the first answer and goes into the second call, so the two answers
// have to agree on their ids.
TEST_F(ZOPNetAPIManagerGateway, ShopCategoriesFilterTheShopList) {
    standAt("B0FFDEMO1", 1);
    auto categories = list<ZOPCategory>([&](auto block) { manager->v130CategoriesWithBlock(block); });
    ASSERT_TRUE(categories.has_value());
    ASSERT_FALSE(categories->empty());
    const ZOPCategory& food = categories->front();
    EXPECT_EQ(food.name, "邻家美食");
    ASSERT_EQ(food.sub.size(), 2u);
    auto shops =
        list<ZOPPartner>([&](auto block) { manager->getPartnersWithGroupId(food.id, "", 1, 0, 0, block); });
    ASSERT_TRUE(shops.has_value());
    // Exactly one shop must be left, and the test stops otherwise, because front() needs an
    // element.
    ASSERT_EQ(shops->size(), 1u);
    EXPECT_EQ(shops->front().title, "巷口面馆");
}

// The time is set twice, a day apart (86400 s). The second answer has to follow, which shows that
// the time is not remembered from the first call.
TEST_F(ZOPNetAPIManagerGateway, SystemTimeFollowsTheGatewayClock) {
    const std::int64_t moment = 1767225600;  // 2026-01-01 08:00 in Beijing
    gateway->setTime(moment);
    auto home = model<ZOPHome>([&](auto block) { manager->getHomePageWithBlock(block); });
    ASSERT_TRUE(home.has_value());
    EXPECT_GE(home->systemTime, moment);
    // Leaves five seconds for the gateway's clock to move on between setting it and answering.
    EXPECT_LE(home->systemTime, moment + 5);
    gateway->setTime(moment + 86400);
    home = model<ZOPHome>([&](auto block) { manager->getHomePageWithBlock(block); });
    ASSERT_TRUE(home.has_value());
    EXPECT_GE(home->systemTime, moment + 86400);
}

// The total does not count the coupons returned: ten arrive while the total is 2. Code that pages
// through the list must therefore not use it as a length.
TEST_F(ZOPNetAPIManagerGateway, CouponTotalCountsTheCouponsAboutToExpire) {
    signIn();
    bool done = false;
    // Starts at a value that no count can have, so a total that was never delivered cannot pass
    // for a real one.
    std::int64_t total = -1;
    std::size_t count = 0;
    // This block takes a total between the list and the error, so the list() helper does not fit
    // and the wait is written out.
    manager->v130HongbaoWithAction(ZOPNetAPIManager::kHongbaoAvailable, "", 0,
                                   [&](const std::optional<std::vector<ZOPHongBao>>& coupons, std::int64_t t,
                                       const ZOPNetAPIManager::Error&) {
                                       count = coupons ? coupons->size() : 0;
                                       total = t;
                                       done = true;
                                   });
    waitFor([&] { return done; });
    EXPECT_EQ(count, 10u) << "a full first page of the thirteen";
    EXPECT_EQ(total, 2) << "two of them run out within three days";
}

// Screens need both kinds of address, so the demo data must hold at least one inside the courier
// cover and one outside it.
TEST_F(ZOPNetAPIManagerGateway, AddressesLieInAndOutOfTheCourierCover) {
    signIn();
    auto addresses =
        list<ZOPExpress>([&](auto block) { manager->expressesWithPartner_id(1, 0, 1, 0, 10, block); });
    ASSERT_TRUE(addresses.has_value());
    std::vector<std::int64_t> cover;
    for (const auto& address : *addresses) {
        EXPECT_FALSE(address.poiInfo.name.empty());
        // The community is given twice, on the address and in its point, and the two must agree.
        EXPECT_EQ(address.poiInfo.community_id, address.community_id);
        cover.push_back(address.poiInfo.is_express);
    }
    // unique() removes only neighbouring duplicates, so the flags are sorted first. Flags of 1, 0,
    // 1 become 0, 1, 1 and then 0, 1, while addresses of a single kind would leave one value and
    // fail.
    std::sort(cover.begin(), cover.end());
    cover.erase(std::unique(cover.begin(), cover.end()), cover.end());
    EXPECT_EQ(cover, (std::vector<std::int64_t>{0, 1}));
}

}  // namespace
