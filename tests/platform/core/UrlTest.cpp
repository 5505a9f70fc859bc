/*
 * Checks URL parsing, rejection, query splitting and relative resolution through tables of text
 * and expected results. Parsing and resolving both return an optional, so the tests assert that a
 * value exists before reading its parts. Accessors such as path() and user() give decoded text,
 * while query() and string() keep the escapes as written.
 */
#include "platform/core/Url.h"

#include <gtest/gtest.h>

using core::Url;
using core::UrlQueryItem;

TEST(Url, ComponentsOfWellFormedUrls) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        std::optional<int> port;
        const char* path;
        const char* query;
        const char* fragment;
    };
    // The scheme comes back in lower case but the host keeps its capitals. The path is decoded, so
    // "/a%20b" reads as "/a b", and "tel:10086" has no host, only the path "10086".
    const Case cases[] = {
        {"https://127.0.0.1:8443/gateway?api=zop.u.login&sign=ab#top", "https", "127.0.0.1", 8443, "/gateway",
         "api=zop.u.login&sign=ab", "top"},
        {"quilvane://vuz?category_id=12&preview=1&flag", "quilvane", "vuz", std::nullopt, "",
         "category_id=12&preview=1&flag", ""},
        {"HTTP://Example.COM/a%20b/%E5%8F%B7", "http", "Example.COM", std::nullopt, "/a b/号", "", ""},
        {"tel:10086", "tel", "", std::nullopt, "10086", "", ""},
        {"http://user:pw@[::1]:80/x", "http", "::1", 80, "/x", "", ""},
        {"http://host:/p", "http", "host", std::nullopt, "/p", "", ""},
        {"/relative/path?q=1", "", "", std::nullopt, "/relative/path", "q=1", ""},
        {"gateway?api=x&data={}", nullptr, nullptr, std::nullopt, nullptr, nullptr,
         nullptr},  // invalid: braces
    };
    for (const auto& c : cases) {
        const auto url = Url::parse(c.text);
        // A null scheme marks text that must be rejected. The row's other pointers are null as
        // well, so the loop has to move on before comparing them with strings.
        if (!c.scheme) {
            EXPECT_FALSE(url.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(url.has_value()) << c.text;
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->fragment(), c.fragment) << c.text;
        EXPECT_EQ(url->string(), c.text) << "a parsed URL gives back its text";
    }
    // Splitting comes before decoding: the raw ":" and "@" divide the parts, and only then do %40
    // and %3A become "@" and ":" inside them.
    const auto withUser = Url::parse("ftp://a%40b:p%3Aw@h/");
    ASSERT_TRUE(withUser);
    EXPECT_EQ(withUser->user(), "a@b");
    EXPECT_EQ(withUser->password(), "p:w");
}

TEST(Url, InvalidTextGivesNoUrl) {
    // Each entry breaks one rule. 65536 is one past the largest 16-bit port. The empty string is
    // no URL here, though it is a valid reference to resolve against a base.
    const char* cases[] = {
        "",
        "http://exa mple.com/",       // space
        "http://example.com/路径",    // raw non-ASCII
        "http://example.com/%zz",     // malformed escape
        "http://example.com/%4",      // truncated escape
        "http://example.com:65536/",  // port out of range
        "http://example.com:8a/",     // port not a number
        "http://[::1/",               // unclosed IPv6 literal
        "http://[zz::1]/",            // not an IPv6 literal
        "http://a@b@c/",              // two user parts
        "1http://x/",                 // scheme must start with a letter
        "a#b#c",                      // second "#"
        "http://x/<script>",          // angle brackets
        "http://x/a\"b",              // quote
        "http://x/a\\b",              // backslash
        "http://x/a[1]",              // brackets outside a host
        "http://x/\x01",              // control character
    };
    for (const char* text : cases) EXPECT_FALSE(Url::parse(text).has_value()) << text;
}

TEST(Url, QueryItemsKeepEqualsInValuesAndDecodeUtf8Safely) {
    struct Case {
        const char* query;
        std::vector<UrlQueryItem> items;
    };
    // U+FFFD in UTF-8, expected once for each undecodable byte in the cases below.
    const std::string replacement = "\xEF\xBF\xBD";
    // Pairs split at "&" and then at the first "=", so "x=a=b=c" has the value "a=b=c". A name
    // without "=" has no value, "empty=" has an empty one, "=v" has an empty name, and the gap in
    // "&&" adds no item. "+" is not turned into a space. The cut-off %E5%8F gives two
    // replacements, the surrogate %ED%A0%80 three and the overlong %C0%AF two.
    const Case cases[] = {
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"token=abc==&x=a=b=c", {{"token", "abc=="}, {"x", "a=b=c"}}},
        {"title=%E5%8F%B7&plus=a+b", {{"title", "号"}, {"plus", "a+b"}}},
        {"flag&empty=&&=v", {{"flag", std::nullopt}, {"empty", ""}, {"", "v"}}},
        {"bad=%FF%FE&trunc=%E5%8F&sur=%ED%A0%80",
         {{"bad", replacement + replacement},
          {"trunc", replacement + replacement},
          {"sur", replacement + replacement + replacement}}},
        {"over=%C0%AF&ok=%F0%9F%98%80", {{"over", replacement + replacement}, {"ok", "\xF0\x9F\x98\x80"}}},
    };
    for (const auto& c : cases) {
        const auto url = Url::parse(std::string("quilvane://x?") + c.query);
        ASSERT_TRUE(url) << c.query;
        EXPECT_EQ(url->queryItems(), c.items) << c.query;
    }
    const auto url = Url::parse("quilvane://x?a=1&flag&a=2");
    ASSERT_TRUE(url);
    // With a repeated name the first value wins.
    EXPECT_EQ(url->queryValue("a"), "1");
    // The lookup gives an empty string for a name without a value, so that an empty optional can
    // mean the name is absent.
    EXPECT_EQ(url->queryValue("flag"), "");
    EXPECT_FALSE(url->queryValue("b").has_value());
    EXPECT_TRUE(Url::parse("quilvane://x")->queryItems().empty());
}

TEST(Url, RelativeResolutionFollowsTheStandard) {
    // The examples of RFC 3986, section 5.4, plus the gateway's own use.
    const auto base = Url::parse("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    // A relative path replaces what follows the base's last slash: "../g" joins to "/b/c/../g",
    // which reduces to "/b/g". Extra ".." steps stop at the root. Dot segments are reduced in the
    // path only, so "g?y/./x" keeps its query as written, and "?y" keeps the base path but
    // replaces its query.
    const std::pair<const char*, const char*> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
    };
    for (const auto& [reference, expected] : cases) {
        const auto resolved = base->resolved(reference);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->string(), expected) << reference;
    }
    // This base has no path at all, so resolving must supply the slash between the port and
    // "gateway".
    const auto gateway = Url::parse("https://127.0.0.1:8443");
    ASSERT_TRUE(gateway);
    const auto call = gateway->resolved("gateway?api=zop.u.login&sign=0a");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->string(), "https://127.0.0.1:8443/gateway?api=zop.u.login&sign=0a");
    EXPECT_EQ(call->port(), 8443);
    // A reference obeys the same character rules as a full URL, so a raw space gives no result.
    EXPECT_FALSE(base->resolved("g h").has_value());
}
