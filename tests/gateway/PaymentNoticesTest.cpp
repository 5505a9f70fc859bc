// The payment providers' notices: a good one marks the order paid once; a forged, replayed or misdirected one
// changes nothing.
#include "gateway/lib/Database.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/PaymentNotices.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/PaymentProvider.h"

namespace gwtest {
namespace {

class PaymentNotices : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        gw::GatewayOptions withKeys = options();
        withKeys.walletNoticePublicKeyPem = provider().walletPublicPem();
        withKeys.wechatMerchantKey = provider().merchantKey();
        restart(withKeys);
        resident = signedIn();
    }
    static const PaymentProvider& provider() {
        static const PaymentProvider shared("0123456789abcdef0123456789abcdef");
        return shared;
    }
    // An unpaid order at the noodle shop: 25.00 (one bowl and the delivery), paid with `service`.
    nlohmann::json place(const std::string& service) {
        auto answer = client->call("zop.O.placeOrder",
                                   {{"orderMessage", ""},
                                    {"teamIds", R"([{"team_id":9,"quantity":1}])"},
                                    {"service", service},
                                    {"tohome", "Y"},
                                    {"price", "25.00"},
                                    {"delivery_fee", "3.00"},
                                    {"vuz", 0},
                                    {"express_id", 1},
                                    {"hongbaoId", 0},
                                    {"hongbaoAmount", "0.00"},
                                    {"expect_time", startTime + 7200},
                                    {"expect_end_time", startTime + 9000},
                                    {"udid", "TEST"},
                                    {"blackBox", ""}},
                                   resident);
        EXPECT_TRUE(hasCode(answer, 200));
        return answer["data"];
    }
    nlohmann::json order(const nlohmann::json& placed) {
        return client->call("zop.O.order", {{"orderId", placed["id"]}, {"payok", 1}}, resident)["data"];
    }
    std::string notify(const std::string& path, const std::string& body) {
        return client->post("/paynotify/" + path, body).body;
    }
    // The resident's messages about money paid back.
    std::vector<nlohmann::json> refundMessages() {
        const auto answer =
            client->call("zop.u.getMessagesByUserId", {{"limit", 100}, {"offset", 0}}, resident);
        std::vector<nlohmann::json> found;
        for (const auto& message : answer["data"]) {
            if (message["title"] == gw::PaymentNotices::refundTitle) found.push_back(message);
        }
        return found;
    }
    std::string coins() {
        return client->call("zop.u.tokenLogin", {{"blackBox", ""}}, resident)["data"]["score"];
    }

    GatewayClient::Options resident;
};

TEST_F(PaymentNotices, AWalletNoticeMarksTheOrderPaidOnce) {
    auto placed = place("alipay");
    const std::string good = provider().walletNotice(placed["order_md5"], "25.00", "N1");
    EXPECT_EQ(notify("ali", good), "success");
    EXPECT_EQ(order(placed)["state"], "pay");
    EXPECT_EQ(order(placed)["pay_time"], startTime);

    // The provider repeats its notice until it hears "success"; a repeat changes nothing.
    *clock = startTime + 30;
    EXPECT_EQ(notify("ali", good), "success");
    EXPECT_EQ(order(placed)["pay_time"], startTime);
    // A notice id already used does not pay another order.
    auto other = place("alipay");
    EXPECT_EQ(notify("ali", provider().walletNotice(other["order_md5"], "25.00", "N1")), "success");
    EXPECT_EQ(order(other)["state"], "unpay");
}

