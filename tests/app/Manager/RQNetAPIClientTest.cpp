#include "app/Manager/RQNetAPIClient.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include "app/Manager/RQGatewaySignature.h"
#include "app/Manager/ZOPSettings.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/Reply.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/TrustedAuthorities.h"
#include "tests/app/Manager/support/StandInGateway.h"

using nlohmann::json;

namespace {

using clienttest::StandInGateway;
using RQNetAPIClientTest = StandInGateway;

// The gateway itself issues the token for the given id, so calls made with this user count as
// signed in there. The user is only returned; the test has to store it in the settings before it
// takes effect.
ZOPUser signedInUser(gw::Gateway& gateway, std::int64_t id = 1) {
    ZOPUser user;
    user.id = id;
    user.mobile = gw::DemoData::residentMobile;
    user.community_id = 1;
    user.token = gateway.issueToken(id);
    return user;
}

// With no user the identity parameters are still sent, as "0" or as an empty token, rather than
// being left out.
TEST_F(RQNetAPIClientTest, SignedOutCallCarriesTheCommonParametersAndItsBody) {
    auto outcome = call(*client, "zop.c.checkUpdate", json{{"model", "ios"}, {"version", "1.0.0"}});
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_FALSE(outcome.error) << outcome.error->message();
    EXPECT_EQ(outcome.answer["code"], 200);

    auto requests = gateway->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].api, "zop.c.checkUpdate");
    EXPECT_EQ(requests[0].body, (json{{"model", "ios"}, {"version", "1.0.0"}}));
    const auto& query = requests[0].query;
    // An exact count, so a parameter that is added or dropped shows up here even if no line below
    // names it.
    EXPECT_EQ(query.size(), 15u);
    EXPECT_EQ(query.at("userId"), "0");
    EXPECT_EQ(query.at("ctid"), "0");
    EXPECT_EQ(query.at("cmmid"), "0");
    EXPECT_EQ(query.at("token"), "");
    EXPECT_EQ(query.at("appKey"), kAppKey);
    EXPECT_EQ(query.at("hwId"), ZOPSettings::sharedInstance().udid());
    // The last three digits must be zeros, as in a time of whole seconds written in milliseconds.
    EXPECT_EQ(query.at("timestamp").substr(query.at("timestamp").size() - 3), "000");
    EXPECT_TRUE(toasts.empty());
}

// Null parameters must reach the gateway as {} and not as a JSON null.
TEST_F(RQNetAPIClientTest, ACallWithoutParametersSendsAnEmptyObject) {
    auto outcome = call(*client, "zop.c.getCategories", nullptr);
    ASSERT_FALSE(outcome.error) << outcome.error->message();
    ASSERT_EQ(gateway->requests().size(), 1u);
    EXPECT_EQ(gateway->requests()[0].body, json::object());
}

TEST_F(RQNetAPIClientTest, TheSignedInUserTravelsWithEveryCall) {
    ZOPSettings::sharedInstance().setCurrentUser(signedInUser(*gateway));
    auto outcome = call(*client, "zop.u.getUnreadMessage");
    ASSERT_FALSE(outcome.error) << outcome.error->message();
    const auto query = gateway->requests().at(0).query;
    EXPECT_EQ(query.at("userId"), "1");
    EXPECT_FALSE(query.at("token").empty());
}

// Each token would damage the query if it were pasted in raw. "ab&userId=9" would end the token at
// "ab" and add a second userId, "ab#cd&x=1" would cut the rest off as a fragment, and "ab%26cd%zz"
// holds one valid escape and one invalid one, so the percent sign has to be escaped too.
TEST_F(RQNetAPIClientTest, ATokenHoldingQuerySyntaxArrivesWholeAndSigned) {
    ZOPUser user = signedInUser(*gateway);
    for (const char* token : {"ab&userId=9", "ab=cd", "ab%26cd%zz", "ab#cd&x=1"}) {
        user.token = token;
        ZOPSettings::sharedInstance().setCurrentUser(user);
        // Each pass must see its own request alone, or the count of one below would fail from the
        // second token on.
        gateway->clearRequests();
        (void)call(*client, "zop.u.getUnreadMessage");
        const auto requests = gateway->requests();
        ASSERT_EQ(requests.size(), 1u) << token;
        const auto& request = requests[0];
        // Still fifteen parameters: no part of the token was split off into one of its own.
        EXPECT_EQ(request.query.size(), 15u) << token;
        EXPECT_EQ(request.query.at("token"), token);
        EXPECT_EQ(request.query.at("userId"), "1") << token;
        // The signature held: the gateway got as far as the (unknown) token.
        EXPECT_EQ(request.code, gw::ReplyCode::notSignedIn) << token;
    }
}

