/*
 * Builds the replies for the home pages, shop lists, shelves, goods, categories, columns, start-up
 * advertisement and update check. Most handlers first settle the city from the caller's community,
 * then let Catalog load the banners, shops or goods for it and assemble the JSON. They only read
 * the database, so they can be called in any order and repeated. Lists are paged either in SQL or,
 * for the nearest shops, in memory after sorting. The handlers are private to this unit and are
 * reached through registerIn.
 */
#include "gateway/lib/methods/ShopMethods.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/MethodTable.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace gw {
namespace {

// Fixed page length for the shop list and for both lists of a column; the request can move the
// offset but not the size.
constexpr int64_t pageSize = 10;

Reply unknownShop() {
    return Reply::failure(ReplyCode::notFound, "店铺不存在");
}

// Negative offsets become 0, which also makes the cast to size_t in partners valid.
int64_t offsetOf(const MethodContext& c) {
    return std::max<int64_t>(c.request.integer("offset"), 0);
}

// Builds the blocks of the home page for a city, in sort order. The row's id selects the banners
// that belong to that block.
nlohmann::json prefectrues(const MethodContext& c, int64_t cityId) {
    nlohmann::json blocks = nlohmann::json::array();
    for (const auto& row : c.db.rows("SELECT id, title, subTitle, color FROM prefectrues WHERE city_id = ? "
                                     "ORDER BY sort_order, id",
                                     {cityId})) {
        // A title that names a demo picture is sent as the picture's address.
        std::string title = row["title"].get<std::string>();
        if (title.ends_with(".png")) title = c.picture(title);
        blocks.push_back(
            {{"title", title},
             {"subTitle", row["subTitle"]},
             {"color", row["color"]},
             {"prefectrue", Catalog::banners(c, "prefectrue", cityId, row["id"].get<int64_t>())}});
    }
    return blocks;
}

// The city follows from the caller's community and is used for each city-dependent part, so the
// page is consistent. If the city is not found, its member is null and the rest is still sent.
Reply home(MethodContext& c) {
    int64_t cityId = Catalog::cityOfCommunity(c, c.communityId());
    auto city = Catalog::city(c, cityId);
    return Reply::success({{"banners", Catalog::banners(c, "home", cityId)},
                           {"homenavs", Catalog::banners(c, "homenav", cityId)},
                           {"vuzCategories", Catalog::banners(c, "vuzCategory", cityId)},
                           {"prefectrues", prefectrues(c, cityId)},
                           {"partner", Catalog::flashSaleShop(c, cityId)},
                           {"city", city ? *city : nlohmann::json(nullptr)},
                           {"systemTime", c.now}});
}

// Works like home with other banner kinds, and nests the home-service entry with its own
// recommendation and banners.
Reply peripheryHome(MethodContext& c) {
    int64_t cityId = Catalog::cityOfCommunity(c, c.communityId());
    auto city = Catalog::city(c, cityId);
    return Reply::success({{"banners", Catalog::banners(c, "periphery", cityId)},
                           {"homenavs", Catalog::banners(c, "peripheryNav", cityId)},
                           {"entrytohomes",
                            {{"title", "到家服务"},
                             {"recommend", Catalog::firstBanner(c, "tohomeRecommend", cityId)},
                             {"banners", Catalog::banners(c, "tohomeEntry", cityId)}}},
                           {"city", city ? *city : nlohmann::json(nullptr)},
                           {"systemTime", c.now}});
}

// Leaves out the square root, as the order of the squares is the same: differences of 3 and 4 give
// 25. The result is not a distance to show.
double squaredDistance(const nlohmann::json& shop, double longi, double lati) {
    double dx = shop["longi"].get<double>() - longi;
    double dy = shop["lati"].get<double>() - lati;
    return dx * dx + dy * dy;
}

// Collects the conditions and their values side by side, then takes one of two ways to a page: the
// database pages the overall order, or the shops are loaded, sorted by distance and cut here. Both
// ways end in the same step that adds sample items.
Reply partners(MethodContext& c) {
    std::string where;
    std::vector<nlohmann::json> values;
    int64_t groupId = c.request.integer("groupId");
    // A groupId below 2 adds no category condition. From 2 on, the id is bound twice, once for the
    // shop's own category and once for its parent.
    if (groupId >= 2) {
        // A shop category takes in the shops of its sub-categories.
        where =
            "(p.group_id = ? OR p.group_id IN (SELECT id FROM categories WHERE partner_id = 0 AND parent_id "
            "= "
            "?))";
        values.push_back(groupId);
        values.push_back(groupId);
    }
    std::string tohome = c.request.text("tohome");
    if (!tohome.empty()) {
        where += std::string(where.empty() ? "" : " AND ") + "p.tohome = ?";
        values.push_back(tohome);
    }
    // "sort" 1 is the overall order (pinned shops, then the best-selling); 2 is nearest first, which needs
    // the caller's location and falls back to the overall order without one.
    const bool located = c.request.has("longi") && c.request.has("lati") &&
                         c.request.body["longi"].is_number() && c.request.body["lati"].is_number();
    // The coordinates are read further down only when this is true, so their type has already been
    // checked there.
    const bool nearestFirst = c.request.integer("sort") == 2 && located;
    // The id comes last to settle ties, so that a shop does not change places between two pages.
    const char* order = "p.is_top DESC, p.sale DESC, p.id";
    std::vector<nlohmann::json> page;
    if (!nearestFirst) {
        // The database pages the overall order itself.
        page = Catalog::partnersOfCommunity(c, c.communityId(), where, values, order, pageSize, offsetOf(c));
    } else {
        // Loads the matching shops without a page limit, because the nearest ten are not known
        // until the whole list is sorted.
        auto shops = Catalog::partnersOfCommunity(c, c.communityId(), where, values, order, -1, 0);
        double longi = c.request.body["longi"].get<double>();
        double lati = c.request.body["lati"].get<double>();
        // A stable sort leaves equally distant shops in the overall order they were loaded in.
        std::stable_sort(shops.begin(), shops.end(), [&](const auto& a, const auto& b) {
            return squaredDistance(a, longi, lati) < squaredDistance(b, longi, lati);
        });
        // Limiting the offset to the number of shops keeps the iterators below within the vector.
        // Of 23 shops, offset 20 gives the range 20 to 23, and offset 30 gives 23 to 23, an empty
        // page.
        size_t offset =
            static_cast<size_t>(std::min<int64_t>(offsetOf(c), static_cast<int64_t>(shops.size())));
        size_t end = std::min(shops.size(), offset + pageSize);
        // The shops are moved out, so the vector must not be read after this.
        page.assign(std::make_move_iterator(shops.begin() + static_cast<long>(offset)),
                    std::make_move_iterator(shops.begin() + static_cast<long>(end)));
    }
    // Each shop of a list shows a few of its items.
    std::vector<int64_t> ids;
    for (const auto& shop : page) {
        ids.push_back(shop["id"].get<int64_t>());
    }
    // One call fetches the items for the whole page, up to 4 a shop, instead of one call for each
    // shop.
    auto teams = Catalog::teamsOfPartners(c, ids, 4);
    for (auto& shop : page) {
        shop["teams"] = std::move(teams[shop["id"].get<int64_t>()]);
    }
    return Reply::success(nlohmann::json(std::move(page)));
}

Reply partnerById(MethodContext& c) {
    auto shop = Catalog::partner(c, c.request.integer("partnerId"));
    return shop ? Reply::success(*shop) : unknownShop();
}

// Sends the shop, its categories and its goods in a single reply. The goods are not paged, unlike
// those of a column.
Reply marketShelf(MethodContext& c) {
    int64_t partnerId = c.request.integer("partnerId");
    auto shop = Catalog::partner(c, partnerId);
    if (!shop) {
        return unknownShop();
    }
    (*shop)["categories"] = Catalog::categories(c, partnerId, 0, true);
    (*shop)["teams"] = Catalog::teams(c, "t.partner_id = ?", {partnerId});
    return Reply::success(*shop);
}

Reply teamDetail(MethodContext& c) {
    auto team = Catalog::team(c, c.request.integer("teamId"), true);
    if (!team) {
        return Reply::failure(ReplyCode::notFound, "商品不存在");
    }
    return Reply::success({{"team", *team}});
}

Reply teamVuzBanner(MethodContext& c) {
    return Reply::success(Catalog::firstBanner(c, "teamVuz", Catalog::cityOfCommunity(c, c.communityId())));
}

// The shops' categories, each with its sub-categories; their ids are what the shop list takes as "groupId".
// (The flash-sale shop's goods tree has methods of its own.)
Reply categories(MethodContext& c) {
    // Partner 0 stands for the shops' own categories, the same rows that the category condition in
    // partners searches.
    return Reply::success(nlohmann::json(Catalog::categories(c, 0, 0, false)));
}

// The category is loaded for its sub-categories; the reply holds those and the food banners, not
// the category itself.
Reply foodCategories(MethodContext& c) {
    int64_t cityId = Catalog::cityOfCommunity(c, c.communityId());
    auto row = c.db.row("SELECT * FROM categories WHERE id = ?", {c.request.integer("categoryId")});
    if (!row) {
        return Reply::failure(ReplyCode::notFound, "分类不存在");
    }
    auto category = Catalog::category(c, *row, true);
    return Reply::success(
        {{"bannerfbis", Catalog::banners(c, "food", cityId)}, {"categories", category["sub"]}});
}

// Replies with two lists: the column's first items and its shops. The request's offset moves the
// shops alone; the items start at 0 on each page.
Reply column(MethodContext& c) {
    int64_t columnId = c.request.integer("columnId");
    auto entries = Catalog::teams(c, "t.column_id = ?", {columnId}, pageSize, 0);
    // The page's head shows the first entry's shop.
    for (auto& entry : entries) {
        // An item whose shop is not found stays in the list without a "partner" member.
        if (auto shop = Catalog::partner(c, entry["partner_id"].get<int64_t>())) entry["partner"] = *shop;
    }
    // The column's shops, ten a page in the order of their first item, each with its items of the column.
    nlohmann::json shops = nlohmann::json::array();
    // Grouping gives one row for each shop, placed by its lowest sort_order. A shop with items at
    // 3 and 7 comes before one with an item at 5.
    for (const auto& row : c.db.rows("SELECT partner_id FROM teams WHERE column_id = ? GROUP BY partner_id "
                                     "ORDER BY MIN(sort_order), MIN(id) LIMIT ? OFFSET ?",
                                     {columnId, pageSize, offsetOf(c)})) {
        const int64_t id = row["partner_id"].get<int64_t>();
        // A shop that is not found is left out after paging, so a page can hold fewer than ten
        // shops without being the last.
        if (auto shop = Catalog::partner(c, id)) {
            (*shop)["teams"] =
                Catalog::teams(c, "t.column_id = ? AND t.partner_id = ?", {columnId, id}, 100, 0);
            shops.push_back(std::move(*shop));
        }
    }
    return Reply::success({{"entries", entries}, {"partners", shops}});
}

// The city comes from the query string, not the body. atoll gives 0 for an empty or non-numeric
// text, and 0 falls back to the city of the caller's community: "12" gives 12, "abc" the
// community's city.
int64_t cityOfCall(const MethodContext& c) {
    const std::string ctid = c.request.queryValue("ctid");
    int64_t cityId = std::atoll(ctid.c_str());
    return cityId != 0 ? cityId : Catalog::cityOfCommunity(c, c.communityId());
}

Reply advertisement(MethodContext& c) {
    int64_t cityId = cityOfCall(c);
    nlohmann::json tabs = nlohmann::json::object();
    for (const auto& row : c.db.rows("SELECT position, tab, title, normal_pic, active_pic FROM tabs "
                                     "ORDER BY position")) {
        nlohmann::json tab = {{"tab", row["tab"]},
                              {"title", row["title"]},
                              {"normal_pic", c.picture(row["normal_pic"].get<std::string>())},
                              {"active_pic", c.picture(row["active_pic"].get<std::string>())}};
        // Tabs are sent as an object keyed by position, such as "tab_1", so two rows with the same
        // position would leave one tab.
        tabs["tab_" + std::to_string(row["position"].get<int64_t>())] = std::move(tab);
    }
    return Reply::success({{"ad", Catalog::firstBanner(c, "ad", cityId)},
                           {"fbiads", Catalog::firstBanner(c, "fbiad", cityId)},
                           {"hongbao", Catalog::firstBanner(c, "hongbaoOffer", cityId)},
                           {"tab", tabs}});
}

// Compares dotted version texts numerically ("1.10.0" > "1.9.2").
int compareVersions(const std::string& a, const std::string& b) {
    // The loop runs until both texts are used up. A part that one of them lacks is read as an
    // empty string and counts as 0, so "1.2" equals "1.2.0" and an empty version equals "0".
    std::istringstream left(a), right(b);
    while (left.good() || right.good()) {
        std::string x, y;
        std::getline(left, x, '.');
        std::getline(right, y, '.');
        long long nx = std::atoll(x.c_str()), ny = std::atoll(y.c_str());
        // The first differing part decides: for "1.10.0" and "1.9.2" the 1s are equal, then 10
        // against 9 gives 1 and the last parts are not read.
        if (nx != ny) {
            return nx < ny ? -1 : 1;
        }
    }
    return 0;
}

// The latest release is the row with the highest id, not the highest version, so releases have to
// be inserted in order. A caller that sends an empty version is offered any release above 0.
Reply checkUpdate(MethodContext& c) {
    const std::string version = c.request.text("version");
    auto latest = c.db.row(
        "SELECT version, title, message, forceupdate, url FROM app_versions "
        "ORDER BY id DESC LIMIT 1");
    // With no release stored, or a caller at the same or a higher version, the reply has the same
    // members with empty texts and both flags "N".
    bool newer = latest && compareVersions((*latest)["version"].get<std::string>(), version) > 0;
    if (!newer) {
        return Reply::success(
            {{"title", ""}, {"message", ""}, {"forceupdate", "N"}, {"optionalupdate", "N"}, {"url", ""}});
    }
    // Exactly one of the two flags is "Y" in an offer; a stored value other than "Y" makes the
    // update optional.
    bool force = (*latest)["forceupdate"] == "Y";
    return Reply::success({{"title", (*latest)["title"]},
                           {"message", (*latest)["message"]},
                           {"forceupdate", force ? "Y" : "N"},
                           {"optionalupdate", force ? "N" : "Y"},
                           {"url", (*latest)["url"]}});
}

}  // namespace

// These calls are open to callers who are not signed in, so the handlers must not rely on
// c.userId(); they use the community instead.
void ShopMethods::registerIn(MethodTable& table) {
    table.add("zop.c.home", Access::anyone, home);
    table.add("zop.c.getPeripheryHome", Access::anyone, peripheryHome);
    table.add("zop.p.getPartners", Access::anyone, partners);
    table.add("zop.p.getPartnerById", Access::anyone, partnerById);
    table.add("zop.m.toHomeMarketShelf", Access::anyone, marketShelf);
    table.add("zop.g.detail", Access::anyone, teamDetail);
    table.add("zop.g.getTeamVuzBanner", Access::anyone, teamVuzBanner);
    table.add("zop.c.getCategories", Access::anyone, categories);
    table.add("zop.c.fdcategories", Access::anyone, foodCategories);
    table.add("zop.c.getColumn", Access::anyone, column);
    table.add("zop.c.ad", Access::anyone, advertisement);
    table.add("zop.c.checkUpdate", Access::anyone, checkUpdate);
}

}  // namespace gw
