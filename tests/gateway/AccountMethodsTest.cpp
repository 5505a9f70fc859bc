#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/SignInLimits.h"
#include "gateway/lib/SmsCodes.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"
#include "tests/gateway/support/TestSigner.h"

namespace gwtest {
namespace {

class AccountMethods : public GatewayFixture {
  protected:
    std::string md5(const std::string& text) { return TestSigner::md5(text); }
    nlohmann::json sendSms(const std::string& mobile, const std::string& type) {
        return client->call("zop.c.sendSms",
                            {{"mobile", mobile}, {"smsType", type}, {"smsSign", md5(mobile + smsSalt)}});
    }
    nlohmann::json login(const std::string& mobile, const std::string& password,
                         const std::string& code = "") {
        return client->call(
            "zop.u.login",
            {{"mobile", mobile}, {"password", password}, {"verifycode", code}, {"blackBox", ""}});
    }
    std::string code(const std::string& mobile) { return gateway->smsCode(mobile).value_or(""); }
};

TEST_F(AccountMethods, AFewWrongCodesEndTheCodeOfThatNumber) {
    const std::string mobile = "13912345678";
    auto reg = [&](const std::string& code) {
        return client->call(
            "zop.u.reg",
            {{"mobile", mobile}, {"verifycode", code}, {"password", md5("secret1")}, {"blackBox", ""}});
    };
    ASSERT_TRUE(hasCode(sendSms(mobile, "reg"), 200));
    std::string right = code(mobile);
    const std::string wrong = right == "000000" ? "000001" : "000000";
    for (int i = 0; i < gw::SmsCodes::maxWrongTries; ++i) EXPECT_TRUE(hasCode(reg(wrong), 301)) << i;
    // Guessing is over for this code: even the right one no longer counts.
    EXPECT_TRUE(hasCode(reg(right), 301));
    EXPECT_FALSE(gateway->smsCode(mobile));

    // A new code (a minute later) starts afresh; a wrong try or two do not end it.
    clock->store(startTime + gw::SignInLimits::smsGap);
    ASSERT_TRUE(hasCode(sendSms(mobile, "reg"), 200));
    right = code(mobile);
    EXPECT_TRUE(hasCode(reg(right == "000000" ? "000001" : "000000"), 301));
    EXPECT_TRUE(hasCode(reg(right), 200));
}

TEST_F(AccountMethods, PasswordLoginAnswersTheUserWithAWorkingToken) {
    auto answer = login(gw::DemoData::residentMobile, md5("123456"));
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_TRUE(matchesShape(answer["data"], ModelShapes::user()));
    EXPECT_EQ(answer["data"]["id"], 1);
    EXPECT_EQ(answer["data"]["score"], "12.00") << "a coin is whole";
    EXPECT_EQ(answer["data"]["noPassword"], 0);
    std::string token = answer["data"]["token"];
    EXPECT_EQ(token.size(), 32u);

    GatewayClient::Options o;
    o.userId = "1";
    o.token = token;
    auto again = client->call("zop.u.tokenLogin", {{"blackBox", ""}}, o);
    ASSERT_TRUE(hasCode(again, 200));
    EXPECT_EQ(again["data"]["token"], token);
}

TEST_F(AccountMethods, LoginRefusals) {
    struct Case {
        const char* mobile;
        std::string password;
        int code;
    };
    const Case cases[] = {
        {gw::DemoData::residentMobile, md5("654321"), 300},
        {gw::DemoData::residentMobile, "", 300},
        {"13900009999", md5("123456"), 303},
        {"1380000000", md5("123456"), 410},
        {gw::DemoData::unverifiedMobile, md5("123456"), 207},
        {gw::DemoData::unverifiedMobile, md5("bad"), 300},
    };
    for (const auto& c : cases) {
        auto answer = login(c.mobile, c.password);
        EXPECT_TRUE(hasCode(answer, c.code)) << c.mobile;
        EXPECT_FALSE(answer["msg"].get<std::string>().empty());
    }
}

TEST_F(AccountMethods, SmsNeedsTheSaltedSignature) {
    auto answer =
        client->call("zop.c.sendSms", {{"mobile", "13912345678"},
                                       {"smsType", "reg"},
                                       {"smsSign", md5(std::string("13912345678") + "other-salt")}});
    EXPECT_TRUE(hasCode(answer, 304));
    EXPECT_FALSE(gateway->smsCode("13912345678"));
    EXPECT_TRUE(hasCode(sendSms("13912345678", "reg"), 200));
    EXPECT_EQ(code("13912345678").size(), 6u);
    EXPECT_TRUE(hasCode(sendSms(gw::DemoData::residentMobile, "reg"), 302));
    EXPECT_TRUE(hasCode(sendSms("13912340000", "rstpw"), 303));
}

TEST_F(AccountMethods, RegistrationThenRestartKeepsTheAccount) {
    const std::string mobile = "13912345678";
    ASSERT_TRUE(hasCode(sendSms(mobile, "reg"), 200));
    auto wrong = client->call(
        "zop.u.reg",
        {{"mobile", mobile}, {"verifycode", "000000x"}, {"password", md5("secret1")}, {"blackBox", ""}});
    EXPECT_TRUE(hasCode(wrong, 301));
    auto answer = client->call("zop.u.reg", {{"mobile", mobile},
                                             {"verifycode", code(mobile)},
                                             {"password", md5("secret1")},
                                             {"blackBox", "box"}});
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_TRUE(matchesShape(answer["data"], ModelShapes::user()));
    EXPECT_EQ(answer["data"]["mobile"], mobile);
    // The code is used up.
    EXPECT_FALSE(gateway->smsCode(mobile));

    restart();
    EXPECT_TRUE(hasCode(login(mobile, md5("secret1")), 200));
    // Stored as a salted hash only.
    gateway->withDatabase([&](gw::Database& db) {
        auto row = db.row("SELECT password_hash, password_salt FROM users WHERE mobile = ?", {mobile});
        ASSERT_TRUE(row);
        EXPECT_NE((*row)["password_hash"], md5("secret1"));
        EXPECT_EQ((*row)["password_hash"].get<std::string>().size(), 64u);
    });
}

TEST_F(AccountMethods, VerifyingAWaitingNumberRegistersIt) {
    ASSERT_TRUE(hasCode(sendSms(gw::DemoData::unverifiedMobile, "reg"), 200));
    auto answer = client->call("zop.u.reg", {{"mobile", gw::DemoData::unverifiedMobile},
                                             {"verifycode", code(gw::DemoData::unverifiedMobile)},
                                             {"password", md5("123456")},
                                             {"blackBox", ""}});
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_TRUE(hasCode(login(gw::DemoData::unverifiedMobile, md5("123456")), 200));
}

TEST_F(AccountMethods, SmsLoginCreatesANewAccountAndSaysSo) {
    const std::string mobile = "13700000000";
    ASSERT_TRUE(hasCode(sendSms(mobile, "login"), 200));
    auto answer = login(mobile, "", code(mobile));
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_EQ(answer["data"]["verifyCodeLogin"], 1);
    EXPECT_EQ(answer["data"]["noPassword"], 1);

    ASSERT_TRUE(hasCode(sendSms(gw::DemoData::residentMobile, "login"), 200));
    auto existing = login(gw::DemoData::residentMobile, "", code(gw::DemoData::residentMobile));
    ASSERT_TRUE(hasCode(existing, 200));
    EXPECT_EQ(existing["data"]["verifyCodeLogin"], 0);

    EXPECT_TRUE(hasCode(login(mobile, "", "123456"), 301));  // used up or wrong
}

TEST_F(AccountMethods, EveryNewAccountHoldsTheGiftItIsShown) {
    // The coupons a signed-in answer's user holds, as the coupon list asks for them.
    const auto heldBy = [&](const nlohmann::json& answer) {
        CallOptions as;
        as.userId = std::to_string(answer["data"]["id"].get<int64_t>());
        as.token = answer["data"]["token"].get<std::string>();
        return client->call("zop.m.avHongbao", {{"offset", 0}, {"shoppingCart", ""}}, as)["data"]["list"];
    };
    const auto registered = [&](const std::string& mobile) {
        EXPECT_TRUE(hasCode(sendSms(mobile, "reg"), 200));
        return client->call("zop.u.reg", {{"mobile", mobile},
                                          {"verifycode", code(mobile)},
                                          {"password", md5("123456")},
                                          {"blackBox", ""}});
    };
    ASSERT_TRUE(hasCode(sendSms("13700000000", "login"), 200));
    const nlohmann::json newAccounts[] = {registered("13912345678"),
                                          registered(gw::DemoData::unverifiedMobile),
                                          login("13700000000", "", code("13700000000"))};
    for (const auto& account : newAccounts) {
        ASSERT_TRUE(hasCode(account, 200));
        const auto coupons = heldBy(account);
        ASSERT_EQ(coupons.size(), 1u) << account["data"]["mobile"];
        EXPECT_EQ(coupons[0]["from"], "user");
        EXPECT_EQ(coupons[0]["amount"], "10.00");
    }
    // Signing in again gives nothing more; an existing resident's code login gives nothing at all. (A second
    // code for one number waits out the minute between codes.)
    *clock += 61;
    ASSERT_TRUE(hasCode(sendSms("13700000000", "login"), 200));
    EXPECT_EQ(heldBy(login("13700000000", "", code("13700000000"))).size(), 1u);
    ASSERT_TRUE(hasCode(sendSms(gw::DemoData::residentMobile, "login"), 200));
    const auto resident = login(gw::DemoData::residentMobile, "", code(gw::DemoData::residentMobile));
    gateway->withDatabase([&](gw::Database& db) {
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM user_coupons WHERE user_id = ? AND coupon_id = 1",
                             {resident["data"]["id"].get<int64_t>()}),
                  1);
    });
}

