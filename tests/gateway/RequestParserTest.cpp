/*
 * Feeds request targets and bodies straight to the parser, with no server running, and checks
 * either the parsed request or the refusal code. One helper builds a valid query that can lack a
 * chosen key, and another turns both outcomes of a parse into a single number. Tests start from
 * that valid query and change one thing, so a refusal can be traced to that change.
 */
#include "gateway/lib/RequestParser.h"

#include <gtest/gtest.h>

namespace {

std::string fullQuery(const std::string& without = "") {
    std::string q;
    for (const char* key : gw::RequestParser::commonKeys) {
        if (without != key) {
            // Only api needs a recognisable value, which a test reads back; "v" is enough for the
            // others.
            q += std::string(key) + "=" + (std::string(key) == "api" ? "zop.c.ad" : "v") + "&";
        }
    }
    // Without sign the query ends in "&", and the parser must still answer 402 for the missing
    // key, not 400.
    return q + (without == "sign" ? "" : "sign=abc");
}

int codeOf(const std::variant<gw::GatewayRequest, gw::Reply>& result) {
    if (auto* reply = std::get_if<gw::Reply>(&result)) {
        return reply->code;
    }
    return 200;
}

TEST(RequestParser, ReadsQueryAndBody) {
    auto result =
        gw::RequestParser::parse("/gateway?" + fullQuery() + "&extra=a%20b%2Bc+d", R"({"teamId":5})");
    // Stops the test here on a refusal, since std::get below would throw if the result held a
    // Reply.
    ASSERT_EQ(codeOf(result), 200);
    const auto& request = std::get<gw::GatewayRequest>(result);
    EXPECT_EQ(request.api, "zop.c.ad");
    EXPECT_EQ(request.sign, "abc");
    EXPECT_EQ(request.queryValue("extra"), "a b+c+d");  // "+" is not a space here
    // The signature is kept in its own field and left out of the query map.
    EXPECT_EQ(request.query.count("sign"), 0u);
    EXPECT_EQ(request.integer("teamId"), 5);
}

TEST(RequestParser, EveryCommonParameterIsRequired) {
    for (const char* key : gw::RequestParser::commonKeys) {
        EXPECT_EQ(codeOf(gw::RequestParser::parse("/gateway?" + fullQuery(key), "{}")), 402) << key;
    }
    EXPECT_EQ(codeOf(gw::RequestParser::parse("/gateway?" + fullQuery("sign"), "{}")), 402);
    EXPECT_EQ(codeOf(gw::RequestParser::parse("/gateway", "{}")), 402);
}

TEST(RequestParser, MalformedInputIsRefused) {
    struct Case {
        std::string target;
        std::string body;
        int code;
    };
    // Valid by itself, as the "{}" case shows with 200.
    const std::string q = "/gateway?" + fullQuery();
    const Case cases[] = {
        {q, "{", 400},
        {q, "[1,2]", 400},
        {q, "\"text\"", 400},
        {q, "42", 400},
        {q, "{\"a\":1} trailing", 400},
        {q, std::string("{\"a\":\"\xff\xfe\"}"), 400},
        {q, std::string(40, '[') + std::string(40, ']'), 400},
        {q, "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", 400},
        {q + "&sign=twice", "{}", 400},
        {q + "&api=again", "{}", 400},
        {q + "&bad=%zz", "{}", 400},
        {q + "&bad=%4", "{}", 400},
        {q + "&bad=%ff", "{}", 400},
        {q + "&bad=%c0%80", "{}", 400},      // overlong NUL
        {q + "&bad=%ed%a0%80", "{}", 400},   // a surrogate
        {q + "&good=%e4%b8%ad", "{}", 200},  // 中
        {q, "", 200},                        // no body counts as an empty object
        {q, "{}", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeOf(gw::RequestParser::parse(c.target, c.body)), c.code) << c.target << " / " << c.body;
    }
}

// Numeric strings convert and fractions are cut (3.9 gives 3), while "12x", an object, a missing
// member or 1e300, too big for 64 bits, yield the caller's fallback.
TEST(RequestParser, BodyMembersReadLeniently) {
    auto result = gw::RequestParser::parse("/gateway?" + fullQuery(),
                                           R"({"n":"12","f":3.9,"s":7,"bad":"12x","obj":{},"big":1e300})");
    ASSERT_EQ(codeOf(result), 200);
    const auto& r = std::get<gw::GatewayRequest>(result);
    EXPECT_EQ(r.integer("n"), 12);
    EXPECT_EQ(r.integer("f"), 3);
    EXPECT_EQ(r.integer("bad", -1), -1);
    EXPECT_EQ(r.integer("obj", -1), -1);
    EXPECT_EQ(r.integer("big", -1), -1);
    EXPECT_EQ(r.integer("missing", -1), -1);
    EXPECT_EQ(r.text("s"), "7");
    EXPECT_EQ(r.text("obj", "x"), "x");
}

}  // namespace
