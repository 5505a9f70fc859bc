// The rules of the API manager that depend on its arguments, on the resident's state and on what follows a
// successful answer, against a recording client.
#include "app/Manager/ZOPNetAPIManager.h"

#include <gtest/gtest.h>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "tests/app/Manager/support/RecordingClient.h"
#include "tests/support/resident/Resident.h"

using apitest::RecordingClient;
using nlohmann::json;

namespace {

// Each test gets a fresh resident, client and manager from this fixture. A test calls the manager,
// reads the request recorded in client.calls, and answers it by index with client.succeed() or
// client.fail() when it also checks what the block receives.
class ZOPNetAPIManagerTest : public ::testing::Test {
  protected:
    // The index counts requests since the last client.calls.clear(). at() throws when nothing was
    // recorded at that index, so a request that was not sent fails the test instead of reading
    // past the end. The reference points into the recorded call, so it must not be kept across a
    // clear().
    const json& body(std::size_t index = 0) const { return client.calls.at(index).body; }

    // The token is derived from the id, so id 9 gives "token-9" and two stored users never share a
    // token.
    static ZOPUser storedUser(std::int64_t id) {
        ZOPUser user;
        user.id = id;
        user.mobile = "13800000000";
        user.token = "token-" + std::to_string(id);
        return user;
    }