TEST_F(AccountMethods, SmsCodeExpires) {
    ASSERT_TRUE(hasCode(sendSms("13700000000", "login"), 200));
    std::string c = code("13700000000");
    clock->store(startTime + 11 * 60);
    EXPECT_TRUE(hasCode(login("13700000000", "", c), 301));
}

TEST_F(AccountMethods, PasswordResetSignsEveryDeviceOut) {
    auto before = signedIn();
    ASSERT_TRUE(hasCode(sendSms(gw::DemoData::residentMobile, "rstpw"), 200));
    auto reset = client->call("zop.u.resetpwd", {{"mobile", gw::DemoData::residentMobile},
                                                 {"verifycode", code(gw::DemoData::residentMobile)},
                                                 {"password", md5("newpass")}});
    ASSERT_TRUE(hasCode(reset, 200));
    EXPECT_TRUE(hasCode(client->call("zop.u.tokenLogin", {{"blackBox", ""}}, before), 202));
    EXPECT_TRUE(hasCode(login(gw::DemoData::residentMobile, md5("123456")), 300));
    EXPECT_TRUE(hasCode(login(gw::DemoData::residentMobile, md5("newpass")), 200));
}

TEST_F(AccountMethods, SmsCodesAreSentOnceAMinuteAndAFewTimesAnHour) {
    const std::string mobile = "13912345678";
    auto sendAt = [&](int64_t seconds, const std::string& to) {
        clock->store(startTime + seconds);
        return sendSms(to, "login");
    };
    EXPECT_TRUE(hasCode(sendAt(0, mobile), 200));
    const std::string first = code(mobile);
    auto again = sendAt(30, mobile);
    EXPECT_TRUE(hasCode(again, 410));
    EXPECT_EQ(again["msg"], "验证码已发送，请一分钟后再试");
    EXPECT_EQ(code(mobile), first) << "a refused send leaves the live code alone";
    for (int64_t minute = 1; minute < gw::SignInLimits::smsPerNumberHourly; ++minute) {
        EXPECT_TRUE(hasCode(sendAt(minute * 61, mobile), 200)) << minute;
    }
    auto hourly = sendAt(10 * 60, mobile);
    EXPECT_TRUE(hasCode(hourly, 410));
    EXPECT_EQ(hourly["msg"], "验证码发送过于频繁，请稍后再试");
    EXPECT_TRUE(hasCode(sendAt(3601, mobile), 200)) << "an hour after the first";

    // One client may not go through many numbers either.
    const int64_t later = 2 * 24 * 3600;
    for (int n = 0; n < gw::SignInLimits::smsPerClientHourly; ++n) {
        EXPECT_TRUE(hasCode(sendAt(later + n, "1370000" + std::to_string(1000 + n)), 200)) << n;
    }
    EXPECT_TRUE(hasCode(sendAt(later + 100, "13799999999"), 410));
}

