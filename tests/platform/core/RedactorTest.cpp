/*
 * Feeds log-like text to the redactor and compares the whole result, so both a leaked secret and
 * damage to the surrounding text fail. Secrets are found in two ways: by the name in front of a
 * value, and by exact values registered beforehand, which need no name.
 */
#include "platform/core/Redactor.h"

#include <gtest/gtest.h>

using core::Redactor;

TEST(Redactor, HidesSecretValuesWhereverTheyStand) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the value is replaced, so quotes and separators survive, even percent-encoded or
    // backslash-escaped ones. A nested object goes as a whole, and the brace inside its string
    // does not end it early. A bare number becomes *** without quotes, an unterminated string is
    // hidden to the end of the text, and an empty value stays empty.
    const Case cases[] = {
        // query parameters
        {"https://h/p?token=abc&x=1", "https://h/p?token=***&x=1"},
        {"https://h/p?a=1&access_token=abc#frag", "https://h/p?a=1&access_token=***#frag"},
        {"/gateway?appKey=k1&sign=9f8e&timestamp=1", "/gateway?appKey=***&sign=***&timestamp=1"},
        {"?Password=p%40ss%20word", "?Password=***"},
        {"url: https://h/?q=1%26token%3Dabc%26b=2", "url: https://h/?q=1%26token%3D***%26b=2"},
        // headers
        {"Authorization: Bearer eyJhbGciOi.x.y\nAccept: */*", "Authorization: ***\nAccept: */*"},
        {"X-Api-Key:  k-42\r\nHost: h", "X-Api-Key:  ***\r\nHost: h"},
        // JSON members
        {R"({"userId":7,"token":"t-1\"q","name":"a"})", R"({"userId":7,"token":"***","name":"a"})"},
        {R"({"password" : 123456, "n":1})", R"({"password" : ***, "n":1})"},
        {R"({"secret":{"a":[1,"}"]},"n":1})", R"({"secret":***,"n":1})"},
        {R"({\"token\":\"abc\"})", R"({\"token\":\"***\"})"},
        {R"({"token":"unterminated)", R"({"token":"***)"},
        // nothing to hide
        {"home page loaded in 12 ms", "home page loaded in 12 ms"},
        {"token", "token"},
        {"token=", "token="},
        {"keys://x.y/z", "keys://x.y/z"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Redactor::redact(c.in), c.out) << c.in;
}

TEST(Redactor, RegisteredSecretsAreHiddenAnywhere) {
    Redactor::addSecret("Zk29xQ");
    // Hiding so short a text would spoil ordinary words: "tab" would become "t***".
    Redactor::addSecret("ab");  // too short to search for
    EXPECT_EQ(Redactor::redact("md5(Zk29xQ + body + Zk29xQ)"), "md5(*** + body + ***)");
    EXPECT_EQ(Redactor::redact("tab"), "tab");
}
