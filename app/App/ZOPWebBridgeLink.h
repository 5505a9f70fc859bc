#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.h"
#include "platform/ui/geometry/Point.h"

class ZOPPartner;
class ZOPTeam;

// A link of the application's own scheme that a product page follows to act on itself ("share", "showcart",
// "addtocart", "remind"; see ZOPWebLinkDecision), read the way the page acts on it. Everything in it comes
// from the page.
class ZOPWebBridgeLink {
  public:
    explicit ZOPWebBridgeLink(const core::Url& link);

    const std::string& host() const { return host_; }
    const std::map<std::string, std::string>& query() const { return query_; }
    // The query's value of `key`; empty when there is none.
    std::string value(const std::string& key) const;

    // "share": whether the page offers its share now (the method "immediately"), with "title", "content",
    // "image" and "url".
    bool sharesNow() const;

    // "addtocart": the item ("team") and its shop ("partner"), each a JSON object text, and the point of the
    // page's add control ("x", "y"; what is no finite number is 0). None when either does not read as its
    // model or has the id 0.
    struct CartItem {
        std::shared_ptr<ZOPTeam> team;
        std::shared_ptr<ZOPPartner> partner;
        ui::Point point;
    };
    std::optional<CartItem> cartItem() const;

  private:
    std::string host_;
    std::map<std::string, std::string> query_;
};