TEST_F(RQNetAPIClientTest, PasswordLoginAnswersTheUser) {
    auto outcome =
        call(*client, "zop.u.login",
             json{{"mobile", gw::DemoData::residentMobile}, {"password", gw::DemoData::residentPassword}});
    ASSERT_FALSE(outcome.error) << outcome.error->message();
    auto user = ZOPUser::fromJSON(outcome.answer["data"]);
    ASSERT_TRUE(user);
    EXPECT_NE(user->id, 0);
    EXPECT_FALSE(user->token.empty());
}

// Runs scripted envelopes through the whole call. A code of "200" as text succeeds like the
// number, and a missing code fails. From 999000 the toast is the fixed text with the code in it,
// while 998999 still shows the server's own msg. A null msg falls back to the general text.
TEST_F(RQNetAPIClientTest, ScriptedAnswersGoThroughTheAnswerCheck) {
    struct Case {
        json envelope;
        bool succeeds;
        const char* toast;
    };
    const Case cases[] = {
        {json{{"code", "200"}, {"msg", ""}, {"data", {{"n", 1}}}}, true, nullptr},
        {json{{"msg", "缺少code"}, {"data", nullptr}}, false, "缺少code"},
        {json{{"code", 999000}, {"msg", "x"}, {"data", nullptr}}, false, "服务器开小差(999000)"},
        {json{{"code", 998999}, {"msg", "余额不足"}, {"data", nullptr}}, false, "余额不足"},
        {json{{"code", 500}, {"msg", nullptr}, {"data", nullptr}}, false, "请求异常"},
    };
    for (const Case& c : cases) {
        // The fixture's list gathers toasts across calls, so it is emptied to compare each case on
        // its own.
        toasts.clear();
        gateway->setAnswer("zop.c.checkUpdate", c.envelope);
        auto outcome = call(*client, "zop.c.checkUpdate");
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(!outcome.error, c.succeeds) << c.envelope.dump();
        if (c.succeeds) {
            // Success hands over the whole envelope, not just its data. On failure the answer is
            // null and the envelope travels in the error's userInfo instead.
            EXPECT_EQ(outcome.answer, c.envelope);
            EXPECT_TRUE(toasts.empty());
        } else {
            EXPECT_TRUE(outcome.answer.is_null());
            EXPECT_EQ(outcome.error->userInfo(), c.envelope);
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        }
    }
}

// Codes 202 to 204 end the session. The order matters to callers: by the time the block runs, the
// toast has been shown and the sign-out notification sent.
TEST_F(RQNetAPIClientTest, SignOutCodesShowTheToastThenSignOutThenCallTheBlock) {
    for (int code : {202, 203, 204}) {
        // The previous pass ended with no current user, so each code starts by signing in again.
        ZOPSettings::sharedInstance().setCurrentUser(signedInUser(*gateway));
        std::vector<std::string> order;
        // The toast, the notification and the block all write to this one list, which makes their
        // relative order comparable.
        client->setToast([&](const std::string& text) { order.push_back("toast " + text); });
        auto signOut = core::NotificationCenter::defaultCenter().addObserver(
            ZOPSettings::kSignOutNotify, [&](const core::Notification&) { order.push_back("signed out"); });
        gateway->setAnswer("zop.c.checkUpdate",
                           json{{"code", code}, {"msg", "请重新登录"}, {"data", nullptr}});
        // The counter is shared with the block by value, so it stays valid for as long as the
        // block itself exists.
        auto outcome = std::make_shared<int>(0);
        client->requestJsonDataWithPath(
            "zop.c.checkUpdate", nullptr, [&, outcome](const json&, const std::optional<ZOPError>& error) {
                order.push_back("block " + std::to_string(error ? error->code() : 0));
                ++*outcome;
            });
        // The completion arrives while the main run loop is being run, so the test has to drive
        // the loop instead of merely waiting.
        ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return *outcome > 0; }));
        EXPECT_EQ(order, (std::vector<std::string>{"toast 请重新登录", "signed out",
                                                   "block " + std::to_string(code)}));
        EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());
    }
}