TEST_F(PaymentNotices, ForgedOrMisdirectedWalletNoticesChangeNothing) {
    auto placed = place("alipay");
    const std::string trade = placed["order_md5"];
    struct Case {
        const char* what;
        const char* path;
        std::string body;
    };
    const Case cases[] = {
        {"signed by another key", "ali", provider().walletNoticeOfAnotherKey(trade, "25.00", "F1")},
        {"amount changed after signing", "ali",
         provider().walletNotice(trade, "25.00", "F2", {{"total_fee", "0.01"}})},
        {"order changed after signing", "ali",
         provider().walletNotice("0123456789abcdef0123456789abcdef", "25.00", "F3",
                                 {{"out_trade_no", trade}})},
        {"signature removed", "ali", provider().walletNotice(trade, "25.00", "F4", {{"sign", ""}})},
        {"signed, but for less money", "ali", provider().walletNotice(trade, "2.50", "F5")},
        {"an ordinary order at the group-buy address", "aliGB",
         provider().walletNotice(trade, "25.00", "F6")},
        {"not a form", "ali", "{\"out_trade_no\": \"" + trade + "\"}"},
        {"a WeChat notice at the wallet's address", "ali", provider().wechatNotice("wx1", "T1")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notify(c.path, c.body), "fail") << c.what;
        EXPECT_EQ(order(placed)["state"], "unpay") << c.what;
    }
    // After all that, the real notice still pays it.
    EXPECT_EQ(notify("ali", provider().walletNotice(trade, "25.00", "G1")), "success");
    EXPECT_EQ(order(placed)["state"], "pay");
}

TEST_F(PaymentNotices, AWeChatNoticeMarksTheOrderOfItsPrepayIdPaidOnce) {
    auto placed = place("wx");
    const std::string prepay = placed["wx_prepay_id"];
    const struct {
        const char* what;
        std::string body;
    } forged[] = {
        {"signed with another key",
         provider().wechatNotice(prepay, "T0", "ffffffffffffffffffffffffffffffff")},
        {"an unknown prepay id", provider().wechatNotice("wx000000", "T0")},
        {"not XML", "prepay_id=" + prepay},
        {"signed, but for 1 fen", provider().wechatNotice(prepay, "T0", "", "1")},
        {"signed, but for more", provider().wechatNotice(prepay, "T0", "", "2501")},
        {"signed, without an amount", provider().wechatNotice(prepay, "T0", "", "")},
        {"signed, an amount in yuan", provider().wechatNotice(prepay, "T0", "", "25.00")},
    };
    for (const auto& f : forged) {
        EXPECT_NE(notify("wx", f.body).find("FAIL"), std::string::npos) << f.what;
        EXPECT_EQ(order(placed)["state"], "unpay") << f.what;
    }
    EXPECT_NE(notify("wx", provider().wechatNotice(prepay, "T1")).find("SUCCESS"), std::string::npos);
    EXPECT_EQ(order(placed)["state"], "pay");
    // Paying again asks for a new prepay id; a replayed transaction pays nothing more.
    auto other = place("wx");
    EXPECT_NE(notify("wx", provider().wechatNotice(other["wx_prepay_id"], "T1")).find("SUCCESS"),
              std::string::npos);
    EXPECT_EQ(order(other)["state"], "unpay");
    auto repaid = client->call("zop.O.replaceorder", {{"orderId", other["id"]}, {"service", "wx"}}, resident);
    ASSERT_TRUE(hasCode(repaid, 200));
    EXPECT_NE(repaid["data"]["prepay_id"], other["wx_prepay_id"]);
    EXPECT_NE(notify("wx", provider().wechatNotice(repaid["data"]["prepay_id"], "T2")).find("SUCCESS"),
              std::string::npos);
    EXPECT_EQ(order(other)["state"], "pay");
}