TEST_F(AccountMethods, WrongCodesAcrossFreshCodesEndCodeSignInForADay) {
    const std::string mobile = gw::DemoData::residentMobile;
    auto wrongFor = [](const std::string& right) { return right == "000000" ? "000001" : "000000"; };
    // Under each code's own limit, spread over fresh codes: ten wrong guesses in all.
    const int perCode[] = {4, 4, 2};
    int64_t at = startTime;
    for (int wrong : perCode) {
        clock->store(at += 20 * 60);
        ASSERT_TRUE(hasCode(sendSms(mobile, "login"), 200));
        const std::string right = code(mobile);
        for (int i = 0; i < wrong; ++i) EXPECT_TRUE(hasCode(login(mobile, "", wrongFor(right)), 301));
    }
    auto locked = login(mobile, "", code(mobile));
    EXPECT_TRUE(hasCode(locked, 301)) << "even the right code";
    EXPECT_EQ(locked["msg"], "验证码错误次数过多，请明天再试");
    EXPECT_TRUE(hasCode(login(mobile, md5("123456")), 200)) << "the password still signs in";

    clock->store(at + 24 * 3600);
    ASSERT_TRUE(hasCode(sendSms(mobile, "login"), 200));
    EXPECT_TRUE(hasCode(login(mobile, "", code(mobile)), 200));
}