// 201 and 205 lie just outside the range that signs out, so they pin both of its ends: the call
// fails, yet the user stays.
TEST_F(RQNetAPIClientTest, OtherCodesKeepTheUser) {
    ZOPSettings::sharedInstance().setCurrentUser(signedInUser(*gateway));
    for (int code : {201, 205}) {
        gateway->setAnswer("zop.c.checkUpdate", json{{"code", code}, {"msg", "m"}, {"data", nullptr}});
        EXPECT_TRUE(call(*client, "zop.c.checkUpdate").error);
        EXPECT_TRUE(ZOPSettings::sharedInstance().currentUser()) << code;
    }
}

// Only the toast is held back for this code. The error still reaches the block with its code and
// message, so the caller can act on it.
TEST_F(RQNetAPIClientTest, LoginCode207IsNotToasted) {
    gateway->setAnswer("zop.u.login", json{{"code", 207}, {"msg", "需要验证码"}, {"data", nullptr}});
    auto outcome =
        call(*client, "zop.u.login",
             json{{"mobile", gw::DemoData::residentMobile}, {"password", gw::DemoData::residentPassword}});
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code(), 207);
    EXPECT_EQ(outcome.error->message(), "需要验证码");
    EXPECT_TRUE(toasts.empty());
}

// Feeds the answer check directly, with no request. The same envelope is silent for one API name
// and toasted for the other, and since "zop.g.getGroupBuy" is a prefix of the silent name, the
// exemption has to tell the two apart.
TEST_F(RQNetAPIClientTest, GroupBuyDetailErrorsAreNotToasted) {
    EXPECT_TRUE(client->handleResponse(json{{"code", 500}, {"msg", "团已满"}}, "zop.g.getGroupBuyDetail"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(client->handleResponse(json{{"code", 500}, {"msg", "团已满"}}, "zop.g.getGroupBuy"));
    EXPECT_EQ(toasts, std::vector<std::string>{"团已满"});
}

// The array's only element holds a code of 200, but a code counts only at the top level of an
// object, so this is an unusable answer with the general text.
TEST_F(RQNetAPIClientTest, AnAnswerThatIsNotAnObjectFails) {
    gateway->setAnswer("zop.c.checkUpdate", json::array({json{{"code", 200}}}));
    auto outcome = call(*client, "zop.c.checkUpdate");
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), "请求异常");
    EXPECT_EQ(toasts, std::vector<std::string>{"请求异常"});
}

// The two sides sign with different secrets, so the signatures differ and the gateway turns the
// call down. The error domain shows that the refusal came as a gateway answer and not as a
// transport failure; the exact code is left open.
TEST_F(RQNetAPIClientTest, AWrongSecretIsRefusedByTheGateway) {
    ZOPGatewayConfig wrong = config();
    wrong.appSecret = "00000000000000000000000000000000";
    RQNetAPIClient other(wrong);
    // This is a second client, so it needs its own hook into the fixture's toast list.
    other.setToast([this](const std::string& text) { toasts.push_back(text); });
    auto outcome = call(other, "zop.c.checkUpdate");
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain(), ZOPError::kNetWorkDomain);
    EXPECT_NE(outcome.error->code(), 200);
    EXPECT_EQ(toasts.size(), 1u);
}

