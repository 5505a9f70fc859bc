// WeChat's authorisation codes: a good code signs in the resident bound to its WeChat account or binds it to
// the signed-in resident; forged, reused and foreign codes change nothing.
#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoWeChat.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

namespace gwtest {
namespace {

constexpr const char* kSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
// Codes made for that secret by an independent HMAC-SHA256: the demo resident's WeChat account, and one
// bound to nobody.
constexpr const char* kDemoCode =
    "00112233445566778899aabbccddeeff.oQuilvaneDemoWeChat01."
    "021f04b4e0ad96ea9e710b2bb2e71f12a182349c776c98de99231588da067baa";
constexpr const char* kStrangerCode =
    "ffeeddccbbaa99887766554433221100.oStranger42."
    "d19a543eccefde276589efb8da610ce0347edc7ad688aa810d49a8e0c2ab08f7";

class WeChatMethods : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        gw::GatewayOptions withSecret = options();
        withSecret.wechatAppSecret = kSecret;
        restart(withSecret);
    }
    nlohmann::json bind(const std::string& code, const GatewayClient::Options& o = {}) {
        return client->call("zop.w.getIsBindByCode", {{"wxCode", code}}, o);
    }
};

TEST_F(WeChatMethods, CodeOfABoundAccountSignsItsResidentIn) {
    auto answer = bind(kDemoCode);
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_TRUE(matchesShape(answer["data"], ModelShapes::user()));
    EXPECT_EQ(answer["data"]["mobile"], gw::DemoData::residentMobile);
    EXPECT_EQ(answer["data"]["openid_app"], gw::DemoWeChat::openId);
    EXPECT_EQ(answer["data"]["nickname"], gw::DemoWeChat::nickname);
    const std::string token = answer["data"]["token"];
    ASSERT_FALSE(token.empty());
    GatewayClient::Options o;
    o.userId = std::to_string(answer["data"]["id"].get<int64_t>());
    o.token = token;
    EXPECT_TRUE(hasCode(client->call("zop.u.tokenLogin", nlohmann::json::object(), o), 200))
        << "the token it answers works";
}

TEST_F(WeChatMethods, CodeCountsOnce) {
    ASSERT_TRUE(hasCode(bind(kDemoCode), 200));
    EXPECT_TRUE(hasCode(bind(kDemoCode), 410));
}

TEST_F(WeChatMethods, ForgedOrMalformedCodesAreRefused) {
    std::string tampered = kDemoCode;
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    std::string otherAccount = kDemoCode;
    otherAccount.replace(otherAccount.find("Demo"), 4, "Dem0");
    for (const std::string& code : {tampered, otherAccount, std::string("oQuilvaneDemoWeChat01"),
                                    std::string(), std::string("..."), std::string(kDemoCode) + ".x"}) {
        auto answer = bind(code);
        EXPECT_TRUE(hasCode(answer, 410)) << code;
        EXPECT_TRUE(answer["data"].is_null()) << code;
    }
    ASSERT_TRUE(hasCode(bind(kDemoCode), 200)) << "the refusals used nothing up";
}

TEST_F(WeChatMethods, WithoutTheSecretNoCodeCounts) {
    restart(options());
    EXPECT_TRUE(hasCode(bind(kDemoCode), 410));
}

TEST_F(WeChatMethods, UnboundAccountAnswersNoUserUntilASignedInResidentBindsIt) {
    auto unbound = bind(kStrangerCode);
    ASSERT_TRUE(hasCode(unbound, 200));
    EXPECT_TRUE(unbound["data"].is_null());

    // A fresh code of the same account, used by a signed-in resident, binds it to that resident.
    gateway->withDatabase([](gw::Database& db) { db.run("DELETE FROM wechat_codes"); });
    auto o = signedIn(3);
    auto bound = bind(kStrangerCode, o);
    ASSERT_TRUE(hasCode(bound, 200));
    EXPECT_EQ(bound["data"]["id"], 3);
    EXPECT_EQ(bound["data"]["openid_app"], "oStranger42");
    EXPECT_EQ(bound["data"]["nickname"], "微信用户");
    EXPECT_EQ(bound["data"]["token"], o.token);
}

TEST_F(WeChatMethods, AccountBoundToAnotherResidentIsNotTakenOver) {
    auto o = signedIn(3);
    auto answer = bind(kDemoCode, o);
    EXPECT_TRUE(hasCode(answer, 410));
    gateway->withDatabase([](gw::Database& db) {
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM users WHERE openid_app = ?",
                             {std::string(gw::DemoWeChat::openId)}),
                  1);
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM users WHERE id = 3 AND openid_app = ''"), 1);
    });
}

}  // namespace
}  // namespace gwtest
