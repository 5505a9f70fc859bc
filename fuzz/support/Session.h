#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/support/FuzzGateway.h"

namespace fuzzgw {

// A resident's session with the stand-in gateway: calls one after another, each signed with the run's key
// and carrying the session's sign-in, the later ones able to name what the earlier ones answered, beside
// what the shop's side and the payment providers do meanwhile. Each step is one of:
//   "<line>\n<body>"    a call (see fuzzgw::target for the line; "@sms0".."@sms2" in the body, see
//                       fuzzgw::filledIn); signed in as the demo resident until a call signs in as another
//                       (an answer with a user's "id" and "token": sign-in, registering, WeChat);
//   "!notice <path>\n<body>" the payment provider's notice at "paynotify/<path>", signed as the provider
//                       signs it (see fuzzgw::signedNotice);
//   "!pay <order id>"   the order is paid, as the provider's notice would mark it;
//   "!<step> <order id>" a step of the shop's side (accept, serve, dispatch, deliver, consume, refuse,
//                       denyRefund, grantRefund, refund, restock; see gw::OrderStates::ShopStep);
//   "!later <seconds>"  the clock moves on (at most 400 days).
// "$<name>" in a step stands for the value of the member <name> in the latest answer that had one (the
// answer's own members before those of what it holds, of a list its first element), and "$sms" for the SMS
// code of the latest "zop.c.sendSms". The data is not put back here: see fuzzgw::restore.
class Session {
  public:
    // Signed in as the demo resident; set-up done (before the first step moves the clock).
    Session();
    // Runs one step; returns the answer of a call, null for the other steps.
    nlohmann::json run(std::string_view step);

  private:
    void act(std::string_view action, std::string body);
    void learn(std::string_view api, const std::string& body, const nlohmann::json& answer);
    void remember(const nlohmann::json& value, int depth, std::set<std::string>& seen);
    std::string substituted(std::string_view text) const;

    Resident resident_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace fuzzgw
