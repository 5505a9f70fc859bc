#include "gateway/lib/Signature.h"

#include "tests/gateway/support/TestSigner.h"

#include <gtest/gtest.h>

namespace {

TEST(Signature, ValueTextsFollowTheProtocol) {
    struct Case {
        nlohmann::json value;
        const char* text;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"", ""},
        {42, "42"},
        {-7, "-7"},
        {0, "0"},
        {30.274085, "30.274085"},
        {120.0, "120"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {9007199254740993LL, "9007199254740993"},
        {"中文", "中文"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw::Signature::valueText(c.value), c.text) << c.value.dump();
    }
}

TEST(Signature, KeysInByteOrderWithoutSeparators) {
    gw::Signature::Parameters p = {
        {"ttid", "appstore"}, {"token", ""},      {"api", "zop.c.ad"},    {"Zeta", 1},
        {"_under", "u"},      {"expect_time", 5}, {"expect_end_time", 6}, {"express_id", 7}};
    EXPECT_EQ(gw::Signature::signingText(p, "S"),
              "SZeta1_underuapizop.c.adexpect_end_time6expect_time5express_id7tokenttidappstoreS");
}

TEST(Signature, AgreesWithTheIndependentTestSigner) {
    const std::vector<gwtest::TestSigner::Pairs> sets = {
        {},
        {{"api", "zop.c.home"}, {"communityId", 3}},
        {{"lati", 30.28512}, {"longi", 120.12344}, {"name", "翠苑 一区&="}, {"partnerId", 0}},
        {{"password", "e10adc3949ba59abbe56e057f20f883e"}, {"mobile", "13800000000"}, {"verifycode", ""}},
    };
    for (const auto& pairs : sets) {
        gw::Signature::Parameters merged(pairs.begin(), pairs.end());
        EXPECT_EQ(gw::Signature::sign(merged, "secret"), gwtest::TestSigner::sign(pairs, "secret"));
        EXPECT_NE(gw::Signature::sign(merged, "secret"), gw::Signature::sign(merged, "secreT"));
    }
}

TEST(Signature, KnownDigest) {
    // MD5("S" "a1" "S") computed elsewhere: echo -n Sa1S | md5sum
    EXPECT_EQ(gw::Signature::sign({{"a", 1}}, "S"), gwtest::TestSigner::md5("Sa1S"));
    EXPECT_EQ(gwtest::TestSigner::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
