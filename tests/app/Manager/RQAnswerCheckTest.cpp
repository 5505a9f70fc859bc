/*
 * Pins down how a parsed gateway answer is judged. check() returns nothing for success and
 * otherwise an error holding the code, the whole answer and a text to show. signsOut() and
 * isSilenced() then decide from such an error's domain and code, and from the API name, whether
 * the session ends or the failure stays quiet.
 */
#include "app/Manager/RQAnswerCheck.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

TEST(RQAnswerCheck, SuccessIsCode200AsNumberOrText) {
    for (const char* answer : {R"({"code": 200})", R"({"code": "200", "data": []})", R"({"code": 200.0})",
                               R"({"code": " 200"})"}) {
        EXPECT_FALSE(RQAnswerCheck::check(json::parse(answer))) << answer;
    }
}

TEST(RQAnswerCheck, FailuresCarryTheCodeAndTheAnswer) {
    struct Case {
        const char* answer;
        std::int64_t code;
        const char* message;
    };
    // A code that is missing, null or unreadable counts as 0, and a missing or empty msg becomes
    // 请求异常. 998999 keeps the server's text while 999000 has it replaced by one that names the
    // code.
    const Case cases[] = {
        {R"({"msg": "无权限"})", 0, "无权限"},
        {R"({"code": null})", 0, "请求异常"},
        {R"({"code": "abc", "msg": ""})", 0, "请求异常"},
        {R"({"code": {"x": 1}, "msg": "m"})", 0, "m"},
        {R"({"code": 203, "msg": "请重新登录"})", 203, "请重新登录"},
        {R"({"code": "999000", "msg": "m"})", 999000, "服务器开小差(999000)"},
        {R"({"code": 998999, "msg": "m"})", 998999, "m"},
        {R"({"code": 2000})", 2000, "请求异常"},
    };
    for (const Case& c : cases) {
        json answer = json::parse(c.answer);
        auto error = RQAnswerCheck::check(answer);
        ASSERT_TRUE(error) << c.answer;
        EXPECT_EQ(error->domain(), ZOPError::kNetWorkDomain);
        EXPECT_EQ(error->code(), c.code) << c.answer;
        EXPECT_EQ(error->userInfo(), answer);
        EXPECT_EQ(error->message(), c.message) << c.answer;
    }
}

TEST(RQAnswerCheck, AnAnswerThatIsNotAnObjectIsUnusable) {
    for (const json& answer : {json(200), json("200"), json::array({json{{"code", 200}}}), json(nullptr)}) {
        auto error = RQAnswerCheck::check(answer);
        ASSERT_TRUE(error) << answer.dump();
        EXPECT_EQ(error->domain(), ZOPError::kResponseDomain);
        EXPECT_EQ(error->message(), "请求异常");
        EXPECT_FALSE(RQAnswerCheck::signsOut(*error));
    }
}

TEST(RQAnswerCheck, Codes202To204SignOut) {
    // Runs one past each end of the range. The domain counts as well: 203 as a URL error, below,
    // signs nobody out.
    for (std::int64_t code : {201, 202, 203, 204, 205}) {
        bool expected = code >= 202 && code <= 204;
        EXPECT_EQ(RQAnswerCheck::signsOut(ZOPError::server(code, json::object())), expected) << code;
    }
    EXPECT_FALSE(RQAnswerCheck::signsOut(ZOPError(ZOPError::kURLDomain, 203)));
}

TEST(RQAnswerCheck, SilencedFailures) {
    // API names are compared whole: loginByCode and getGroupBuy are not covered by their longer or
    // shorter neighbours. Login is quiet for 207 but not for 208.
    EXPECT_TRUE(RQAnswerCheck::isSilenced(ZOPError::server(207, json::object()), "zop.u.login"));
    EXPECT_FALSE(RQAnswerCheck::isSilenced(ZOPError::server(208, json::object()), "zop.u.login"));
    EXPECT_FALSE(RQAnswerCheck::isSilenced(ZOPError::server(207, json::object()), "zop.u.loginByCode"));
    EXPECT_TRUE(RQAnswerCheck::isSilenced(ZOPError::server(500, json::object()), "zop.g.getGroupBuyDetail"));
    EXPECT_TRUE(RQAnswerCheck::isSilenced(ZOPError(ZOPError::kURLDomain, ZOPError::kURLTimedOut),
                                          "zop.g.getGroupBuyDetail"));
    EXPECT_FALSE(RQAnswerCheck::isSilenced(ZOPError::server(500, json::object()), "zop.g.getGroupBuy"));
}

}  // namespace
