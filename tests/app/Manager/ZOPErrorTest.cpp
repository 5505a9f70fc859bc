/*
 * Checks which text an error shows to the user, when it counts as cancelled and what it keeps of a
 * server answer. The errors are built directly, with no client or gateway involved.
 */
#include "app/Manager/ZOPError.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// A server code from 999000 up gives the fixed text with the code, whatever msg says. Below that a
// msg is used if it is a non-empty string, so null, "" and 42 all fall back to the general text. A
// transport error shows its own description, except that a cancelled one shows nothing.
TEST(ZOPError, MessageTable) {
    struct Case {
        ZOPError error;
        const char* expected;
    };
    const Case cases[] = {
        {ZOPError::server(999000, json{{"code", 999000}, {"msg", "内部错误"}}), "服务器开小差(999000)"},
        {ZOPError::server(1000123, json{{"msg", "x"}}), "服务器开小差(1000123)"},
        {ZOPError::server(998999, json{{"code", 998999}, {"msg", "余额不足"}}), "余额不足"},
        {ZOPError::server(0, json{{"msg", "缺少参数"}}), "缺少参数"},
        {ZOPError::server(0, json::object()), "请求异常"},
        {ZOPError::server(500, json{{"msg", nullptr}}), "请求异常"},
        {ZOPError::server(500, json{{"msg", ""}}), "请求异常"},
        {ZOPError::server(500, json{{"msg", 42}}), "请求异常"},
        {ZOPError::server(-5, json{{"msg", "负数"}}), "负数"},
        {ZOPError(ZOPError::kURLDomain, ZOPError::kURLCancelled, nullptr, "cancelled"), ""},
        {ZOPError(ZOPError::kURLDomain, ZOPError::kURLTimedOut, nullptr, "请求超时。"), "请求超时。"},
        {ZOPError::unusableAnswer("not JSON"), "请求异常"},
        {ZOPError(ZOPError::kResponseDomain, ZOPError::kResponseBadStatus, json{{"status", 500}}, "500"),
         "请求异常"},
        {ZOPError("SomeOtherDomain", 1, json{{"msg", "ignored"}}), "请求异常"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.message(), c.expected) << c.error.domain() << " " << c.error.code();
    }
}

// Domain and code must both match, because the same number in another domain means something else.
TEST(ZOPError, OnlyTheURLCancellationCountsAsCancelled) {
    EXPECT_TRUE(ZOPError(ZOPError::kURLDomain, ZOPError::kURLCancelled).isCancelled());
    EXPECT_FALSE(ZOPError(ZOPError::kNetWorkDomain, ZOPError::kURLCancelled).isCancelled());
    EXPECT_FALSE(ZOPError(ZOPError::kURLDomain, ZOPError::kURLTimedOut).isCancelled());
}

TEST(ZOPError, ServerErrorsCarryTheAnswersCodeMessageAndData) {
    json answer{{"code", 301}, {"msg", "m"}, {"data", {{"refused", json::array({1, 2})}}}};
    ZOPError error = ZOPError::server(301, answer);
    EXPECT_EQ(error.domain(), "ZOPNetWorkErrorDomain");
    EXPECT_EQ(error.code(), 301);
    EXPECT_EQ(error.userInfo(), answer);

    // Whatever else the answer holds stays behind.
    json padded = answer;
    // The large extra members must not be carried along: only code, msg and data are kept, and the
    // last check shows that absent ones are not filled in.
    padded["trace"] = std::string(100000, 'x');
    padded["extra"] = json::array({answer, answer});
    EXPECT_EQ(ZOPError::server(301, padded).userInfo(), answer);
    EXPECT_EQ(ZOPError::server(500, json{{"code", 500}}).userInfo(), (json{{"code", 500}}));
}

}  // namespace
