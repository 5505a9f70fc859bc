#pragma once

#include <map>
#include <optional>
#include <string>

namespace gw {

struct MethodContext;

// The product's web pages, served below "h5/" (and the same below "group/") from the demo data, as the
// application's in-app web page shows them:
//   notice.html?id=N        a community notice
//   steward.html            the steward page of "community_id"
//   groupbuy.html           the open neighbour group buys, whose each and how full; the viewer's own groups
//                           are not offered to join
//   rule.html               the group-buy rules (the group-buy page asks for "group/rule.html")
//   group.html?id=N         one group, as a shared group-buy code opens it ("group/group.html"); its
//                           去参团 joins it
//   talk.html               the cooperation page of the about screen
//   hongbaorule.html        the coupon rules of the coupon list
//   logistics.html?id=N     the shipment steps of an order
//   campaign.html           the flash-sale campaign: its buttons use the application's bridge links
//                           ("share", "showcart", "addtocart", "remind")
class WebPages {
  public:
    // The page called `name` ("notice" for "h5/notice.html") for its query, or none when there is no such
    // page (or no such notice).
    static std::optional<std::string> page(const std::string& name,
                                           const std::map<std::string, std::string>& query,
                                           const MethodContext& c);

    // Text for an HTML element or attribute.
    static std::string escape(const std::string& text);
    // The resident's login token that the application's user agent names ("... (token <token>; ..."), empty
    // when it names none.
    static std::string tokenOfAgent(const std::string& agent);
};

}  // namespace gw
