// The wallet hand-over: the order string exactly, its signature, how answers are read, and which answers are
// taken at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/RsaSha1Signature.h"
#include "app/Manager/ZOPPayOrder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/WalletApp.h"
#include "tests/support/TestRsaKey.h"

namespace {

// Has 32 hexadecimal digits, arranged so that any cut from it shows its position. The product name
// expected below, 89ABCDEF01234567, is the 16 digits from index 8 on, in capitals.
constexpr const char* kTradeNo = "0123456789abcdef0123456789abcdef";

// Built on first use and then shared, so the private key that SetUp() writes to disk and the
// public key that verifies a signature belong to the same pair.
const testsupport::TestRsaKey& merchantKey() {
    static const testsupport::TestRsaKey key;
    return key;
}

// Turns the delegate's calls into texts that can be compared in order. A bare "failed:" stands
// both for a payment without a result and for a result with an empty memo.
class Outcomes : public ZOPPayOrderDelegate {
  public:
    void paySuccess(ZOPPayOrder&) override { seen.push_back("paid"); }
    void payFailed(ZOPPayOrder& payOrder) override {
        seen.push_back("failed:" + (payOrder.result() ? payOrder.result()->memo() : std::string()));
    }
    std::vector<std::string> seen;
};

// The payment object, the wallet and the settings are shared by the whole process, so this fixture
// puts them into a known state before a test and clears them again afterwards.
class PayOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        keyFile = core::DataFolder::path() + "/merchant-private.pem";
        ASSERT_TRUE(core::AtomicFile::write(keyFile, merchantKey().privatePem()));
        // The key file must be readable by its owner alone: with mode 0644 the payment is refused,
        // as a later test checks.
        ASSERT_EQ(::chmod(keyFile.c_str(), 0600), 0);
        core::Settings::shared().setForTesting({{"walletPartner", "2088000000000001"},
                                                {"walletSeller", "pay@quilvane.example"},
                                                {"walletMerchantKeyFile", keyFile},
                                                {"walletNotifyURL", "https://127.0.0.1:9/paynotify/ali"},
                                                {"walletShowURL", "m.wallet.example"}});
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPPayOrder::sharedInstance().setDelegate(outcomes);
        services::WalletApp::shared().resetForTesting();
    }
    void TearDown() override {
        ZOPPayOrder::sharedInstance().resetForTesting();
        services::WalletApp::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
        // Drained last, so that work still queued on the main loop does not run in the middle of
        // the next test.
        core::RunLoop::main().runUntilIdle();
    }
    // Partner, seller and the addresses are not set here; a new Order takes them from the
    // settings, so SetUp() must have run before.
    static std::shared_ptr<Order> order(const std::string& tradeNo = kTradeNo) {
        auto o = std::make_shared<Order>();
        o->tradeNO = tradeNo;
        o->productName = Order::productNameForOrderMd5(tradeNo);
        o->productDescription = o->productName;
        o->amount = "12.50";
        return o;
    }
    // Builds a wallet answer. The key is a parameter because the status may come under two
    // spellings. Without a trade number the result member is left out completely, so the answer
    // names no order. The memo text is there even with a paid status.
    static nlohmann::json answer(const char* key, nlohmann::json status, const std::string& tradeNo = "") {
        nlohmann::json memo = {{key, std::move(status)}, {"memo", "用户中途取消"}};
        if (!tradeNo.empty())
            memo["result"] = "partner=\"2088\"&out_trade_no=\"" + tradeNo + "\"&success=\"true\"";
        return memo;
    }

    std::string keyFile;
    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
};

// The text is compared character by character because the signature is made over exactly this
// string: another order of the pairs or another quote would give different content to sign.
TEST_F(PayOrder, OrderStringHoldsTheTwelvePairsInTheirOrder) {
    EXPECT_EQ(order()->description(),
              "partner=\"2088000000000001\"&seller_id=\"pay@quilvane.example\""
              "&out_trade_no=\"0123456789abcdef0123456789abcdef\"&subject=\"Quilvane订单:89ABCDEF01234567\""
              "&body=\"Quilvane订单:89ABCDEF01234567\"&total_fee=\"12.50\""
              "&notify_url=\"https://127.0.0.1:9/paynotify/ali\"&service=\"mobile.securitypay.pay\""
              "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"15m\"&show_url=\"m.wallet.example\"");

    // A field that is not set leaves neither its key nor an "&".
    auto partial = order();
    partial->seller.reset();
    partial->productDescription.reset();
    const std::string text = partial->description();
    EXPECT_EQ(text.find("seller_id"), std::string::npos);
    EXPECT_EQ(text.find("body="), std::string::npos);
    EXPECT_EQ(text.find("&&"), std::string::npos);
    EXPECT_TRUE(text.starts_with("partner=\"2088000000000001\"&out_trade_no="));

    // A notify address that is not https is not used.
    core::Settings::shared().setForTesting({{"walletNotifyURL", "http://127.0.0.1:9/paynotify/ali"}});
    EXPECT_FALSE(Order().notifyURL);
}

