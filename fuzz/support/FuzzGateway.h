#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gateway/lib/Gateway.h"

namespace fuzzgw {

// The stand-in gateway the gateway targets talk to: one per process, made once, in a fresh temporary folder
// that goes away at exit. It has the key "fuzzkey" and the secret "fuzzsecret", a clock that stands at
// kMoment when an input starts and moves only when the input says so (so tokens, limits and sale windows read
// the same for every input), the payment providers' notice keys (see walletSign and kMerchantKey) and unpaid
// orders for each way of paying (see unpaidOrders).
gw::Gateway& gateway();

// A resident a call is signed in as: the user id and a live token.
struct Resident {
    int64_t id = 0;
    std::string token;
};
// The demo resident with parcels, coupons and addresses, or the one with an order in every state
// (`withOrders`); each with a token issued at set-up.
const Resident& demoResident(bool withOrders = false);

// The request target of a call whose first line of input is `line`:
//   "<api>"    the method called as the application calls it (the common parameters), signed in as
//              `current` (the demo resident when none), signed;
//   "<api> -"  the same signed out (user id 0, no token);
//   "<api> @"  the same as the demo resident, "<api> @@" as the demo resident with an order in every state;
//   "/..."     the target as it stands: unsigned or forged calls, and what the parser refuses.
// `params` are the body's or form's parameters and `fileSize` the size of an uploaded file: what a signature
// covers besides the query.
std::string target(std::string_view line, const nlohmann::json& params,
                   std::optional<std::size_t> fileSize = std::nullopt, const Resident* current = nullptr);
// The same for a call with the body `body`, whose parameters are read as the gateway reads them.
std::string target(std::string_view line, std::string_view body, const Resident* current = nullptr);
// The method a line names ("zop.c.home" of "zop.c.home @"); empty for a raw target.
std::string_view apiOf(std::string_view line);

// The body with each "@sms<index>" replaced by the live SMS code that set-up had sent to a number: 0 the demo
// resident's (for signing in), 1 the unverified account's and 2 a new number's (for registering).
std::string filledIn(std::string body);

// Puts the data back as it was after set-up when the last input changed it, so that every input meets the
// same data (a login that locks an account, an order placed or paid, a code sent, do not carry over), sets
// the clock back to its moment and forgets the calls the gateway remembered.
void restore();

// Removes the pictures uploaded so far.
void removeUploads();

// Every input gets an envelope whose texts are UTF-8: aborts otherwise.
void checkAnswer(const nlohmann::json& answer);

// The salt of SMS requests' signatures and WeChat's app secret: the gateway tests' own, so that the calls
// they make are good seeds.
inline constexpr const char* kSmsSalt = "salt-for-tests16";
inline constexpr const char* kWeChatSecret = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// WeChat Pay's merchant key, which its notices are signed with.
inline constexpr const char* kMerchantKey = "fuzzmerchantkey0123456789abcdef0";

// The wallet's signature of a notice's signed content (RSA-SHA1, Base64), with the key whose public half the
// gateway checks notices with.
std::string walletSign(const std::string& content);

// The moment the gateway's clock shows at the start of every input.
inline constexpr int64_t kMoment = 1700000000;

// A payment provider's notice for "paynotify/<path>" with the provider's signature over what the gateway
// reads of it: the wallet's ("ali", "aliGB": a form) or WeChat Pay's ("wx": XML). As it is when the gateway
// would not read it.
std::string signedNotice(const std::string& path, std::string body);

// Unpaid orders of the demo resident (" @"), placed at set-up.
struct UnpaidOrders {
    std::string walletTradeNo;    // an ordinary order paid with the wallet ("out_trade_no", "paynotify/ali")
    std::string groupBuyTradeNo;  // a group-buy order paid with the wallet ("paynotify/aliGB")
    std::string prepayId;         // the WeChat Pay prepay id of an ordinary order ("paynotify/wx")
};
const UnpaidOrders& unpaidOrders();

}  // namespace fuzzgw
