#include "app/App/ZOPWebBridgeLink.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/NSURL+Common.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"

namespace {

template <class Model>
std::shared_ptr<Model> modelFromText(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() ? Model::sharedFromJSON(json) : nullptr;
}

// A coordinate of the page's add control; what is no finite number is 0.
double coordinate(const std::string& text) {
    const double value = leadingDoubleValue(text);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

ZOPWebBridgeLink::ZOPWebBridgeLink(const core::Url& link) : host_(link.host()), query_(queryParams(link)) {}

std::string ZOPWebBridgeLink::value(const std::string& key) const {
    const auto found = query_.find(key);
    return found == query_.end() ? std::string() : found->second;
}

bool ZOPWebBridgeLink::sharesNow() const {
    return value("method") == "immediately";
}

std::optional<ZOPWebBridgeLink::CartItem> ZOPWebBridgeLink::cartItem() const {
    auto team = modelFromText<ZOPTeam>(value("team"));
    auto partner = modelFromText<ZOPPartner>(value("partner"));
    if (!team || !partner || team->id == 0 || partner->id == 0) return std::nullopt;
    return CartItem{std::move(team), std::move(partner),
                    ui::Point(coordinate(value("x")), coordinate(value("y")))};
}
