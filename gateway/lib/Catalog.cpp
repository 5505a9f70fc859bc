/*
 * Builds the JSON for shops, goods, categories, banners and cities out of database rows. The goods
 * and shop queries fetch a record and its joined extras as one wide row with prefixed columns,
 * which teamFromRow() and partnerFromRow() nest and then strip. The larger shapes reuse the
 * smaller: banners() calls team() and partner(), and category() calls teams(). Conditions and sort
 * orders are pasted into the SQL as text while values are bound by position, so the values must
 * follow the order of the question marks.
 */
#include "gateway/lib/Catalog.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/MethodContext.h"

namespace gw {
namespace {

// Whole numbers are tested first because is_number() holds for them too, and ids would otherwise
// be bound as doubles. Booleans, lists and objects are bound as null.
std::vector<SqlValue> sqlValues(const std::vector<nlohmann::json>& values) {
    std::vector<SqlValue> out;
    for (const auto& v : values) {
        if (v.is_number_integer()) {
            out.emplace_back(v.get<int64_t>());
        } else if (v.is_number()) {
            out.emplace_back(v.get<double>());
        } else if (v.is_string()) {
            out.emplace_back(v.get<std::string>());
        } else {
            out.emplace_back(nullptr);
        }
    }
    return out;
}

void pictureMember(const MethodContext& c, nlohmann::json& object, const char* key) {
    // The contains() test comes first because indexing an object that is not const would add the
    // missing key as null.
    if (object.contains(key) && object[key].is_string()) {
        object[key] = c.picture(object[key].get<std::string>());
    }
}

// The result is an array whatever the text holds: malformed text or another kind of value gives an
// empty one, and entries that are not strings are dropped.
nlohmann::json pictureList(const MethodContext& c, const std::string& jsonText) {
    nlohmann::json list = nlohmann::json::parse(jsonText, nullptr, false);
    nlohmann::json out = nlohmann::json::array();
    if (list.is_array()) {
        for (const auto& name : list) {
            if (name.is_string()) {
                out.push_back(c.picture(name.get<std::string>()));
            }
        }
    }
    return out;
}

// The columns of a goods row: the item, its column's title and its price-drop activity (the "op_" columns,
// empty when it is in none).
constexpr const char* teamColumns =
    "t.*, COALESCE(cl.title, '') AS column_title, op.team_id AS op_team_id, op.day_amount AS op_day_amount, "
    "op.total_amount AS op_total_amount, op.activity_url AS op_activity_url FROM teams t "
    "LEFT JOIN columns cl ON cl.id = t.column_id LEFT JOIN team_operations op ON op.team_id = t.id";

nlohmann::json teamFromRow(const MethodContext& c, nlohmann::json row) {
    for (const char* key : {"image0", "image6"}) {
        pictureMember(c, row, key);
    }
    // The column holds a list as JSON text; it has to be read before "images" is erased below.
    nlohmann::json images = pictureList(c, row["images"].get<std::string>());
    row["imagesArr"] = images;
    row["topImagesArr"] = images;
    // Only items in a price-drop activity carry its figures.
    if (!row["op_team_id"].is_null()) {
        row["operation"] = {{"day_amount", row["op_day_amount"]},
                            {"total_amount", row["op_total_amount"]},
                            {"activity_url", row["op_activity_url"]}};
    }
    // Runs last, since "operation" is filled from the op_ columns. The item's own "day_amount"
    // goes, while the activity's figure of the same name stays inside "operation".
    for (const char* internal : {"images", "day_amount", "category_id", "op_team_id", "op_day_amount",
                                 "op_total_amount", "op_activity_url"}) {
        row.erase(internal);
    }
    return row;
}

// The columns of a shop row and of its first coupon still valid (the "hb_" columns, empty without one),
// with whether the caller holds that coupon. Takes the caller's user id and the moment as its first two
// values.
constexpr const char* partnerSelect =
    "SELECT p.*, hb.id AS hb_id, hb.amount AS hb_amount, hb.type AS hb_type, hb.threshold AS hb_threshold, "
    "hb.title AS hb_title, hb.partner_id AS hb_partner_id, hb.available_time AS hb_available_time, "
    "hb.expire AS hb_expire, hb.origin AS hb_from, "
    "EXISTS (SELECT 1 FROM user_coupons uc WHERE uc.user_id = ? AND uc.coupon_id = hb.id) AS hb_obtained "
    "FROM partners p LEFT JOIN coupons hb ON hb.id = "
    "(SELECT id FROM coupons WHERE partner_id = p.id AND expire > ? ORDER BY id LIMIT 1) ";

nlohmann::json partnerFromRow(const MethodContext& c, nlohmann::json row) {
    for (const char* key : {"image", "avatar"}) {
        pictureMember(c, row, key);
    }
    if (!row["hb_id"].is_null()) {
        nlohmann::json coupon = nlohmann::json::object();
        for (const char* key : {"id", "amount", "type", "threshold", "title", "partner_id", "available_time",
                                "expire", "from"}) {
            // Each name must have an "hb_" column in partnerSelect; "from" is read from hb_from,
            // the alias given to the coupon's origin.
            coupon[key] = row[std::string("hb_") + key];
        }
        coupon["status"] = 0;
        coupon["can_use"] = 1;
        coupon["cartable"] = row["cartable"];
        // A caller whose user id is 0 is shown as not holding the coupon, whatever the query
        // found.
        coupon["obtained"] = c.userId() != 0 && row["hb_obtained"] == 1 ? 1 : 0;
        row["hongbao"] = std::move(coupon);
    }
    // The hb_ columns are in the row even without a coupon, as nulls, so this runs in both cases.
    // erase() hands back the next position; stepping on from the erased one would use an invalid
    // iterator. The nested "hongbao" does not match the prefix and stays.
    for (auto it = row.begin(); it != row.end();) {
        it = it.key().starts_with("hb_") ? row.erase(it) : std::next(it);
    }
    row.erase("city_id");
    return row;
}

}  // namespace

std::optional<nlohmann::json> Catalog::partner(const MethodContext& c, int64_t partnerId) {
    // The first two values belong to the question marks inside partnerSelect, which come before
    // the one in the WHERE clause.
    auto row = c.db.row(std::string(partnerSelect) + "WHERE p.id = ?", {c.userId(), c.now, partnerId});
    if (!row) {
        return std::nullopt;
    }
    return partnerFromRow(c, std::move(*row));
}

// The condition is added after AND without parentheses, so one containing OR must bring its own.
// The order is plain SQL text and cannot be left empty.
std::vector<nlohmann::json> Catalog::partnersOfCommunity(const MethodContext& c, int64_t communityId,
                                                         const std::string& where,
                                                         const std::vector<nlohmann::json>& whereValues,
                                                         const std::string& order, int64_t limit,
                                                         int64_t offset) {
    // Bound in the order of the question marks: user id, moment, community, the caller's values,
    // limit, offset. A condition with one question mark thus makes six values.
    std::vector<nlohmann::json> values{c.userId(), c.now, communityId};
    values.insert(values.end(), whereValues.begin(), whereValues.end());
    values.push_back(limit);
    values.push_back(offset);
    // The shops are walked in the order of their index, each looked up in the community; so none is sorted.
    auto rows = c.db.rows(std::string(partnerSelect) +
                              "WHERE EXISTS (SELECT 1 FROM partner_communities pc WHERE pc.partner_id = p.id "
                              "AND pc.community_id = ?) AND p.vuz = 0" +
                              (where.empty() ? std::string() : " AND " + where) + " ORDER BY " + order +
                              " LIMIT ? OFFSET ?",
                          sqlValues(values));
    std::vector<nlohmann::json> out;
    for (auto& row : rows) {
        out.push_back(partnerFromRow(c, std::move(row)));
    }
    return out;
}

// Goes through teams() so that a single item has the same shape as one in a list. When the shop is
// asked for but not found, "partner" is present and null; when it is not asked for, the member is
// missing.
std::optional<nlohmann::json> Catalog::team(const MethodContext& c, int64_t teamId, bool withPartner) {
    auto found = teams(c, "t.id = ?", {teamId});
    if (found.empty()) {
        return std::nullopt;
    }
    nlohmann::json result = std::move(found.front());
    if (withPartner) {
        auto shop = partner(c, result["partner_id"].get<int64_t>());
        result["partner"] = shop ? *shop : nlohmann::json(nullptr);
    }
    return result;
}

// The condition is the whole WHERE clause and may not be empty. Its columns need the aliases of
// teamColumns, such as "t." for the item. Limit and offset are added to a copy of the values
// because their question marks come last.
std::vector<nlohmann::json> Catalog::teams(const MethodContext& c, const std::string& where,
                                           const std::vector<nlohmann::json>& values, int64_t limit,
                                           int64_t offset) {
    std::vector<nlohmann::json> all = values;
    all.push_back(limit);
    all.push_back(offset);
    // The id settles ties in sort_order, so that pages read with successive offsets neither repeat
    // nor skip an item while the data stays the same.
    auto rows = c.db.rows(std::string("SELECT ") + teamColumns + " WHERE " + where +
                              " ORDER BY t.sort_order, t.id LIMIT ? OFFSET ?",
                          sqlValues(all));
    std::vector<nlohmann::json> out;
    for (auto& row : rows) {
        out.push_back(teamFromRow(c, std::move(row)));
    }
    return out;
}

// Queries shop by shop, because a single LIMIT over all shops could not cap each one. A shop
// without goods still gets an entry, an empty array, so callers can look up every id they passed.
std::map<int64_t, nlohmann::json> Catalog::teamsOfPartners(const MethodContext& c,
                                                           const std::vector<int64_t>& partnerIds,
                                                           int64_t perPartner) {
    std::map<int64_t, nlohmann::json> out;
    for (int64_t id : partnerIds) {
        // The shop's goods are read in display order from their index, only as many as are shown.
        out[id] = teams(c, "t.partner_id = ?", {id}, perPartner, 0);
    }
    return out;
}

namespace {

// A category row as the app reads it (icon as its address), with empty children and goods.
nlohmann::json categoryShape(const MethodContext& c, const nlohmann::json& row) {
    nlohmann::json shaped = row;
    pictureMember(c, shaped, "icon");
    shaped.erase("partner_id");
    shaped.erase("sort_order");
    shaped["sub"] = nlohmann::json::array();
    shaped["teams"] = nlohmann::json::array();
    return shaped;
}

std::vector<nlohmann::json> children(const MethodContext& c, int64_t id) {
    return c.db.rows("SELECT * FROM categories WHERE parent_id = ? ORDER BY sort_order, id", {id});
}

}  // namespace

// Builds the tree below one category row, two levels down. Take category 1 holding 2, which holds
// 3: goods filed under 3 are listed in the "teams" of 2, while 3's own list stays empty and 1
// lists only goods filed directly under it.
nlohmann::json Catalog::category(const MethodContext& c, const nlohmann::json& row, bool withTeams) {
    nlohmann::json result = categoryShape(c, row);
    int64_t id = row["id"].get<int64_t>();
    for (const auto& sub : children(c, id)) {
        // A sub-category carries its own children (the third level, without goods) and, when asked, its
        // goods together with theirs.
        nlohmann::json subCategory = categoryShape(c, sub);
        for (const auto& third : children(c, sub["id"].get<int64_t>())) {
            subCategory["sub"].push_back(categoryShape(c, third));
        }
        if (withTeams) {
            // The sub-category's id is bound twice, once for its own goods and once for those of
            // its children.
            subCategory["teams"] = teams(
                c, "(t.category_id = ? OR t.category_id IN (SELECT id FROM categories WHERE parent_id = ?))",
                {sub["id"], sub["id"]});
        }
        result["sub"].push_back(std::move(subCategory));
    }
    if (withTeams) {
        result["teams"] = teams(c, "t.category_id = ?", {id});
    }
    return result;
}

// The cost grows with the tree: a category with 4 sub-categories takes 1 + 4 queries for the
// children and, with goods, 4 + 1 more, so 10 in all.
std::vector<nlohmann::json> Catalog::categories(const MethodContext& c, int64_t partnerId, int64_t parentId,
                                                bool withTeams) {
    std::vector<nlohmann::json> out;
    for (const auto& row : c.db.rows("SELECT * FROM categories WHERE partner_id = ? AND parent_id = ? "
                                     "ORDER BY sort_order, id",
                                     {partnerId, parentId})) {
        out.push_back(category(c, row, withTeams));
    }
    return out;
}

std::vector<nlohmann::json> Catalog::banners(const MethodContext& c, const std::string& place, int64_t cityId,
                                             int64_t blockId) {
    std::vector<nlohmann::json> out;
    // Banners stored with city 0 are shown for every city. Each row is taken as a copy, since it
    // is reshaped below.
    for (auto row : c.db.rows("SELECT * FROM banners WHERE place = ? AND city_id IN (0, ?) AND block_id = ? "
                              "ORDER BY sort_order, id",
                              {place, cityId, blockId})) {
        pictureMember(c, row, "pic");
        pictureMember(c, row, "sub_pic");
        nlohmann::json ids = nlohmann::json::parse(row["team_ids"].get<std::string>(), nullptr, false);
        nlohmann::json goods = nlohmann::json::array();
        if (ids.is_array()) {
            for (const auto& id : ids) {
                if (id.is_number_integer()) {
                    // Looking the items up one at a time keeps the order of the stored list. Ids
                    // that no longer match an item are skipped, so "teams" may be shorter than the
                    // list.
                    if (auto t = team(c, id.get<int64_t>(), false)) {
                        goods.push_back(std::move(*t));
                    }
                }
            }
        }
        row["teams"] = std::move(goods);
        int64_t partnerId = row["partner_id"].get<int64_t>();
        // Unlike in team(), a banner without a shop, or whose shop is not found, gets no "partner"
        // member at all instead of a null one.
        if (partnerId != 0) {
            if (auto shop = partner(c, partnerId)) {
                row["partner"] = std::move(*shop);
            }
        }
        // Must follow the reads of "team_ids" and "partner_id" above; the shop and the goods have
        // taken their place by now.
        for (const char* internal : {"place", "block_id", "team_ids", "partner_id"}) {
            row.erase(internal);
        }
        out.push_back(std::move(row));
    }
    return out;
}

// The whole list is built, goods and shops included, before its first entry is taken; a place
// without banners gives null.
nlohmann::json Catalog::firstBanner(const MethodContext& c, const std::string& place, int64_t cityId) {
    auto all = banners(c, place, cityId);
    return all.empty() ? nlohmann::json(nullptr) : all.front();
}

std::optional<nlohmann::json> Catalog::city(const MethodContext& c, int64_t cityId) {
    return c.db.row("SELECT * FROM cities WHERE id = ?", {cityId});
}

// An unknown community, or one whose city is 0, falls back to the city with the lowest id.
int64_t Catalog::cityOfCommunity(const MethodContext& c, int64_t communityId) {
    int64_t cityId = c.db.integer("SELECT city_id FROM communities WHERE id = ?", {communityId}, 0);
    return cityId != 0 ? cityId : c.db.integer("SELECT MIN(id) FROM cities", {}, 0);
}

// The shop is named by the city's own row. An unknown city or a partner_id of 0 gives null without
// a shop query, and so does an id that matches no shop.
nlohmann::json Catalog::flashSaleShop(const MethodContext& c, int64_t cityId) {
    int64_t partnerId = c.db.integer("SELECT partner_id FROM cities WHERE id = ?", {cityId}, 0);
    auto shop = partnerId != 0 ? partner(c, partnerId) : std::nullopt;
    return shop ? *shop : nlohmann::json(nullptr);
}

}  // namespace gw