    // The order of these three members matters. The manager is built from client.sources(), so the
    // client must come before it, and the resident is built first and destroyed last, around both
    // of them.
    qvtest::Resident resident;
    RecordingClient client;
    ZOPNetAPIManager manager{client.sources()};
};

// Groups 0 and 1 both count as no narrowing and are left out, while 2 and 5 are sent. The tohome
// text is judged separately and goes out whenever it is not empty, so {1, "N"} sends tohome
// without groupId. A page size of 0 leaves out limit altogether.
TEST_F(ZOPNetAPIManagerTest, ShopListSendsGroupAndTohomeOnlyWhenTheyNarrowTheList) {
    struct Case {
        std::int64_t groupId;
        std::string tohome;
        bool sendsGroup;
        bool sendsTohome;
    };
    for (const Case& c : std::vector<Case>{{0, "", false, false},
                                           {1, "", false, false},
                                           {2, "Y", true, true},
                                           {1, "N", false, true},
                                           {5, "", true, false}}) {
        // Clearing in each round keeps body() on the request of the current row, since it reads
        // index 0.
        client.calls.clear();
        manager.getPartnersWithGroupId(c.groupId, c.tohome, 0, 0, 0, {});
        SCOPED_TRACE(body().dump());
        EXPECT_EQ(body().contains("groupId"), c.sendsGroup);
        EXPECT_EQ(body().contains("tohome"), c.sendsTohome);
        // The check is guarded because body() is const, and nlohmann's const operator[] needs the
        // key to exist.
        if (c.sendsGroup) EXPECT_EQ(body()["groupId"], c.groupId);
        EXPECT_FALSE(body().contains("limit"));
    }
}

// The position comes from the client, not from an argument, so the same three calls run once
// without a location and once with one. Page 3 stands at a different place in each argument list
// but gives offset 30 in all three, ten entries to a page.
TEST_F(ZOPNetAPIManagerTest, LocatedCallsCarryTheFixAsFloatsOnlyWhenThereIsOne) {
    auto send = [this] {
        client.calls.clear();
        manager.getPartnersWithGroupId(0, "", 0, 3, 0, {});
        manager.v130ColumnWithColumn_id(1, 3, {});
        manager.getCommunitiesWithVuz(0, "", 3, 0, 0, {});
    };
    send();
    for (const auto& call : client.calls) {
        EXPECT_FALSE(call.body.contains("longi")) << call.api;
        EXPECT_FALSE(call.body.contains("lati")) << call.api;
        EXPECT_EQ(call.body["offset"], 30) << call.api;
    }
    // Latitude comes first in Coordinate, so 30.25 must arrive as lati and 120.5 as longi; a swap
    // would show at once. Both values are exact in binary, so they can be compared without a
    // tolerance.
    client.location = services::Coordinate{30.25, 120.5};
    send();
    for (const auto& call : client.calls) {
        EXPECT_EQ(apitest::subsetDifference({{"longi", 120.5}, {"lati", 30.25}}, call.body), "") << call.api;
    }
}

// Zeros are not treated alike here: vuz 0 and offset 0 are sent as they are, while a missing page
// size becomes 10 and the city becomes 1. The empty name and shop have no entry in the expected
// body.
TEST_F(ZOPNetAPIManagerTest, CommunitySearchLeavesOutEmptyNameAndShopAndDefaultsTheCity) {
    manager.getCommunitiesWithVuz(0, "", 0, 0, 0, {});
    EXPECT_EQ(apitest::typedDifference({{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}}, body()),
              "");
}

// The offset is the page times ten whatever the page size: page 2 gives 20 both for the default
// size of 10 and for an explicit 20.
TEST_F(ZOPNetAPIManagerTest, NoticesAskForTenWhenNoPageSizeIsGiven) {
    manager.noticesWithId(31, 2, 0, {});
    manager.noticesWithId(31, 2, 20, {});
    EXPECT_EQ(body(0)["limit"], 10);
    EXPECT_EQ(body(1)["limit"], 20);
    EXPECT_EQ(body(0)["offset"], 20);
    EXPECT_EQ(body(1)["offset"], 20);
}

// The room decides for the whole group. With room 0, part, building and unit are dropped too,
// although the caller gave them; with room 301 all four go out.
TEST_F(ZOPNetAPIManagerTest, AddressHouseNumberIsSentOnlyWithARoom) {
    manager.expressaddWithcommunity_id(31, "一区", "5幢", 2, 0, "文三路", "王", "138", "p", 0, {});
    for (const char* member : {"part", "building", "unit", "room"})
        EXPECT_FALSE(body().contains(member)) << member;

    manager.expressaddWithcommunity_id(31, "一区", "5幢", 2, 301, "文三路", "王", "138", "p", 0, {});
    EXPECT_EQ(apitest::subsetDifference({{"part", "一区"}, {"building", "5幢"}, {"unit", 2}, {"room", 301}},
                                        body(1)),
              "");

    // Editing with a room but with empty texts fills the gaps: an empty part becomes
    // "zop_default_part_key" and an empty building becomes "0", while unit 0 is sent unchanged.
    // Room 3 is what makes the group go out at all.
    manager.v130Expressedit(78, 4, 31, "", "", 0, 3, "文三路", "王", "138", "p", 0, {});
    EXPECT_EQ(apitest::subsetDifference(
                  {{"part", "zop_default_part_key"}, {"building", "0"}, {"unit", 0}, {"room", 3}}, body(2)),
              "");
}

// Just the value 1 selects the yhdPlaceOrder method; 0, 2 and -1 all take the ordinary one, so the
// flag is not read as "anything but zero".
TEST_F(ZOPNetAPIManagerTest, OrderPlacementChoosesItsMethodAndWritesMoneyAsTexts) {
    struct Case {
        std::int64_t yihaodian;
        const char* api;
    };
    for (const Case& c : std::vector<Case>{{0, "zop.O.placeOrder"},
                                           {1, "zop.c.y.yhdPlaceOrder"},
                                           {2, "zop.O.placeOrder"},
                                           {-1, "zop.O.placeOrder"}}) {
        client.calls.clear();
        // Designated initializers must follow the order in which the members are declared, so a
        // new member has to be inserted at its declared place. No payment service is set here,
        // which is why "alipay" is expected below.
        manager.placeorderWithCart({.cart = "[]",
                                    .tohome = 1,
                                    .price = 12.5,
                                    .deliveryFee = 3.456,
                                    .vuz = 1,
                                    .expressId = 77,
                                    .expectTime = 1,
                                    .expectEndTime = 2,
                                    .hongbaoId = 6,
                                    .hongbaoAmount = 5,
                                    .orderMessage = "快点",
                                    .yihaodian = c.yihaodian},
                                   {});
        EXPECT_EQ(client.calls.at(0).api, c.api);
        // Amounts become texts with two decimals: 12.5 gives "12.50", 3.456 is rounded to "3.46"
        // and 5 gives "5.00". The hongbaoId is an identifier, not money, and stays a number. The
        // number 1 in tohome turns into the text "Y".
        EXPECT_EQ(apitest::subsetDifference({{"price", "12.50"},
                                             {"delivery_fee", "3.46"},
                                             {"hongbaoAmount", "5.00"},
                                             {"hongbaoId", 6},
                                             {"service", "alipay"},
                                             {"tohome", "Y"},
                                             {"orderMessage", "快点"}},
                                            body()),
                  "");
    }
}

// An absent optional and an empty text are different here: std::nullopt leaves tohome out, while
// an empty string is sent as "". This is unlike the shop list, which drops an empty tohome. Page 4
// gives offset 40.
TEST_F(ZOPNetAPIManagerTest, OrderListSendsTohomeAndStateOnlyWhenGiven) {
    manager.ordersWithTohome(std::nullopt, std::nullopt, 0, {});
    manager.ordersWithTohome(std::string(), std::nullopt, 0, {});
    manager.ordersWithTohome(std::nullopt, std::string("done"), 4, {});
    EXPECT_EQ(apitest::typedDifference({{"offset", 0}}, body(0)), "");
    EXPECT_EQ(apitest::typedDifference({{"offset", 0}, {"tohome", ""}}, body(1)), "");
    EXPECT_EQ(apitest::typedDifference({{"offset", 40}, {"state", "done"}}, body(2)), "");
}

// Here, unlike the yihaodian flag, anything but zero counts, including 2 and -1. The service is
// the second argument of replaceorderWithId and the fourth of goupPlaceOrder.
TEST_F(ZOPNetAPIManagerTest, PaymentServiceIsWeChatForAnyNonZeroService) {
    for (std::int64_t service : {1, 2, -1}) {
        client.calls.clear();
        manager.replaceorderWithId(1, service, {});
        manager.goupPlaceOrder(1, 1, 0, service, 1, 1, 1, {});
        EXPECT_EQ(body(0)["service"], "wx");
        EXPECT_EQ(body(1)["service"], "wx");
    }
}

// Both ids come from the client. Zero is a value to send, so neither member is dropped or replaced
// by a default.
TEST_F(ZOPNetAPIManagerTest, FlashSaleGoodsWithoutCityOrPointSendZeros) {
    client.cityId = 0;
    client.communityId = 0;
    manager.v130VuzWithPreview(1, {});
    EXPECT_EQ(apitest::typedDifference({{"preview", 1}, {"communityId", 0}, {"cityId", 0}}, body()), "");
}

TEST_F(ZOPNetAPIManagerTest, SmsSignatureIsTheDigestOfNumberAndSaltAndNeverChanges) {
    manager.verifycodeWithMobile("13800000000", "reg", {});
    // Moving the loop forward between two equal requests would reveal a signature that depended on
    // time. The digest therefore has to rest on the number and the fixed text alone, and the third
    // request shows that another number changes it.
    core::RunLoop::main().advance(5);
    manager.verifycodeWithMobile("13800000000", "reg", {});
    manager.verifycodeWithMobile("13900000000", "reg", {});
    EXPECT_EQ(body(0)["smsSign"], md5Str("13800000000salt-for-tests16"));
    EXPECT_EQ(body(0)["smsSign"], body(1)["smsSign"]);
    EXPECT_NE(body(0)["smsSign"], body(2)["smsSign"]);
    // An MD5 digest written in hexadecimal has 32 characters: 16 bytes, two digits each.
    EXPECT_EQ(body(0)["smsSign"].get<std::string>().size(), 32u);
}

// Empty values keep their members in the body, so an answering server sees "" for the password,
// the code and the fingerprint instead of missing keys.
TEST_F(ZOPNetAPIManagerTest, LoginWithoutPasswordOrCodeSendsEmptyTextsAndAnEmptyFingerprint) {
    client.blackBox = "";
    manager.loginWithMobile("13800000000", "", "", {});
    EXPECT_EQ(
        apitest::typedDifference(
            {{"mobile", "13800000000"}, {"password", ""}, {"verifycode", ""}, {"blackBox", ""}}, body()),
        "");
}

// The block may read currentUser() and find the new user there. The order to keep is: read the
// answer, store the user, then call the block. Storing also posts the sign-in notification, once
// for one login.
TEST_F(ZOPNetAPIManagerTest, UserCallsStoreTheUserBeforeTheBlockRuns) {
    int signIns = 0;
    auto observer = core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kSignInNotify, [&](const core::Notification&) { ++signIns; });
    // Three outcomes stay apart: no value means that the block never ran, 0 that it ran with
    // nobody stored, and 5 that the user was stored in time.
    std::optional<std::int64_t> storedWhenCalled;
    manager.loginWithMobile("13800000000", "pw", "",
                            [&](const std::optional<ZOPUser>& user, const auto& error) {
                                EXPECT_FALSE(error.has_value());
                                EXPECT_EQ(user->id, 5);
                                auto stored = ZOPSettings::sharedInstance().currentUser();
                                storedWhenCalled = stored ? stored->id : 0;
                            });
    client.succeed(0, {{"id", 5}, {"mobile", "13800000000"}, {"token", "t-5"}});
    EXPECT_EQ(storedWhenCalled, 5);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->token, "t-5");
}

