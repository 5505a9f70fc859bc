#include "platform/core/HexDigest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(HexDigest, HexStringWritesTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(core::hexString(std::string("\x00\x0f\xf0\xff\x7a", 5)), "000ff0ff7a");
    EXPECT_EQ(core::hexString(""), "");
}

TEST(HexDigest, KnownDigests) {
    struct Case {
        const char* algorithm;
        std::string bytes;
        const char* hex;
    };
    const Case cases[] = {
        {"SHA256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"SHA256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"MD5", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"SHA1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"MD5", std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::hexDigest(c.bytes, c.algorithm), c.hex) << c.algorithm << " of " << c.bytes;
    }
}

TEST(HexDigest, Sha256HexIsTheSha256Digest) {
    EXPECT_EQ(core::sha256Hex("abc"), core::hexDigest("abc", "SHA256"));
    EXPECT_EQ(core::sha256Hex("../../etc/passwd").size(), 64u);
}

TEST(HexDigest, UnknownAlgorithmThrows) {
    EXPECT_THROW(core::hexDigest("abc", "NO-SUCH-DIGEST"), std::runtime_error);
}

TEST(HexDigest, RandomHexIsFreshLowerCaseHex) {
    const std::string a = core::randomHex(16);
    const std::string b = core::randomHex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    EXPECT_EQ(core::randomHex(0), "");
}

TEST(HexDigest, HmacSha256MatchesTheStandardVector) {
    // RFC 4231, test case 2.
    EXPECT_EQ(core::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}
