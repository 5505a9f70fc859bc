/*
 * Checks the step from a finished HTTP exchange to a parsed answer. A transport error is turned
 * into the application's error first; otherwise content type, JSON syntax and nesting depth decide
 * whether the body is accepted. On success the answer is filled in, and on refusal an error comes
 * back and the caller's value stays as it was. What the answer means is not judged here.
 */
#include "app/Manager/RQJSONResponseSerializer.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

net::HttpResult answered(const std::string& contentType, const std::string& body) {
    net::HttpResult result;
    result.response.status = 200;
    // An empty content type means no header at all, which is how the missing-type case below is
    // made.
    if (!contentType.empty()) result.response.headers.emplace_back("Content-Type", contentType);
    result.response.body = body;
    return result;
}

TEST(RQJSONResponseSerializer, ReadsJSONOfEveryAcceptedContentType) {
    for (const std::string& type : RQJSONResponseSerializer::acceptableContentTypes()) {
        json answer;
        // The added charset shows that parameters after the media type do not stop it from being
        // accepted.
        auto error = RQJSONResponseSerializer::serialize(
            answered(type + "; charset=utf-8", R"({"code":200})"), answer);
        EXPECT_FALSE(error) << type;
        EXPECT_EQ(answer, (json{{"code", 200}})) << type;
    }
    EXPECT_EQ(RQJSONResponseSerializer::acceptableContentTypes().size(), 7u);
}

TEST(RQJSONResponseSerializer, UnusableAnswersBecomeTheRequestFailedText) {
    struct Case {
        const char* contentType;
        const char* body;
    };
    for (const Case& c : {Case{"image/png", R"({"code":200})"}, Case{"", R"({"code":200})"},
                          Case{"application/json", "<html>"}, Case{"application/json", ""},
                          Case{"text/html", R"({"code":200)"}}) {
        // A marker value proves that a refused body leaves the caller's variable alone.
        json answer = "untouched";
        auto error = RQJSONResponseSerializer::serialize(answered(c.contentType, c.body), answer);
        ASSERT_TRUE(error) << c.contentType << " " << c.body;
        EXPECT_EQ(error->domain(), ZOPError::kResponseDomain);
        EXPECT_EQ(error->message(), "请求异常");
        EXPECT_EQ(answer, "untouched");
    }
}

TEST(RQJSONResponseSerializer, JSONThatIsNotAnObjectStillParses) {
    // Parsing accepts any JSON shape; RQAnswerCheck::check is what turns down an answer that is
    // not an object.
    json answer;
    EXPECT_FALSE(RQJSONResponseSerializer::serialize(answered("application/json", "[1,2]"), answer));
    EXPECT_EQ(answer, json::array({1, 2}));
}

// A failing answer whose "data" holds `levels` arrays, one inside the other.
std::string nestedAnswer(int levels) {
    // With levels = 2, data is [[]]; the enclosing object adds one more level of nesting to the
    // arrays.
    return R"({"code":500,"msg":"m","data":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST(RQJSONResponseSerializer, AnswersNestedTooDeeplyAreRefused) {
    // Real answers nest a few levels; the limit leaves them room.
    json answer;
    EXPECT_FALSE(RQJSONResponseSerializer::serialize(answered("application/json", nestedAnswer(30)), answer));
    EXPECT_EQ(answer["code"], 500);

    // One value lies just past the limit; the other is deep enough that a parser without a limit
    // could exhaust the stack by recursion.
    for (int levels : {RQJSONResponseSerializer::kMaxDepth + 1, 100000}) {
        json refused = "untouched";
        auto error =
            RQJSONResponseSerializer::serialize(answered("application/json", nestedAnswer(levels)), refused);
        ASSERT_TRUE(error) << levels;
        EXPECT_EQ(error->domain(), ZOPError::kResponseDomain);
        EXPECT_EQ(error->message(), "请求异常");
        EXPECT_EQ(refused, "untouched");
    }
}

TEST(RQJSONResponseSerializer, FailedRequestsKeepTheirKind) {
    struct Case {
        net::HttpErrorKind kind;
        const char* domain;
        std::int64_t code;
    };
    const Case cases[] = {
        {net::HttpErrorKind::Cancelled, ZOPError::kURLDomain, -999},
        {net::HttpErrorKind::TimedOut, ZOPError::kURLDomain, -1001},
        {net::HttpErrorKind::CannotConnect, ZOPError::kURLDomain, -1004},
        {net::HttpErrorKind::ServerCertificateUntrusted, ZOPError::kURLDomain, -1202},
        {net::HttpErrorKind::BadStatus, ZOPError::kResponseDomain, -1011},
    };
    for (const Case& c : cases) {
        // The body is valid and reports success, so the test also shows that the transport error
        // wins over it.
        net::HttpResult result = answered("application/json", R"({"code":200})");
        // Each kind is given status 502, yet BadStatus must come out as -1011, so the HTTP status
        // does not become the error's code.
        result.error = net::HttpError::make(c.kind, 502);
        json answer;
        auto error = RQJSONResponseSerializer::serialize(result, answer);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), c.domain);
        EXPECT_EQ(error->code(), c.code);
        // A cancelled request has an empty text, leaving nothing to show. A bad status gets the
        // general text, and the other kinds keep the transport's own.
        if (c.kind == net::HttpErrorKind::Cancelled) {
            EXPECT_TRUE(error->isCancelled());
            EXPECT_EQ(error->message(), "");
        } else if (c.kind == net::HttpErrorKind::BadStatus) {
            EXPECT_EQ(error->message(), "请求异常");
        } else {
            EXPECT_EQ(error->message(), result.error->message);
            EXPECT_FALSE(error->message().empty());
        }
    }
}

}  // namespace