// The signature is appended to the unchanged order string, so the content can be cut off again and
// checked with the public key.
TEST_F(PayOrder, SignedStringCarriesAnEscapedSignatureThatVerifies) {
    const auto o = order();
    const auto signedString = ZOPPayOrder::signedOrderString(*o, merchantKey().privatePem());
    ASSERT_TRUE(signedString);
    const std::string content = o->description();
    ASSERT_TRUE(signedString->starts_with(content + "&sign=\""));
    EXPECT_TRUE(signedString->ends_with("&sign_type=\"RSA\""));
    // The 7 is the length of &sign=" which stands between the content and the signature. The end
    // is searched from the back, at the quote before sign_type.
    const auto from = content.size() + 7;
    const std::string escaped = signedString->substr(from, signedString->rfind("\"&sign_type") - from);
    // Base64 uses +, / and =, which have a meaning of their own in a link, so they must appear
    // percent-encoded.
    EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos) << escaped;
    // A 2048-bit signature has 256 bytes, one more than a multiple of three, so its Base64 text
    // ends in two = signs and %3D must occur.
    EXPECT_NE(escaped.find("%3D"), std::string::npos) << "the padding of a 2048-bit signature";
    const auto signature = core::percentDecode(escaped);
    ASSERT_TRUE(signature);
    EXPECT_TRUE(RsaSha1Signature::verify(content, *signature, merchantKey().publicPem()));
    // A key that cannot be read gives no string at all, instead of an order without a signature.
    EXPECT_FALSE(ZOPPayOrder::signedOrderString(*o, "not a key"));
}

// Both spellings of the key and both types give the same status. A text must be a number as a
// whole, so "9000x" gives 0, as does a missing status. Fractions are cut, so 9000.7 is 9000 and
// counts as paid; no other status does.
TEST_F(PayOrder, ResultStatusUnderEitherKeyAsNumberOrText) {
    struct Case {
        nlohmann::json dictionary;
        std::int64_t status;
    };
    const Case cases[] = {
        {{{"ResultStatus", 9000}}, 9000},
        {{{"ResultStatus", "9000"}}, 9000},
        {{{"resultStatus", 9000}}, 9000},
        {{{"resultStatus", "9000"}}, 9000},
        {{{"ResultStatus", "6001"}}, 6001},
        {{{"ResultStatus", "9000x"}}, 0},
        {nlohmann::json::object(), 0},
        {{{"memo", "x"}, {"result", "r"}}, 0},
        // Numbers beyond the 64-bit range, as a link may carry them, are clamped.
        {{{"ResultStatus", 9000.7}}, 9000},
        {{{"ResultStatus", 3.3e45}}, INT64_MAX},
        {{{"ResultStatus", -3.3e45}}, INT64_MIN},
        {{{"ResultStatus", UINT64_MAX}}, INT64_MAX},
    };
    for (const auto& c : cases) {
        const auto result = AlixPayResult::fromJson(c.dictionary);
        EXPECT_EQ(result.ResultStatus(), c.status) << c.dictionary.dump();
        EXPECT_EQ(result.resultStatus(), c.status) << c.dictionary.dump();
        EXPECT_EQ(result.isPaid(), c.status == 9000) << c.dictionary.dump();
    }
}

