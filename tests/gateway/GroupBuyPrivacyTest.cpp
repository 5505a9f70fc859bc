// What the people joining a group buy see of its leader.
#include "gateway/lib/GroupPrivacy.h"
#include "tests/gateway/support/GatewayFixture.h"

namespace gwtest {
namespace {

// The demo neighbour (13800000003, user 4) leads group 2; their address (5) lies at the first community's
// service point.
constexpr int64_t kGroup = 2;
constexpr int64_t kLeader = 4;
constexpr int64_t kLeaderAddress = 5;

class GroupBuyPrivacy : public GatewayFixture {
  protected:
    nlohmann::json detail(const GatewayClient::Options& who) {
        auto answer = client->call("zop.g.getGroupBuyDetail", {{"id", std::to_string(kGroup)}}, who);
        EXPECT_TRUE(hasCode(answer, 200));
        return answer["data"];
    }
    nlohmann::json join(const GatewayClient::Options& who, int64_t groupId, int64_t expressId) {
        return client->call("zop.g.placeOrder",
                            {{"groupBuyId", groupId},
                             {"groupBuySettingId", 1},
                             {"is_collection", 1},
                             {"service", "alipay"},
                             {"express_id", expressId},
                             {"expect_time", startTime + 86400},
                             {"expect_end_time", startTime + 90000},
                             {"udid", "TEST"},
                             {"blackBox", ""}},
                            who);
    }
};

TEST_F(GroupBuyPrivacy, OthersSeeTheLeaderAsTheLeaderOnly) {
    for (const auto& who : {signedIn(1), GatewayClient::Options{}}) {
        auto group = detail(who);
        const auto& leader = group["expressInfo"];
        EXPECT_EQ(group["is_organizer"], 0);
        EXPECT_EQ(leader["name"], "团长");
        EXPECT_EQ(leader["mobile"], "138****0003");
        EXPECT_EQ(leader["express"], "翠苑一区服务点") << "the point's name, not the house";
        EXPECT_EQ(leader["room"], 0);
        EXPECT_EQ(leader["building"], "");
        EXPECT_EQ(group["expressInfo"]["id"], kLeaderAddress) << "still the address the goods go to";
    }
    auto own = detail(signedIn(kLeader));
    EXPECT_EQ(own["is_organizer"], 1);
    EXPECT_EQ(own["expressInfo"]["name"], "孙立");
    EXPECT_EQ(own["expressInfo"]["mobile"], "13800000003");
    EXPECT_EQ(own["expressInfo"]["express"], "翠苑一区服务点西苑9栋3单元502室");
}

TEST_F(GroupBuyPrivacy, JoiningWithTheLeaderCollectingKeepsTheAddressPrivate) {
    auto resident = signedIn(1);
    auto joined = join(resident, kGroup, kLeaderAddress);
    ASSERT_TRUE(hasCode(joined, 200));
    EXPECT_EQ(joined["data"]["groupbuy_id"], kGroup);
    EXPECT_EQ(joined["data"]["express"]["name"], "团长");
    auto order = client->call("zop.O.order", {{"orderId", joined["data"]["id"]}, {"payok", 0}}, resident);
    EXPECT_EQ(order["data"]["express"]["mobile"], "138****0003");
    EXPECT_EQ(order["data"]["express"]["express"], "翠苑一区服务点");
    // The leader's address serves only for joining the leader's group.
    EXPECT_TRUE(hasCode(join(signedIn(3), 0, kLeaderAddress), 410));
}

TEST(GroupPrivacyMasking, KeepsTheFirstThreeAndTheLastFourDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"13800000003", "138****0003"}, {"13912345678", "139****5678"}, {"1234567", "*******"}, {"", ""}};
    for (const auto& [mobile, masked] : cases) {
        EXPECT_EQ(gw::GroupPrivacy::maskedMobile(mobile), masked) << mobile;
    }
}

}  // namespace
}  // namespace gwtest