TEST_F(AccountMethods, PasswordGuessingLocksTheNumberForAQuarterOfAnHour) {
    const std::string mobile = gw::DemoData::residentMobile;
    for (int i = 0; i < gw::SignInLimits::wrongPasswords; ++i) {
        clock->store(startTime + i);
        EXPECT_TRUE(hasCode(login(mobile, md5("guess" + std::to_string(i))), 300)) << i;
    }
    auto locked = login(mobile, md5("123456"));
    EXPECT_TRUE(hasCode(locked, 300)) << "even the right password";
    EXPECT_EQ(locked["msg"], "密码错误次数过多，请15分钟后再试");
    EXPECT_TRUE(hasCode(login("13800000002", md5("123456")), 200)) << "another number is not locked";

    clock->store(startTime + gw::SignInLimits::passwordLock + 1);
    EXPECT_TRUE(hasCode(login(mobile, md5("123456")), 200));
    // Success forgets the failures: four more wrong ones do not lock it again.
    for (int i = 0; i < gw::SignInLimits::wrongPasswords - 1; ++i)
        EXPECT_TRUE(hasCode(login(mobile, md5("x")), 300));
    EXPECT_TRUE(hasCode(login(mobile, md5("123456")), 200));
}

TEST_F(AccountMethods, ATokenLivesThirtyDaysFromSignInHoweverOftenItIsUsed) {
    auto answer = login(gw::DemoData::residentMobile, md5("123456"));
    ASSERT_TRUE(hasCode(answer, 200));
    GatewayClient::Options o;
    o.userId = "1";
    o.token = answer["data"]["token"];
    const int64_t day = 24 * 3600;
    for (int64_t d = 1; d < 30; ++d) {
        clock->store(startTime + d * day);
        ASSERT_TRUE(hasCode(client->call("zop.u.tokenLogin", {{"blackBox", ""}}, o), 200)) << d;
    }
    clock->store(startTime + 30 * day + 1);
    EXPECT_TRUE(hasCode(client->call("zop.u.tokenLogin", {{"blackBox", ""}}, o), 203));
}

TEST_F(AccountMethods, ProfileUpdateIsStoredAndAnswered) {
    auto o = signedIn();
    auto answer = client->call("zop.u.updateUinfo",
                               {{"realname", "张三"},
                                {"avatar", "https://img.example.com/a.png"},
                                {"gender", "F"},
                                {"communityId", 2}},
                               o);
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_TRUE(matchesShape(answer["data"], ModelShapes::user()));
    EXPECT_EQ(answer["data"]["realname"], "张三");
    EXPECT_EQ(answer["data"]["avatar"], "https://img.example.com/a.png");
    EXPECT_EQ(answer["data"]["community_id"], 2);
    EXPECT_EQ(answer["data"]["token"], o.token);
}