// The status counts only inside a memo object: the same "9000" at the top level, or as the memo
// itself, is a failure. Text that is no JSON and a missing text also end the payment as failed, so
// the caller is not left waiting.
TEST_F(PayOrder, LinkAnswersAreReadFromTheirMemo) {
    struct Case {
        std::optional<std::string> text;
        std::string seen;
    };
    const Case cases[] = {
        {R"({"memo":{"ResultStatus":"9000","memo":""}})", "paid"},
        {R"({"memo":{"resultStatus":9000}})", "paid"},
        {R"({"memo":{"ResultStatus":"6001","memo":"用户中途取消"}})", "failed:用户中途取消"},
        {R"({"memo":"9000"})", "failed:"},  // no memo object
        {R"({"ResultStatus":"9000"})", "failed:"},
        {"not json", "failed:"},
        {std::nullopt, "failed:"},  // the link had no query at all
    };
    for (const auto& c : cases) {
        outcomes->seen.clear();
        // An answer ends the waiting, so the payment has to be set waiting again before the next
        // one is tried.
        ZOPPayOrder::sharedInstance().awaitForTesting(kTradeNo);
        EXPECT_TRUE(ZOPPayOrder::sharedInstance().paymentResultStr(c.text));
        EXPECT_EQ(outcomes->seen, std::vector<std::string>{c.seen}) << c.text.value_or("(none)");
    }
}

// An answer is taken only while a payment waits. One that names another order is refused and
// leaves the payment waiting, so the right answer can still arrive. The first accepted answer ends
// the waiting, which is why its repetition returns false and the delegate hears of the payment
// once.
TEST_F(PayOrder, OnlyTheWaitingPaymentTakesAnAnswerAndOnlyOnce) {
    auto& payOrder = ZOPPayOrder::sharedInstance();
    EXPECT_FALSE(payOrder.paymentResultDic(answer("ResultStatus", "9000"))) << "nothing waits";
    EXPECT_TRUE(outcomes->seen.empty());

    payOrder.awaitForTesting(kTradeNo);
    EXPECT_FALSE(
        payOrder.paymentResultDic(answer("ResultStatus", "9000", "ffffffffffffffffffffffffffffffff")))
        << "an answer for another order";
    EXPECT_TRUE(outcomes->seen.empty());
    EXPECT_TRUE(payOrder.isPending());
    EXPECT_TRUE(payOrder.paymentResultDic(answer("ResultStatus", "9000", kTradeNo)));
    EXPECT_FALSE(payOrder.paymentResultDic(answer("ResultStatus", "9000", kTradeNo))) << "a second answer";
    EXPECT_EQ(outcomes->seen, std::vector<std::string>{"paid"});
    EXPECT_FALSE(payOrder.isPending());
}

// Whatever keeps the order from being signed must stop it before the wallet is opened. The failure
// is reported within payOrder() itself, since the checks follow without running the main loop, and
// nothing is left pending.
TEST_F(PayOrder, AnOrderThatCannotBeSignedStartsNothingAndFails) {
    struct Case {
        const char* why;
        std::function<void(const std::string& keyFile, Order&)> spoil;
    };
    const Case cases[] = {
        {"unreadable key",
         [](const std::string& key, Order&) { ASSERT_TRUE(core::AtomicFile::write(key, "nonsense")); }},
        {"missing key file",
         [](const std::string&, Order&) {
             core::Settings::shared().setForTesting({{"walletMerchantKeyFile", "/nonexistent"}});
         }},
        {"key open to others",
         [](const std::string& key, Order&) { ASSERT_EQ(::chmod(key.c_str(), 0644), 0); }},
        {"double quote in a value",
         [](const std::string&, Order& o) { o.productName = "a\"&total_fee=\"0.01"; }},
    };
    for (const auto& c : cases) {
        // Repeated for each case because the one before may have changed the key file, its mode or
        // the settings. It does not empty the recorded outcomes, so the loop does that itself.
        SetUp();
        auto o = order();
        c.spoil(keyFile, *o);
        ZOPPayOrder::sharedInstance().payOrder(o);
        EXPECT_EQ(outcomes->seen, std::vector<std::string>{"failed:"}) << c.why;
        EXPECT_TRUE(services::WalletApp::shared().payments().empty()) << c.why;
        EXPECT_FALSE(ZOPPayOrder::sharedInstance().isPending()) << c.why;
        outcomes->seen.clear();
    }
}

// The payment object must not keep the attached model alive: once its last owner lets go, model()
// has expired, and callers have to lock it and check the result.
TEST_F(PayOrder, ModelIsHeldWeakly) {
    auto attached = std::make_shared<int>(7);
    ZOPPayOrder::sharedInstance().setModel(attached);
    EXPECT_EQ(ZOPPayOrder::sharedInstance().model().lock(), attached);
    attached.reset();
    EXPECT_TRUE(ZOPPayOrder::sharedInstance().model().expired());
}

}  // namespace