// Cancelling still completes the call: the block runs once, with a cancelled error, an empty
// message and a null answer, and no toast appears.
TEST_F(RQNetAPIClientTest, ACancelledCallCompletesOnceSilently) {
    auto outcome = std::make_shared<StandInGateway::Outcome>();
    auto task = client->requestJsonDataWithPath(
        "zop.c.checkUpdate", nullptr, [outcome](const json& answer, const std::optional<ZOPError>& error) {
            outcome->answer = answer;
            outcome->error = error;
            ++outcome->calls;
        });
    task->cancel();
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return outcome->calls > 0; }));
    // Keeps the loop going after the first completion, so that a late second one would be counted
    // by the check below.
    core::RunLoop::main().runUntilIdle(120);
    EXPECT_EQ(outcome->calls, 1);
    ASSERT_TRUE(outcome->error);
    EXPECT_TRUE(outcome->error->isCancelled());
    EXPECT_EQ(outcome->error->message(), "");
    EXPECT_TRUE(outcome->answer.is_null());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(RQNetAPIClientTest, TransportFailuresCompleteWithThePlatformsDescription) {
    // Without the gateway's authority its certificate is refused: checks stay on.
    ZOPGatewayConfig untrusted = config();
    // The address stays right and only the authority is taken away, so the connection gets as far
    // as the certificate and fails there.
    untrusted.gatewayCA.clear();
    ZOPGatewayConfig closed = config();
    // Port 1 on loopback is expected to have no listener, so the connection is refused at once and
    // no outside network is needed.
    closed.gatewayURL = "https://127.0.0.1:1/";
    closed.gatewayCA.clear();
    struct Case {
        ZOPGatewayConfig config;
        std::int64_t code;
    };
    for (const Case& c : {Case{closed, ZOPError::kURLCannotConnectToHost},
                          Case{untrusted, ZOPError::kURLServerCertificateUntrusted}}) {
        toasts.clear();
        // Trusted authorities are shared by the whole process. One left over from an earlier
        // client could let the untrusted case connect and succeed.
        net::TrustedAuthorities::shared().reset();
        RQNetAPIClient other(c.config);
        other.setToast([this](const std::string& text) { toasts.push_back(text); });
        auto outcome = call(other, "zop.c.checkUpdate");
        EXPECT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain(), ZOPError::kURLDomain);
        EXPECT_EQ(outcome.error->code(), c.code);
        EXPECT_FALSE(outcome.error->message().empty());
        // The toast and the block carry the same text: one toast, equal to the error's message.
        EXPECT_EQ(toasts, std::vector<std::string>{outcome.error->message()});
    }
}

// Covers both ways a call can fail, a scripted refusal by the gateway and a connection that cannot
// be made, since either may write the request to the log.
TEST_F(RQNetAPIClientTest, LogsCarryNeitherTokenNorSignatureNorBody) {
    std::ostringstream lines;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    // The sink writes into the local stream, so it has to be removed again before this test
    // returns.
    core::Log::addSink(sink);
    ZOPUser user = signedInUser(*gateway);
    ZOPSettings::sharedInstance().setCurrentUser(user);
    gateway->setAnswer("zop.u.updateUinfo", json{{"code", 500}, {"msg", "资料有误"}, {"data", nullptr}});
    call(*client, "zop.u.updateUinfo", json{{"password", "secret-password-1"}});
    ZOPGatewayConfig closed = config();
    closed.gatewayURL = "https://127.0.0.1:1/";
    RQNetAPIClient other(closed);
    call(other, "zop.u.updateUinfo", json{{"password", "secret-password-1"}});
    core::Log::removeSink(sink);
    std::string text = lines.str();
    // These two matches prove that the log was captured at all. Without them the absence checks
    // below would also pass on an empty log.
    EXPECT_NE(text.find("zop.u.updateUinfo"), std::string::npos) << text;
    EXPECT_NE(text.find("资料有误"), std::string::npos);
    EXPECT_EQ(text.find(user.token), std::string::npos) << text;
    EXPECT_EQ(text.find("sign="), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-password-1"), std::string::npos) << text;
}

// The wifi details are optional. An unknown network and an empty object add nothing, and an empty
// SSID drops routeId while routeMac is still sent.
TEST(RQNetAPIClientRisk, RedidHoldsTheWifiNetworkOnlyWhenKnown) {
    struct Case {
        std::optional<json> wifi;
        json expectedExtra;
    };
    const Case cases[] = {
        {std::nullopt, json::object()},
        {json{{"SSID", "home"}, {"BSSID", "aa:bb:cc:dd:ee:ff"}},
         json{{"routeId", "home"}, {"routeMac", "aa:bb:cc:dd:ee:ff"}}},
        {json{{"SSID", ""}, {"BSSID", "aa:bb"}}, json{{"routeMac", "aa:bb"}}},
        {json::object(), json::object()},
    };
    for (const Case& c : cases) {
        ZOPGatewayConfig config{"https://127.0.0.1:1/", "k", "s", ""};
        RQNetAPIClient client(config, [&] { return c.wifi; });
        json risk = client.getDAVRiskControl();
        json expected = c.expectedExtra;
        expected["utdId"] = ZOPSettings::sharedInstance().udid();
        // The value depends on where the test runs, so it is taken over for the comparison and
        // checked separately to be "0" or "1".
        expected["appInSim"] = risk["appInSim"];
        EXPECT_EQ(risk, expected);
        EXPECT_TRUE(risk["appInSim"] == "0" || risk["appInSim"] == "1");

        std::string header = client.header("redid").value_or("");
        // The header value is percent-encoded JSON, so none of these raw characters may remain in
        // it.
        EXPECT_EQ(header.find_first_of(" \n{\":&="), std::string::npos) << header;
        auto decoded = core::percentDecode(header);
        ASSERT_TRUE(decoded);
        // The encoded text keeps its line breaks and two-space indent. This holds without wifi
        // too, since utdId and appInSim are still members.
        EXPECT_NE(decoded->find("\n  \""), std::string::npos) << "pretty-printed, one member per line";
        EXPECT_EQ(json::parse(*decoded), risk);
        EXPECT_EQ(client.header("Accept"), "application/json");
    }
}

}  // namespace