// A successful answer that holds no usable user ends the session and is still no error. Null, an
// array and an object with id 0 all count as unusable, and the rule is checked on four different
// user calls. The block gets either no user or one with id 0, so callers must check for both.
TEST_F(ZOPNetAPIManagerTest, UnusableUserDataSignsTheStoredUserOut) {
    struct Case {
        std::function<void(ZOPNetAPIManager::ModelBlock<ZOPUser>)> call;
        json data;
    };
    std::vector<Case> cases = {
        {[this](auto block) { manager.wGetIsBindByCodeWithWxCode("code", block); }, nullptr},
        {[this](auto block) { manager.autologinWithBlock(block); }, json::array()},
        {[this](auto block) { manager.registWithMobile("138", "1", "p", block); }, {{"id", 0}}},
        {[this](auto block) { manager.updateuserWithRealname("", "", "", 0, block); }, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The previous round signed the user out, so one is stored again. Without the assertion
        // after it, a store that did nothing would let the final check pass for no reason.
        ZOPSettings::sharedInstance().setCurrentUser(storedUser(9));
        ASSERT_TRUE(ZOPSettings::sharedInstance().currentUser().has_value());
        int calls = 0;
        cases[i].call([&](const std::optional<ZOPUser>& user, const auto& error) {
            ++calls;
            EXPECT_FALSE(error.has_value());
            EXPECT_TRUE(!user || user->id == 0);
        });
        // The recorded calls are not cleared between rounds, so the latest request is the last one
        // in the list.
        client.succeed(client.calls.size() - 1, cases[i].data);
        EXPECT_EQ(calls, 1) << i;
        EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser().has_value()) << i;
    }
}

