/*
 * Pins down how addresses are joined, parsed and escaped, and how response headers are read. These
 * tests work on strings and plain structs alone, with no server and no main loop. Joining and
 * parsing are checked against exact results, so a change in escaping or in path handling shows up
 * as a changed string.
 */
#include "platform/net/HttpUrl.h"

#include <gtest/gtest.h>

#include "platform/net/HttpResponse.h"

namespace {

using net::HttpUrl;

// The last segment of the base is kept even without a trailing slash: "/api" plus "gateway" gives
// "/api/gateway", where standard URL resolution would replace "api". An empty reference keeps the
// base's query but still gains the slash.
TEST(HttpUrl, ResolvesBelowTheBaseAsADirectory) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h:8443/api", "gateway?a=1&sign=x", "https://h:8443/api/gateway?a=1&sign=x"},
        {"https://h:8443/api/", "gateway?a=1", "https://h:8443/api/gateway?a=1"},
        {"https://h", "gateway?", "https://h/gateway?"},
        {"https://h/api/v1", "../img/a.png", "https://h/api/img/a.png"},
        {"https://h/api", "./x/./y", "https://h/api/x/y"},
        {"https://h/api", "/root?q", "https://h/root?q"},
        {"https://h/api", "http://other/p", "http://other/p"},
        {"https://h/api", "//cdn.example/p.png", "https://cdn.example/p.png"},
        {"https://h/api?old=1", "", "https://h/api/?old=1"},
        {"https://h/api", "?only=query", "https://h/api/?only=query"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpUrl::resolve(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
    }
}

TEST(HttpUrl, ParsesOnlyAbsoluteHttpUrls) {
    const auto url = HttpUrl::parse("HTTPS://127.0.0.1:8443/api/gateway?x=a b&y=中#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "127.0.0.1");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->target, "/api/gateway?x=a%20b&y=%E4%B8%AD");
    EXPECT_EQ(url->origin(), "https://127.0.0.1:8443");

    EXPECT_EQ(HttpUrl::parse("http://h")->port, 80);
    EXPECT_EQ(HttpUrl::parse("http://h")->target, "/");
    EXPECT_EQ(HttpUrl::parse("https://[::1]:9/x")->host, "[::1]");
    // Refused, among others, are user info before the host, a port above 65535 and an IPv6 bracket
    // that is not closed.
    for (const char* bad : {"ftp://h/x", "gateway?x=1", "https://", "https://user@h/", "https://h:99999/",
                            "https://h:12a/", "file:///etc/passwd", "https://[::1/"}) {
        EXPECT_FALSE(HttpUrl::parse(bad)) << bad;
    }
}

TEST(HttpUrl, EscapesOnlyWhatCannotStandInAUrl) {
    // "%" passes through, so text that is already escaped is not escaped twice.
    EXPECT_EQ(HttpUrl::escapeUnsafe("a=1&b=x+y/z,w:%41"), "a=1&b=x+y/z,w:%41");
    EXPECT_EQ(HttpUrl::escapeUnsafe("a b\"<>{}|\\^`\n"), "a%20b%22%3C%3E%7B%7D%7C%5C%5E%60%0A");
    EXPECT_EQ(HttpUrl::escapeUnsafe("杭"), "%E6%9D%AD");
}

TEST(HttpResponse, HeaderLookUpIgnoresCaseAndMimeTypeDropsParameters) {
    net::HttpResponse response;
    response.headers = {{"Content-Type", " Application/JSON ; charset=utf-8"}, {"X-A", "1"}, {"x-a", "2"}};
    EXPECT_EQ(response.header("content-type"), " Application/JSON ; charset=utf-8");
    // With two headers of one name the first wins.
    EXPECT_EQ(response.header("X-a"), "1");
    EXPECT_EQ(response.header("missing"), std::nullopt);
    EXPECT_EQ(response.mimeType(), "application/json");
}

}  // namespace