namespace {

// The limit is 102400 bytes and still passes as it is. Above it the image is encoded once more
// with quality limit / size: 204800 bytes give 102400 / 204800 = 0.5. The qualities are compared
// exactly, so the ratio must be computed the same way.
TEST(RQNetAPIClientUpload, ReencodesOnlyAbove100KB) {
    struct Case {
        std::size_t firstSize;
        std::vector<double> qualities;
    };
    const Case cases[] = {
        {50000, {1.0}},
        {102400, {1.0}},
        {102401, {1.0, 102400.0 / 102401.0}},
        {204800, {1.0, 0.5}},
    };
    for (const Case& c : cases) {
        std::vector<double> asked;
        std::string sent = RQNetAPIClient::jpegForUpload([&](double quality) {
            asked.push_back(quality);
            // Only the first encoding has the case's size. Later ones are 1000 bytes, so the
            // length of the result tells which encoding was sent.
            return std::string(asked.size() == 1 ? c.firstSize : 1000, 'j');
        });
        EXPECT_EQ(asked, c.qualities) << c.firstSize;
        EXPECT_EQ(sent.size(), asked.size() == 1 ? c.firstSize : 1000u);
    }
}

// 1700000000 is 2023-11-14 22:13:20 UTC, which is 06:13:20 on the 15th at GMT+8. With the device
// fixed at offset 0, the two expected texts show whether the default zone or the device's was
// used.
TEST(RQNetAPIClientUpload, FileNameIsTheUserAndTheTimeInTheDefaultZone) {
    core::TimeZone::setDeviceForTesting(core::TimeZone::fixed(0));
    core::TimeZone::setDefault(core::TimeZone::gmt8());
    EXPECT_EQ(RQNetAPIClient::uploadFileName(1001, 1700000000), "1001_20231115061320.jpg");
    EXPECT_EQ(RQNetAPIClient::uploadFileName(0, 1700000000), "0_20231115061320.jpg");
    core::TimeZone::setDefault(std::nullopt);  // the device's again
    EXPECT_EQ(RQNetAPIClient::uploadFileName(7, 1700000000), "7_20231114221320.jpg");
    // Both zones are process-wide, so the device override is lifted as well for the tests that
    // follow.
    core::TimeZone::setDeviceForTesting(std::nullopt);
}

}  // namespace
