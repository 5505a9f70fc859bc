/*
 * Checks how a gateway call is signed and its URL put together. Common and call parameters are
 * merged by key, written as name and value without separators, and hashed with the secret at both
 * ends. The URL then carries the common parameters, escaped, with the signature last, while call
 * parameters count in the signature but stay out of the URL. The common parameters come as a JSON
 * object or as ready-made texts, and both forms must agree to the byte.
 */
#include "app/Manager/RQGatewaySignature.h"

#include <gtest/gtest.h>

#include "app/Manager/RQCommonParameters.h"

using nlohmann::json;

namespace {

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// User, city, community and token are left at their defaults, so the signing text holds cmmid0,
// ctid0 and userId0, and token with nothing after it.
json signedOutCommon() {
    RQRequestFacts facts;
    facts.appKey = "ffffeeeeddddccccbbbbaaaa99998888";
    facts.appVersion = "1.4.0";
    facts.osVersion = "9.3";
    facts.hwId = "UDID-1";
    facts.mobileType = "iPhone7,2";
    facts.timestamp = "1700000000000";
    return RQCommonParameters::make("zop.c.getCities", facts);
}

TEST(RQGatewaySignature, SignsTheCommonParametersInCodeOrder) {
    json common = signedOutCommon();
    EXPECT_EQ(
        RQGatewaySignature::paramsSignString(common, json::object()),
        "apizop.c.getCitiesapiVersion1.0.0appKeyffffeeeeddddccccbbbbaaaa99998888appVersion1.4.0cmmid0ctid0"
        "hwIdUDID-1mobileTypeiPhone7,2osType1osVersion9.3timestamp1700000000000tokenttidappstoreuserId0"
        "userRole1");
    // MD5 of secret + text + secret, worked out independently.
    EXPECT_EQ(RQGatewaySignature::signString(common, json::object(), kSecret),
              "f0a5f04d76815070e4406ca2aa5f7c6c");
    // Null parameters sign the same as an empty object, so a call without any needs no special
    // case.
    EXPECT_EQ(RQGatewaySignature::signString(common, nullptr, kSecret), "f0a5f04d76815070e4406ca2aa5f7c6c");
}

TEST(RQGatewaySignature, CallKeysFallBetweenTheCommonKeys) {
    // Keys sort by character code, where Z comes before _ and _ before a. The two expect_ keys
    // part at their eighth character, e before t, which puts expect_end_time first.
    json params{{"express_id", 3},
                {"expect_time", 1700000000},
                {"expect_end_time", 1700003600},
                {"Zeta", "z"},
                {"_under", "u"}};
    std::string text = RQGatewaySignature::paramsSignString(signedOutCommon(), params);
    auto at = [&](const char* piece) { return text.find(piece); };
    EXPECT_LT(at("Zetaz"), at("_underu"));   // upper case before "_"
    EXPECT_LT(at("_underu"), at("apizop"));  // "_" before lower case
    EXPECT_LT(at("expect_end_time1700003600"), at("expect_time1700000000"));
    EXPECT_LT(at("expect_time1700000000"), at("express_id3"));
    EXPECT_LT(at("ctid0"), at("expect_end_time"));
    EXPECT_LT(at("express_id3"), at("hwId"));
}

TEST(RQGatewaySignature, ValueTexts) {
    struct Case {
        json value;
        const char* text;
    };
    // Fractions keep 16 significant digits with trailing zeros dropped: 116.39712812345678 has 17
    // and is rounded to 116.3971281234568, and 0.1 + 0.2 becomes 0.3. True is written as 1, null
    // as nothing, and an array as its compact JSON. A change in any of these texts changes the
    // signature.
    const Case cases[] = {
        {json("text & = +"), "text & = +"},
        {json(""), ""},
        {json(42), "42"},
        {json(-7), "-7"},
        {json(1700000000000LL), "1700000000000"},
        {json(116.397128), "116.397128"},
        {json(116.39712812345678), "116.3971281234568"},
        {json(0.1 + 0.2), "0.3"},
        {json(120.0), "120"},
        {json(-0.5), "-0.5"},
        {json(1e-7), "1e-07"},
        {json(true), "1"},
        {json(nullptr), ""},
        {json::array({1, "a"}), R"([1,"a"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(RQGatewaySignature::valueText(c.value), c.text) << c.value.dump();
}

TEST(RQGatewaySignature, ACallParameterNamedLikeACommonOneChangesTheSignatureButNotTheQuery) {
    json common = signedOutCommon();
    std::string plain = RQGatewaySignature::packageURL(common, json::object(), kSecret);
    std::string shadowed = RQGatewaySignature::packageURL(common, json{{"token", "other"}}, kSecret);
    EXPECT_NE(RQGatewaySignature::signString(common, json{{"token", "other"}}, kSecret),
              RQGatewaySignature::signString(common, json::object(), kSecret));
    // In the signing text the call's value takes the place of the common one, giving tokenother
    // directly before ttid; the query keeps the common token.
    EXPECT_NE(RQGatewaySignature::paramsSignString(common, json{{"token", "other"}}).find("tokenotherttid"),
              std::string::npos);
    auto query = [](const std::string& url) { return url.substr(0, url.find("sign=")); };
    EXPECT_EQ(query(plain), query(shadowed));
    EXPECT_NE(plain, shadowed);
}

TEST(RQGatewaySignature, URLCarriesEachCommonParameterEscapedOnItsOwnThenTheSignature) {
    json common = signedOutCommon();
    // A token from the server may hold anything: none of it may add, end or cut a parameter.
    common["token"] = "a&b=c+d/e,f:g%41#h?i";
    common["mobileType"] = "iPhone 7 \"双\"";
    std::string url = RQGatewaySignature::packageURL(common, json{{"longi", 120.5}}, kSecret);
    EXPECT_EQ(url.rfind("gateway?", 0), 0u) << url;
    // The % is escaped too: %41 in the token becomes %2541, so the receiver decodes it back to %41
    // and not to A.
    EXPECT_NE(url.find("&token=a%26b%3Dc%2Bd%2Fe%2Cf%3Ag%2541%23h%3Fi&"), std::string::npos) << url;
    EXPECT_EQ(url.find('#'), std::string::npos) << url;
    EXPECT_NE(url.find("mobileType=iPhone%207%20%22%E5%8F%8C%22&"), std::string::npos) << url;
    EXPECT_NE(url.find("userRole=1&"), std::string::npos);
    EXPECT_NE(url.find("osType=1&"), std::string::npos);
    std::string sign = RQGatewaySignature::signString(common, json{{"longi", 120.5}}, kSecret);
    // The signature is the last thing in the URL: sign= and 32 hex digits, 37 characters counted
    // from the end.
    EXPECT_EQ(url.substr(url.size() - std::string("sign=").size() - 32), "sign=" + sign);
    EXPECT_EQ(url.find("longi"), std::string::npos) << "call parameters travel in the body only";
    for (const char* key :
         {"ttid", "userRole", "api", "apiVersion", "timestamp", "appKey", "appVersion", "osType", "osVersion",
          "hwId", "mobileType", "userId", "ctid", "cmmid", "token"}) {
        EXPECT_NE(url.find(std::string(key) + "="), std::string::npos) << key;
    }
}

// The texts every request is built from give the same URL as the object form, signature included, for a
// signed-in resident with unsafe characters in a value and call parameters that shadow a common one.
TEST(RQGatewaySignature, TextsOfTheCommonParametersGiveTheSameURLAsTheirObject) {
    RQRequestFacts facts;
    facts.appKey = "ffffeeeeddddccccbbbbaaaa99998888";
    facts.appVersion = "1.4.0";
    facts.osVersion = "9.3";
    facts.hwId = "UDID-1";
    facts.mobileType = "iPhone 7 \"双\"";
    facts.userId = 1001;
    facts.cityId = -2;
    // This is 2 to the 53rd plus 1, which a double cannot hold, so a detour through floating point
    // in either form would show up as a different last digit.
    facts.communityId = 9'007'199'254'740'993;
    facts.token = "a&b=c+d/e,f:g";
    facts.timestamp = "1700000000000";
    const RQCommonParameters::Texts texts("zop.p.getPartners", facts);
    const json object = RQCommonParameters::make("zop.p.getPartners", facts);
    std::string names;
    // The texts must already be in key order, since they are merged with the call's keys for
    // signing; the joined names below check that order.
    for (const RQParameterText& p : texts) {
        names += std::string(p.key) + " ";
        EXPECT_EQ(RQGatewaySignature::valueText(object.at(std::string(p.key))), p.value) << p.key;
    }
    EXPECT_EQ(
        names,
        "api apiVersion appKey appVersion cmmid ctid hwId mobileType osType osVersion timestamp token ttid "
        "userId userRole ");
    // The three calls try the places of a merge: nothing to merge, a key equal to a common one
    // (token), one between two common keys (longi, after hwId and before mobileType), and one past
    // the last (zz).
    for (const json& params : {json::object(), json{{"token", "other"}, {"longi", 120.5}, {"zz", true}}}) {
        EXPECT_EQ(RQGatewaySignature::packageURL(texts, params, kSecret),
                  RQGatewaySignature::packageURL(object, params, kSecret))
            << params.dump();
    }
}

// The home page's shop-list call for a signed-in resident, as the gateway receives it: the whole URL (its
// signature worked out independently) and the body, byte for byte.
TEST(RQGatewaySignature, AKnownCallGivesTheseExactBytes) {
    RQRequestFacts facts;
    facts.appKey = "0123456789abcdef0123456789abcdef";
    facts.appVersion = "1.4.0";
    facts.osVersion = "9.3";
    facts.hwId = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
    facts.mobileType = "iPhone7,2";
    facts.userId = 1001;
    facts.cityId = 1;
    facts.communityId = 12;
    facts.token = "3f2a9c0d7e1b4a6c8d5e2f1a0b9c8d7e";
    facts.timestamp = "1700000000000";
    // None of these appear in the URL below, yet they are part of the signed text, so altering one
    // changes only the sign value there.
    const json params{{"sort", 1},    {"offset", 20},  {"communityId", 12},  {"periphery", 0},
                      {"groupId", 3}, {"tohome", "Y"}, {"longi", 120.13522}, {"lati", 30.29011}};
    const std::string secret = "fedcba9876543210fedcba9876543210";
    const std::string url =
        "gateway?api=zop.p.getPartners&apiVersion=1.0.0&appKey=0123456789abcdef0123456789abcdef&"
        "appVersion=1.4.0&cmmid=12&ctid=1&hwId=6F9619FF-8B86-4011-B42D-00C04FC964FF&mobileType=iPhone7%2C2&"
        "osType=1&osVersion=9.3&timestamp=1700000000000&token=3f2a9c0d7e1b4a6c8d5e2f1a0b9c8d7e&ttid=appstore&"
        "userId=1001&userRole=1&sign=57b525767545dd9180541b8f1bddc62a";
    EXPECT_EQ(
        RQGatewaySignature::packageURL(RQCommonParameters::Texts("zop.p.getPartners", facts), params, secret),
        url);
    EXPECT_EQ(
        RQGatewaySignature::packageURL(RQCommonParameters::make("zop.p.getPartners", facts), params, secret),
        url);
    // The JSON object keeps its keys sorted, so the body's order does not depend on how the
    // parameters were listed above.
    EXPECT_EQ(params.dump(),
              R"({"communityId":12,"groupId":3,"lati":30.29011,"longi":120.13522,"offset":20,"periphery":0,)"
              R"("sort":1,"tohome":"Y"})");
}

}  // namespace
