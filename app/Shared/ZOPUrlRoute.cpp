/*
 * Holds the table that maps the hosts of own-scheme links to what they open. Small builders each
 * make or adjust one ZOPUrlRoute by value, makeTable() nests them into entries, and find()
 * searches the finished table. An entry's properties function runs only when a link arrives: it
 * turns the query into the JSON the screen is made from, or returns none to refuse the link. To
 * add a link, add an entry here; a new kind of action also needs a case in
 * ZOPUrlHandle::openOwnLink().
 */
#include "app/Shared/ZOPUrlRoute.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Shared/ZOPWebLinks.h"

std::int64_t ZOPUrlRouteArguments::integer(const std::string& key) const {
    const auto found = query.find(key);
    // Zero also stands for an absent key, so callers cannot tell "id=0" from no id; text() keeps
    // that difference.
    return found == query.end() ? 0 : integerValue(found->second);
}

std::optional<std::string> ZOPUrlRouteArguments::text(const std::string& key) const {
    const auto found = query.find(key);
    if (found == query.end()) return std::nullopt;
    // A key present with an empty value gives empty text, not none.
    return found->second;
}

namespace {

using Json = nlohmann::json;
using Args = ZOPUrlRouteArguments;
using Kind = ZOPUrlRoute::Kind;

// The properties with `key` set to the text when there is one.
Json withText(Json properties, const char* key, const std::optional<std::string>& text) {
    // Without a text the key is left out altogether, not set to null or empty.
    if (text) properties[key] = *text;
    return properties;
}

// An empty object still counts as a result, so routes using this always qualify; returning none
// would stop them.
Json none(const Args&) {
    return Json::object();
}

ZOPUrlRoute screen(std::string host, std::string className, ZOPUrlRoute::Properties properties) {
    // The kind stays at its default, Screen, which is what makes openOwnLink() use the screen name
    // and properties.
    ZOPUrlRoute route;
    route.host = std::move(host);
    route.screen = std::move(className);
    route.properties = std::move(properties);
    return route;
}

ZOPUrlRoute gated(std::string host, std::string className, ZOPUrlRoute::Properties properties) {
    ZOPUrlRoute route = screen(std::move(host), std::move(className), std::move(properties));
    route.needsLogin = true;
    return route;
}

// Takes a finished route and hands it back changed, so it can wrap screen() and gated() alike.
ZOPUrlRoute animated(ZOPUrlRoute route) {
    route.alwaysAnimated = true;
    return route;
}

ZOPUrlRoute fromCalendar(ZOPUrlRoute route, std::string label) {
    route.calendarLabel = std::move(label);
    return route;
}

ZOPUrlRoute action(std::string host, Kind kind) {
    // The properties function stays empty here and must not be called; openOwnLink() calls it for
    // Screen routes only.
    ZOPUrlRoute route;
    route.host = std::move(host);
    route.kind = kind;
    return route;
}

// The food and to-home service pages share one screen.
ZOPUrlRoute foodPage(std::string host, const char* title, std::int64_t categoryId) {
    // The lambda keeps the bare title pointer for as long as the table lives, so callers must pass
    // text that lasts as long, such as a literal.
    return screen(
        std::move(host), "ZOPFoodViewController", [title, categoryId](const Args& a) -> std::optional<Json> {
            return Json{
                {"title", title}, {"currentGroupId", a.integer("group_id")}, {"category_id", categoryId}};
        });
}

// The page title handed over by the caller, else the link's own.
std::optional<std::string> titleOf(const Args& a) {
    // A title given by the caller wins even when it is empty; the link's "title" counts only when
    // the caller gave none.
    return a.title ? a.title : a.text("title");
}

std::vector<ZOPUrlRoute> makeTable() {
    // Nested builders read from the inside out: fromCalendar(screen(...)) makes a screen route,
    // then adds its label.
    return {
        action("home", Kind::SelectTab),
        screen("partners", "ZOPPartnerTableViewController",
               [](const Args& a) -> std::optional<Json> {
                   return Json{{"categoryId", a.integer("group_id")}};
               }),
        screen("partner", "ZOPPartnerViewController",
               [](const Args& a) -> std::optional<Json> {
                   return Json{{"partnerId", a.integer("id")}};
               }),
        screen("team", "ZOPTeamViewController",
               [](const Args& a) -> std::optional<Json> {
                   // A link that does not say where it came from is reported to the screen as
                   // "H5".
                   return Json{{"teamId", a.integer("id")}, {"fromPage", a.text("from").value_or("H5")}};
               }),
        action("login", Kind::Login),
        gated("package", "ZOPPackagesViewController", none),
        gated("message", "ZOPMessageTableViewController", none),
        gated("coin", "ZOPCoinViewController",
              [](const Args&) -> std::optional<Json> {
                  // nlohmann::json reads a list of pairs that begin with text as an object, so
                  // this is {"style": 1} and not an array.
                  return Json{{"style", 1}};
              }),
        gated("hongbao", "ZOPRedEnvelopeViewController", none),
        gated("hongbaocode", "ZOPInputCodeViewController", none),
        gated("feedback", "ZOPFeedbackViewController", none),
        gated("order", "ZOPOrderViewController",
              [](const Args& a) -> std::optional<Json> {
                  return Json{{"orderId", a.integer("id")}};
              }),
        gated("orders", "ZOPOrdersViewController",
              [](const Args&) -> std::optional<Json> {
                  return Json{{"tohome", ""}};
              }),
        gated("consumecode", "ZOPOrdersViewController",
              [](const Args&) -> std::optional<Json> {
                  // Opens the same screen as "orders"; only this value differs, "N" here against
                  // empty text there.
                  return Json{{"tohome", "N"}};
              }),
        fromCalendar(screen("vuz", "ZOPFBITeamsViewController",
                            [](const Args& a) -> std::optional<Json> {
                                return Json{{"category_id", a.integer("category_id")},
                                            {"subCategory_id", a.integer("subCategory_id")},
                                            {"preview", a.integer("preview")}};
                            }),
                     "VUZ"),
        screen("fbitopic", "ZOPVuzSubjectViewController",
               [](const Args& a) -> std::optional<Json> {
                   return withText(Json{{"topicId", a.integer("topic_id")}}, "title", titleOf(a));
               }),
        foodPage("food", "邻家美食", 2),
        foodPage("tohome_service", texts::serviceToHome, 3),
        fromCalendar(
            screen("tohome", "ZOPToHomeViewController",
                   [](const Args& a) -> std::optional<Json> {
                       return withText(Json{{"column_id", a.integer("column_id")}}, "title", titleOf(a));
                   }),
            "Others"),
        action("share", Kind::Share),
        animated(screen("shopcar", "ZOPShopCarViewController", none)),
        animated(screen("groupbuy", ZOPWebLinks::kGroupBuyScreen,
                        [](const Args& a) -> std::optional<Json> {
                            return Json{{"groupId", a.integer("id")}};
                        })),
        animated(gated("placeorder", "ZOPGroupPlaceOrderViewController",
                       [](const Args& a) -> std::optional<Json> {
                           // The id stays text and is left out when absent, unlike "groupbuy",
                           // which passes an integer and 0 for a missing id.
                           return withText(Json::object(), "groupId", a.text("id"));
                       })),
        action("wxlogin", Kind::WeChatLogin),
        action("umclick", Kind::Analytics),
        screen("h5", ZOPWebLinks::kWebPageScreen,
               [](const Args& a) -> std::optional<Json> {
                   const auto url = a.text("url");
                   // Returning none makes openScreenRoute() stop, so an own-scheme link cannot
                   // bring a page from another host into the in-app web screen.
                   if (!url || !ZOPWebLinks::isOwnPage(*url)) return std::nullopt;
                   return Json{{"url", *url}};
               }),
    };
}

}  // namespace

const std::vector<ZOPUrlRoute>& ZOPUrlRoute::table() {
    // Built on the first call and never changed afterwards, which keeps the pointers handed out by
    // find() valid.
    static const std::vector<ZOPUrlRoute> routes = makeTable();
    return routes;
}

const ZOPUrlRoute* ZOPUrlRoute::find(const std::string& host) {
    for (const auto& route : table()) {
        // The first match wins, so a second entry with the same host would never be reached.
        if (route.host == host) return &route;
    }
    return nullptr;
}