// This is the counterpart of the previous test: an error such as a timeout says nothing about the
// user, so the stored one must stay. Clearing it on failure would sign people out whenever the
// network drops.
TEST_F(ZOPNetAPIManagerTest, AFailedUserCallKeepsTheStoredUser) {
    ZOPSettings::sharedInstance().setCurrentUser(storedUser(9));
    manager.autologinWithBlock({});
    client.fail(0, ZOPError(ZOPError::kURLDomain, ZOPError::kURLTimedOut, nullptr, "timed out"));
    ASSERT_TRUE(ZOPSettings::sharedInstance().currentUser().has_value());
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, 9);
}

// After a successful answer these calls send a token login of their own accord, then run the
// caller's block without waiting for its result. Both order placement methods are covered by
// passing yihaodian 0 and 1.
TEST_F(ZOPNetAPIManagerTest, CallsMarkedTokenLoginFirstStartItAndAnswerAtOnce) {
    const auto placing = [](std::int64_t yihaodian) {
        return ZOPPlaceOrderRequest{.cart = "[]",
                                    .price = 1,
                                    .expressId = 1,
                                    .expectTime = 1,
                                    .expectEndTime = 1,
                                    .yihaodian = yihaodian};
    };
    std::vector<std::function<void(ZOPNetAPIManager::JSONBlock)>> calls = {
        [this, placing](auto block) { manager.placeorderWithCart(placing(0), block); },
        [this, placing](auto block) { manager.placeorderWithCart(placing(1), block); },
        [this](auto block) { manager.ordercancelWithOrder_id(1, block); },
        [this](auto block) { manager.appointtohomeWithPackage_id(1, 1, 1, block); },
        [this](auto block) { manager.goupPlaceOrder(1, 1, 1, 1, 1, 1, 1, block); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        client.calls.clear();
        // The number of requests is taken inside the block. A 1 would mean that the token login
        // was started after the block, and 0 that the block never ran.
        std::size_t sentWhenCalled = 0;
        calls[i]([&](const json&, const auto&) { sentWhenCalled = client.calls.size(); });
        client.succeed(0, {{"order", {{"id", 1}}}});
        ASSERT_EQ(client.calls.size(), 2u) << i;
        EXPECT_EQ(client.calls[1].api, "zop.u.tokenLogin") << i;
        EXPECT_EQ(apitest::typedDifference({{"blackBox", "fingerprint-1"}}, client.calls[1].body), "") << i;
        EXPECT_EQ(sentWhenCalled, 2u) << i;  // started before the block, not awaited
        // Its answer refreshes the stored user.
        client.succeed(1, {{"id", 40 + static_cast<int>(i)}, {"token", "t"}});
        // The id differs in each round, 40 to 44, so a user left over from the round before cannot
        // satisfy the check.
        EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, 40 + static_cast<std::int64_t>(i)) << i;
    }
    // Calls without the mark start nothing more.
    client.calls.clear();
    manager.ordersignWithOrderId(1, {});
    client.succeed(0, nullptr);
    EXPECT_EQ(client.calls.size(), 1u);
}