TEST_F(AccountMethods, MessagesCountsAndFeedback) {
    auto o = signedIn();
    const auto unread = [&] {
        return client->call("zop.u.getUnreadMessage", nlohmann::json::object(), o)["data"];
    };
    EXPECT_EQ(unread(), 3);
    const auto other = signedIn(2);
    gateway->withDatabase([](gw::Database& db) {
        db.run("INSERT INTO messages (to_user_id, title, create_time) VALUES (2, '欢迎', 1)");
    });
    const auto otherUnread = client->call("zop.u.getUnreadMessage", nlohmann::json::object(), other)["data"];
    ASSERT_GE(otherUnread, 1);
    // A later page is no opening of the list: nothing is read by it.
    EXPECT_TRUE(hasCode(client->call("zop.u.getMessagesByUserId", {{"limit", 10}, {"offset", 2}}, o), 200));
    EXPECT_EQ(unread(), 3);
    auto list = client->call("zop.u.getMessagesByUserId", {{"limit", 10}, {"offset", 0}}, o);
    ASSERT_TRUE(hasCode(list, 200));
    ASSERT_EQ(list["data"].size(), 4u);
    for (const auto& m : list["data"]) {
        EXPECT_TRUE(matchesShape(m, ModelShapes::message()));
    }
    EXPECT_GE(list["data"][0]["create_time"], list["data"][1]["create_time"]);
    EXPECT_EQ(client->call("zop.u.getMessagesByUserId", {{"limit", 10}, {"offset", 10}}, o)["data"].size(),
              0u);

    // The opened list still shows which messages were new; from then on they are all read, here and on the
    // next opening.
    int64_t shownUnread = 0;
    for (const auto& m : list["data"]) shownUnread += m["unread"] != 0 ? 1 : 0;
    EXPECT_EQ(shownUnread, 3);
    EXPECT_EQ(unread(), 0);
    const auto reopened = client->call("zop.u.getMessagesByUserId", {{"limit", 10}, {"offset", 0}}, o);
    for (const auto& m : reopened["data"]) EXPECT_EQ(m["unread"], 0) << m["title"];
    // Another resident's messages are theirs to read.
    EXPECT_EQ(client->call("zop.u.getUnreadMessage", nlohmann::json::object(), other)["data"], otherUnread);

    gateway->withDatabase([](gw::Database& db) {
        db.exec(
            "INSERT INTO orders (user_id, partner_id, state, price, tohome, expire_time) VALUES (1, 3, "
            "'pay', "
            "'22.00', 'N', 1900000000), (1, 3, 'pay', '12.00', 'N', 1), "
            "(1, 2, 'delivering2', '10.50', 'Y', 0), (1, 2, 'unpay', '99.00', 'Y', 0), (1, 2, 'cancel', "
            "'9.00', 'Y', 0), (2, 2, 'delivering', '5.00', 'Y', 0)");
    });
    auto counts = client->call("zop.u.getOrderCount", nlohmann::json::object(), o);
    ASSERT_TRUE(hasCode(counts, 200));
    EXPECT_EQ(counts["data"]["unconsumecount"], 1) << "a code still good counts, an expired one not";
    EXPECT_EQ(counts["data"]["unsigncount"], 1);
    EXPECT_TRUE(counts["data"]["totalAmount"].is_number());
    // The coupons not used and not expired: 10.00, 3.00, 2.00, 6.00, 5.00 and 1.00 to 8.00 (29.00 in all);
    // neither the expired 8.00 nor the used 5.00.
    EXPECT_DOUBLE_EQ(counts["data"]["totalAmount"].get<double>(), 55.0);

    EXPECT_TRUE(hasCode(client->call("zop.u.feedback", {{"content", "很好用"}}, o), 200));
    EXPECT_TRUE(hasCode(client->call("zop.u.feedback", {{"content", ""}}, o), 410));
}

}  // namespace
}  // namespace gwtest