// A payment that reaches an order no longer waiting for it, closed unpaid when its time ran out or paid
// already by another payment, is taken and paid back at once, and the resident reads so under the order; the
// provider's repeats of it change nothing more. An order whose time ran out is closed before the notice
// counts, whether or not a call of the resident's closed it first.
TEST_F(PaymentNotices, MoneyForAnOrderNoLongerWaitingIsPaidBackAndTold) {
    enum class Before { paid, closed, timeRanOut };
    struct Case {
        const char* what;
        const char* service;
        Before before;
        const char* text;
    };
    const char* closed = "订单已关闭，您为它付的¥25.00已原路退回。";
    const char* paidTwice = "订单已付过款，您重复付的¥25.00已原路退回。";
    const Case cases[] = {
        {"wallet, closed order", "alipay", Before::closed, closed},
        {"WeChat, closed order", "wx", Before::closed, closed},
        {"wallet, time ran out, nobody asked since", "alipay", Before::timeRanOut, closed},
        {"WeChat, time ran out, nobody asked since", "wx", Before::timeRanOut, closed},
        {"wallet, paid by another payment", "alipay", Before::paid, paidTwice},
        {"WeChat, paid by another payment", "wx", Before::paid, paidTwice},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool wallet = std::string(c.service) == "alipay";
        const auto notice = [&](const nlohmann::json& placed) {
            const std::string id = "R" + std::to_string(++serial);
            return wallet ? provider().walletNotice(placed["order_md5"], "25.00", id)
                          : provider().wechatNotice(placed["wx_prepay_id"], id);
        };
        const auto takes = [&](const std::string& answer) {
            return wallet ? answer == "success" : answer.find("SUCCESS") != std::string::npos;
        };
        const auto placed = place(c.service);
        if (c.before == Before::paid) {
            ASSERT_TRUE(takes(notify(wallet ? "ali" : "wx", notice(placed))));
        }
        const std::string coinsBefore = coins();
        const std::size_t messagesBefore = refundMessages().size();
        if (c.before != Before::paid) {
            *clock += gw::Orders::payWindow + 60;
        }
        if (c.before == Before::closed) {
            ASSERT_EQ(order(placed)["state"], "cancel");
        }

        const std::string late = notice(placed);
        EXPECT_TRUE(takes(notify(wallet ? "ali" : "wx", late)));
        EXPECT_EQ(order(placed)["state"], c.before == Before::paid ? "pay" : "cancel");
        EXPECT_EQ(coins(), coinsBefore) << "no coins for money paid back";
        auto told = refundMessages();
        ASSERT_EQ(told.size(), messagesBefore + 1);
        EXPECT_EQ(told.front()["content"], c.text);
        EXPECT_EQ(told.front()["type"], "ordertype") << "the message opens the order";
        EXPECT_EQ(told.front()["order_id"], placed["id"]);

        // The provider sends it again until it hears the answer: taken, told once.
        *clock += 30;
        EXPECT_TRUE(takes(notify(wallet ? "ali" : "wx", late)));
        EXPECT_EQ(refundMessages().size(), messagesBefore + 1);
        EXPECT_EQ(coins(), coinsBefore);
    }
}

TEST_F(PaymentNotices, WithoutTheProvidersKeysNoNoticeIsAccepted) {
    restart(options());  // a gateway whose settings name no payment keys
    resident = signedIn();
    auto placed = place("alipay");
    EXPECT_EQ(notify("ali", provider().walletNotice(placed["order_md5"], "25.00", "N1")), "fail");
    EXPECT_EQ(order(placed)["state"], "unpay");
}

// The gateway answers WeChat Pay's order query for the WeChat stand-in: the amount of a prepay id in fen and
// the order it pays, the same under each prepay id of the order.
TEST_F(PaymentNotices, WeChatsOrderQueryNamesTheAmountAndTheOrderOfThePrepayId) {
    auto placed = place("wx");
    const std::string prepay = placed["wx_prepay_id"];
    const auto known = client->get("/wxpay/orderquery?prepay_id=" + prepay);
    EXPECT_NE(known.body.find("<total_fee>2500</total_fee>"), std::string::npos) << known.body;
    const std::string trade = "<out_trade_no><![CDATA[" + placed["order_md5"].get<std::string>() + "]]>";
    EXPECT_NE(known.body.find(trade), std::string::npos) << known.body;
    auto repaid =
        client->call("zop.O.replaceorder", {{"orderId", placed["id"]}, {"service", "wx"}}, resident);
    ASSERT_TRUE(hasCode(repaid, 200));
    const auto again =
        client->get("/wxpay/orderquery?prepay_id=" + repaid["data"]["prepay_id"].get<std::string>());
    EXPECT_NE(again.body.find(trade), std::string::npos) << again.body;
    const auto unknown = client->get("/wxpay/orderquery?prepay_id=wx000000");
    EXPECT_NE(unknown.body.find("FAIL"), std::string::npos) << unknown.body;
}

}  // namespace
}  // namespace gwtest