// A successful answer without the expected object gives neither a model nor an error, so callers
// must not take a missing error as proof that there is a model. The first answer is an object
// without a team, the second is no object at all.
TEST_F(ZOPNetAPIManagerTest, TeamDetailWithoutTeamAndCommunityWithoutCommunityGiveNothing) {
    int calls = 0;
    manager.getTeamWithId(1, [&](const std::optional<ZOPTeam>& team, const auto& error) {
        ++calls;
        EXPECT_FALSE(team.has_value());
        EXPECT_FALSE(error.has_value());
    });
    manager.communityWithId(1, [&](const std::optional<ZOPCommunity>& community, const auto& error) {
        ++calls;
        EXPECT_FALSE(community.has_value());
        EXPECT_FALSE(error.has_value());
    });
    client.succeed(0, {{"partner", {{"id", 1}}}});
    client.succeed(1, "community");
    EXPECT_EQ(calls, 2);
}

// Counts are read leniently: 7 and "3" are taken as numbers, 12.9 is cut to 12, and null or "x"
// gives 0. Both count calls must follow the same reading.
TEST_F(ZOPNetAPIManagerTest, UnreadCountsReadNumbersAndTexts) {
    struct Case {
        json data;
        std::int64_t expected;
    };
    for (const Case& c : std::vector<Case>{{nullptr, 0}, {"3", 3}, {7, 7}, {"x", 0}, {12.9, 12}}) {
        client.calls.clear();
        // Declared in each round and left empty, so a block that never ran does not pass for a
        // count of 0.
        std::optional<std::int64_t> messages, parcels;
        manager.messageunreadcountWithBlock([&](auto number, const auto&) { messages = number; });
        manager.undelivercountWithBlock([&](auto number, const auto&) { parcels = number; });
        client.succeed(0, c.data);
        client.succeed(1, c.data);
        EXPECT_EQ(messages, c.expected) << c.data.dump();
        EXPECT_EQ(parcels, c.expected) << c.data.dump();
    }
}

// The action picks the server method and is not sent itself: the body holds just the offset, 20
// for page 2, and the cart, which goes out even when empty.
TEST_F(ZOPNetAPIManagerTest, CouponListActionsChooseTheirMethods) {
    struct Case {
        const char* action;
        const char* api;
    };
    for (const Case& c : std::vector<Case>{{"available", "zop.m.avHongbao"},
                                           {"unavailable", "zop.m.unavHongbao"},
                                           {"order_available", "zop.m.getHongbaoList"}}) {
        client.calls.clear();
        manager.v130HongbaoWithAction(c.action, "", 2, {});
        ASSERT_EQ(client.calls.size(), 1u);
        EXPECT_EQ(client.calls[0].api, c.api);
        EXPECT_EQ(apitest::typedDifference({{"offset", 20}, {"shoppingCart", ""}}, body()), "");
    }
}

TEST_F(ZOPNetAPIManagerTest, CouponListHandsOverListAndTotal) {
    struct Outcome {
        int calls = 0;
        std::optional<std::vector<ZOPHongBao>> list;
        // The total starts at -1, a value none of the answers gives, so the zeros expected below
        // must come from the block.
        std::int64_t total = -1;
        ZOPNetAPIManager::Error error;
    };
    // Sends one request, lets the given function answer it and returns what the block received.
    // The outcome is shared with the block, so it stays valid even if the block is kept after this
    // function has returned.
    auto run = [this](auto answer) {
        client.calls.clear();
        auto outcome = std::make_shared<Outcome>();
        manager.v130HongbaoWithAction("available", "[]", 0,
                                      [outcome](const auto& list, auto total, const auto& error) {
                                          ++outcome->calls;
                                          outcome->list = list;
                                          outcome->total = total;
                                          outcome->error = error;
                                      });
        answer();
        return *outcome;
    };
    // The total may arrive as text: "12" is read as 12. It is independent of the length of this
    // page, which holds two coupons.
    auto full = run([this] { client.succeed(0, {{"list", {{{"id", 1}}, {{"id", 2}}}}, {"total", "12"}}); });
    EXPECT_EQ(full.calls, 1);
    ASSERT_TRUE(full.list.has_value());
    EXPECT_EQ(full.list->size(), 2u);
    EXPECT_EQ(full.list->at(1).id, 2);
    EXPECT_EQ(full.total, 12);

    // A bare array lacks the surrounding object with its list member. The block then gets no list
    // and a total of 0, but no error either.
    auto array = run([this] { client.succeed(0, json::array({{{"id", 1}}})); });
    EXPECT_EQ(array.calls, 1);
    EXPECT_FALSE(array.list.has_value());
    EXPECT_EQ(array.total, 0);
    EXPECT_FALSE(array.error.has_value());

    // On failure the error is passed on with its code, and the total is 0 instead of being left
    // undefined.
    auto failed = run([this] { client.fail(0, ZOPError::server(500, {{"code", 500}})); });
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.list.has_value());
    EXPECT_EQ(failed.total, 0);
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->code(), 500);
}

// An action outside the known ones is refused before any request is made. The caller gets a null
// task, so there is nothing to cancel, and the block still runs exactly once. It is put off to the
// main loop, so callers can rely on the block not running before the call returns.
TEST_F(ZOPNetAPIManagerTest, UnknownCouponListActionFailsOnTheMainLoopWithoutSending) {
    int calls = 0;
    ZOPNetAPIManager::Error error;
    auto task =
        manager.v130HongbaoWithAction("expired", "", 0, [&](const auto& list, auto total, const auto& e) {
            ++calls;
            EXPECT_FALSE(list.has_value());
            EXPECT_EQ(total, 0);
            error = e;
        });
    EXPECT_EQ(task, nullptr);
    EXPECT_EQ(calls, 0);  // never inside the call
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain(), ZOPError::kURLDomain);
    EXPECT_TRUE(client.calls.empty());
}

// When the answer holds nothing, the block still gets a point, named after the chosen place. Only
// the name is carried over: poi stays empty although the place has the uid "B1", and the numbers
// stay 0. An empty tel and a partnerId of 0 are sent, not left out.
TEST_F(ZOPNetAPIManagerTest, PickedPointFallsBackToThePlaceItself) {
    services::Place place;
    place.name = "西溪湿地";
    place.uid = "B1";
    place.tel = "";
    std::optional<ZOPPoi> point;
    manager.getCommunityWithPickedPoi(place, 0, [&](const auto& poi, const auto&) { point = poi; });
    EXPECT_EQ(body()["tel"], "");
    EXPECT_EQ(body()["partnerId"], 0);
    client.succeed(0, nullptr);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->name, "西溪湿地");
    EXPECT_EQ(point->poi, "");
    EXPECT_EQ(point->support_delivery, 0);
    EXPECT_EQ(point->community_id, 0);
}

// The two parcel calls page differently. The first sends page 3 and its size unchanged; the second
// turns page 3 into offset 30 with limit 10 and drops the empty tohome. Mixing them up would ask
// for the wrong entries.
TEST_F(ZOPNetAPIManagerTest, ParcelAddressesSendThePageItself) {
    manager.packagesExpressWithPackgeId(12, 3, 15, {});
    manager.packagesWithTohome("", 3, {});
    EXPECT_EQ(body(0)["page"], 3);
    EXPECT_EQ(body(0)["pagesize"], 15);
    EXPECT_EQ(apitest::typedDifference({{"offset", 30}, {"limit", 10}}, body(1)), "");
}

TEST_F(ZOPNetAPIManagerTest, SharedManagerIsOneInstance) {
    EXPECT_EQ(&ZOPNetAPIManager::sharedManager(), &ZOPNetAPIManager::sharedManager());
}

// The manager is gone before the answer arrives, yet the block must run and the token login must
// follow. Whatever handles an answer must therefore not reach back to the manager object through a
// plain pointer or reference.
TEST_F(ZOPNetAPIManagerTest, CallsInFlightOutliveTheirManager) {
    int calls = 0;
    {
        ZOPNetAPIManager shortLived(client.sources());
        shortLived.ordercancelWithOrder_id(3, [&](const json&, const auto&) { ++calls; });
    }
    client.succeed(0, nullptr);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(client.calls.size(), 2u);
    EXPECT_EQ(client.calls[1].api, "zop.u.tokenLogin");
}

}  // namespace
