/*
 * Answers calls about communities, points on the map, parcels, delivery addresses and cities. A
 * handler takes its arguments from the request in the MethodContext, runs SQL itself or through
 * Places, and returns a Reply, either with JSON or with a failure code and a text for the user.
 * Handlers keep nothing between calls; what lasts is in the database. Lookups that can fail come
 * first, so a refused call returns before it writes. Parcel and address statements carry the
 * caller's user id or follow a lookup that did. The handlers are private to this unit and are
 * reached through registerIn.
 */
#include "gateway/lib/methods/PlaceMethods.h"

#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Places.h"
#include "gateway/lib/Users.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// Serves both as the answer for a community that has no parts and as the part stored for a house
// address that names none, so the two uses have to stay equal.
constexpr const char* defaultPart = "zop_default_part_key";

// A negative offset becomes 0. communityList casts the result to size_t, where -1 would turn into
// a huge index and give an empty list.
int64_t offsetOf(const MethodContext& c) {
    return std::max<int64_t>(c.request.integer("offset"), 0);
}
// Keeps a page between 1 and 100 rows whatever is asked: 0 gives 1, 500 gives 100.
int64_t limitOf(const MethodContext& c, int64_t fallback = 10) {
    return std::clamp<int64_t>(c.request.integer("limit", fallback), 1, 100);
}

// Succeeds only when both coordinates are JSON numbers and finite; a number sent as text is
// refused. When a coordinate is absent or of another type, the two outputs are left untouched, so
// callers set them beforehand.
bool located(const MethodContext& c, double& lati, double& longi) {
    const auto& b = c.request.body;
    // The contains tests have to come first, because operator[] on a const JSON object must not be
    // given a missing key.
    if (!b.contains("lati") || !b.contains("longi") || !b["lati"].is_number() || !b["longi"].is_number()) {
        return false;
    }
    lati = b["lati"].get<double>();
    longi = b["longi"].get<double>();
    return std::isfinite(lati) && std::isfinite(longi);
}

// "%" and "_" of a searched name are matched literally.
std::string likePattern(const std::string& text) {
    // The surrounding "%" let the text match anywhere in the title. The backslash is escaped too,
    // since the query names it as the escape character: a_b becomes %a\_b%.
    std::string out = "%";
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\') {
            out += '\\';
        }
        out += ch;
    }
    return out + "%";
}

Reply community(MethodContext& c) {
    auto found = Places::community(c, c.request.integer("communityId"));
    if (!found) {
        return Reply::failure(ReplyCode::notFound, "小区不存在");
    }
    return Reply::success({{"community", *found}});
}

Reply notices(MethodContext& c) {
    nlohmann::json list = nlohmann::json::array();
    // The id settles the order of notices created at the same time, so that consecutive pages
    // neither repeat nor drop one.
    for (auto& row :
         c.db.rows("SELECT * FROM notices WHERE community_id = ? ORDER BY create_time DESC, id DESC "
                   "LIMIT ? OFFSET ?",
                   {c.request.integer("communityId"), limitOf(c), offsetOf(c)})) {
        list.push_back(Places::noticeFromRow(c, std::move(row)));
    }
    return Reply::success(list);
}

Reply communityParts(MethodContext& c) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& row : c.db.rows("SELECT name FROM community_parts WHERE community_id = ? ORDER BY id",
                                     {c.request.integer("communityId")})) {
        names.push_back(row["name"]);
    }
    // The reply is never an empty list. A community id that matches no rows gets the default part
    // as well.
    if (names.empty()) {
        names.push_back(defaultPart);
    }
    return Reply::success(names);
}

// Filters in SQL but pages in memory, because the order by distance is worked out here and the
// page has to be cut after it. DISTINCT is needed since the join yields one row for each partner
// of a community.
nlohmann::json communityList(MethodContext& c, int64_t cityId, int64_t partnerId, const std::string& name,
                             int64_t limit, int64_t offset) {
    std::string sql =
        "SELECT DISTINCT cm.* FROM communities cm LEFT JOIN partner_communities pc "
        "ON pc.community_id = cm.id WHERE cm.city_id = ?";
    // Values are appended in the same order as the placeholders they fill: city, then partner,
    // then name.
    std::vector<SqlValue> values{cityId};
    if (partnerId != 0) {
        // A condition on pc also drops the communities the join left without a partner. With
        // partnerId 0 it is not added and those stay in the list.
        sql += " AND pc.partner_id = ?";
        values.emplace_back(partnerId);
    }
    if (!name.empty()) {
        sql += " AND cm.title LIKE ? ESCAPE '\\'";
        values.emplace_back(likePattern(name));
    }
    auto rows = c.db.rows(sql + " ORDER BY cm.id", values);
    double lati = 0, longi = 0;
    // The position is read from the request itself, so both callers get nearest-first order when
    // it is sent, and id order otherwise.
    if (located(c, lati, longi)) {
        // The sort is stable, so communities at equal distance keep their id order and pages stay
        // consistent between calls.
        std::stable_sort(rows.begin(), rows.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
            auto d = [&](const nlohmann::json& r) {
                // The distance is in degrees and serves for comparison alone: differences of 0.03
                // and 0.04 give 0.05.
                return std::hypot(r["lati"].get<double>() - lati, r["longi"].get<double>() - longi);
            };
            return d(a) < d(b);
        });
    }
    nlohmann::json list = nlohmann::json::array();
    // An offset beyond the last row ends the loop at once and gives an empty list.
    for (size_t i = static_cast<size_t>(offset); i < rows.size() && list.size() < static_cast<size_t>(limit);
         ++i) {
        list.push_back(Places::communityFromRow(c, rows[i]));
    }
    return list;
}

// A cityId of 0 is treated like a missing one and means city 1.
Reply communities(MethodContext& c) {
    int64_t cityId = c.request.integer("cityId", 1);
    return Reply::success(communityList(c, cityId == 0 ? 1 : cityId, c.request.integer("partnerId"),
                                        c.request.text("name"), limitOf(c), offsetOf(c)));
}

// Gives the first 100 communities with no name filter, ignoring the request's limit and offset.
Reply commonCommunities(MethodContext& c) {
    int64_t cityId = c.request.integer("cityId", 1);
    return Reply::success(
        communityList(c, cityId == 0 ? 1 : cityId, c.request.integer("partnerId"), "", 100, 0));
}

// A point that is already known is returned as stored, and the other request members are then not
// looked at. Otherwise the reply is put together from what the caller sent plus the delivery
// check, and this method does not store it.
Reply communityByPoi(MethodContext& c) {
    const std::string poiId = c.request.text("poi");
    if (auto known = Places::poi(c, poiId)) {
        return Reply::success(*known);
    }
    nlohmann::json point = {{"id", 0}};
    for (const char* key : {"poi", "name", "type", "address", "tel", "pcode", "pname", "city_code",
                            "city_name", "adcode", "adname"}) {
        point[key] = c.request.text(key);
    }
    point["distance"] = c.request.integer("distance");
    // Both start at 0 because they go into the reply even when the request has no position.
    double lati = 0, longi = 0;
    bool hasPosition = located(c, lati, longi);
    point["lati"] = lati;
    point["longi"] = longi;
    // Without a position no community is looked up, so the point counts as unserved.
    auto served = hasPosition ? Places::servingCommunity(c, lati, longi) : std::nullopt;
    int64_t partnerId = c.request.integer("partnerId");
    // The test of served guards the dereference after it. Serving the point takes two things: a
    // community that covers it and a partner that delivers to that community.
    bool deliverable = served && Places::partnerServes(c, partnerId, *served);
    point["community_id"] = served ? *served : 0;
    point["support_delivery"] = deliverable ? 1 : 0;
    point["is_community"] = 0;
    // Depends on the community alone, unlike support_delivery. For a point in community 7 that the
    // partner does not serve, the reply has community_id 7, is_express 1 and support_delivery 0.
    point["is_express"] = served ? 1 : 0;
    point["create_time"] = c.now;
    auto community = served ? Places::community(c, *served) : std::nullopt;
    point["community"] = community ? *community : nlohmann::json(nullptr);
    return Reply::success(point);
}

// Counts parcels in any state but delivered, so one that is on its way to the door is still
// included.
Reply unreadParcels(MethodContext& c) {
    return Reply::success(c.db.integer(
        "SELECT COUNT(*) FROM parcels WHERE user_id = ? AND state <> 'delivered'", {c.userId()}));
}

Reply parcels(MethodContext& c) {
    std::string sql = "SELECT * FROM parcels WHERE user_id = ?";
    std::vector<SqlValue> values{c.userId()};
    const std::string tohome = c.request.text("tohome");
    if (!tohome.empty()) {
        sql += " AND tohome = ?";
        values.emplace_back(tohome);
    }
    // Limit and offset have to be added last, after the optional tohome value, to match their
    // placeholders at the end of the statement.
    values.emplace_back(limitOf(c));
    values.emplace_back(offsetOf(c));
    nlohmann::json list = nlohmann::json::array();
    for (auto& row : c.db.rows(sql + " ORDER BY create_time DESC, id DESC LIMIT ? OFFSET ?", values)) {
        list.push_back(Places::parcelFromRow(c, std::move(row)));
    }
    return Reply::success(list);
}

// Looks up the parcel by packageId and owner together, so another user's parcel gives the same
// empty result as one that does not exist. The parcel handlers call this first and may then update
// by id alone.
std::optional<nlohmann::json> ownParcel(MethodContext& c) {
    return c.db.row("SELECT * FROM parcels WHERE id = ? AND user_id = ?",
                    {c.request.integer("packageId"), c.userId()});
}

// What a delivery from the parcel station to the door costs, in hundredths of a coin: 2 coins, the fee that
// the application shows from its "package_score" parameter (set so by tools/run.sh).
constexpr int64_t parcelDeliveryFeeCents = 200;
constexpr const char* parcelDeliveryTitle = "预约包裹送货上门";

Reply noParcel() {
    return Reply::failure(ReplyCode::notFound, "包裹不存在");
}

// Accepts a parcel in any state but delivered, so one still waiting at the station can be signed
// for without a booking.
Reply signParcel(MethodContext& c) {
    auto parcel = ownParcel(c);
    if (!parcel) {
        return noParcel();
    }
    // Refusing a second signature keeps the first delivered_time.
    if ((*parcel)["state"] == "delivered") {
        return Reply::failure(ReplyCode::badParameter, "包裹已签收");
    }
    c.db.run("UPDATE parcels SET state = 'delivered', delivered_time = ? WHERE id = ?",
             {c.now, (*parcel)["id"].get<int64_t>()});
    return Reply::success();
}

// The coins are taken after the state, address and time checks, so a request refused by one of
// them costs nothing. The update then moves the parcel out of waiting, which makes a later booking
// of it stop at the state check before paying again.
Reply appointParcel(MethodContext& c) {
    auto parcel = ownParcel(c);
    if (!parcel) {
        return noParcel();
    }
    if ((*parcel)["state"] != "waiting") {
        return Reply::failure(ReplyCode::badParameter, "该包裹不能预约送货");
    }
    int64_t expressId = c.request.integer("expressId");
    if (!Places::express(c, expressId, 0)) {
        return Reply::failure(ReplyCode::notFound, "收货地址不存在");
    }
    int64_t expectTime = c.request.integer("expectTime");
    if (expectTime < c.now) {
        return Reply::failure(ReplyCode::badParameter, "请选择送货时间");
    }
    // The delivery is paid in coins, the fee the booking screen shows.
    if (!Coins::spend(c.db, c.userId(), parcelDeliveryFeeCents, parcelDeliveryTitle, c.now)) {
        return Reply::failure(ReplyCode::badParameter, "金币不足，无法预约上门");
    }
    c.db.run(
        "UPDATE parcels SET state = 'delivering', tohome = 'Y', expect_time = ?, express_id = ? WHERE id = ?",
        {expectTime, expressId, (*parcel)["id"].get<int64_t>()});
    // The row is read again so that the reply carries the new state, time and address instead of
    // the values loaded at the start.
    auto updated = c.db.row("SELECT * FROM parcels WHERE id = ?", {(*parcel)["id"].get<int64_t>()});
    return Reply::success(Places::parcelFromRow(c, std::move(*updated)));
}

// Walks through the caller's addresses and pages them here, not in SQL, because whether one is
// deliverable is known only after expressFromRow has worked it out for the partner.
nlohmann::json addressList(MethodContext& c, int64_t partnerId, int64_t preferredCommunity, int64_t limit,
                           int64_t offset, bool onlyDeliverable) {
    // The comparison yields 1 or 0, so sorting it in descending order puts addresses in the
    // preferred community first; within each group the newest id leads.
    auto rows = c.db.rows("SELECT * FROM expresses WHERE user_id = ? ORDER BY community_id = ? DESC, id DESC",
                          {c.userId(), preferredCommunity});
    nlohmann::json list = nlohmann::json::array();
    int64_t skipped = 0;
    for (auto& row : rows) {
        nlohmann::json address = Places::expressFromRow(c, std::move(row), partnerId);
        if (onlyDeliverable && address["deliverable"] == 0) {
            continue;
        }
        // Only addresses that passed the filter count towards the offset. With one undeliverable
        // address followed by A and B, offset 1 skips A and starts at B.
        if (skipped++ < offset) {
            continue;
        }
        if (static_cast<int64_t>(list.size()) >= limit) {
            break;
        }
        list.push_back(std::move(address));
    }
    return list;
}

Reply parcelAddresses(MethodContext& c) {
    auto parcel = ownParcel(c);
    if (!parcel) {
        return noParcel();
    }
    // This call pages by number and size instead of offset and limit. Pages count from 0, so page
    // 2 with size 10 starts at offset 20. Capping the page at 100000 keeps the product at
    // 10,000,000 or less, so it cannot overflow.
    int64_t pageSize = std::clamp<int64_t>(c.request.integer("pagesize", 10), 1, 100);
    int64_t page = std::max<int64_t>(c.request.integer("page"), 0);
    return Reply::success(addressList(c, 0, (*parcel)["community_id"].get<int64_t>(), pageSize,
                                      std::min<int64_t>(page, 100000) * pageSize, false));
}

// Addresses in the caller's current community come first; a nonzero "deliverable" leaves out those
// the partner cannot deliver to.
Reply addresses(MethodContext& c) {
    return Reply::success(addressList(c, c.request.integer("partnerId"), c.communityId(), limitOf(c),
                                      offsetOf(c), c.request.integer("deliverable") != 0));
}

// Checks and collects the members of an added or edited address; returns an empty optional and sets
// `refusal` when something is missing.
std::optional<std::vector<SqlValue>> addressValues(MethodContext& c, Reply& refusal) {
    const std::string name = c.request.text("name");
    const std::string mobile = c.request.text("mobile");
    const std::string text = c.request.text("express");
    int64_t communityId = c.request.integer("communityId");
    if (name.empty() || text.empty()) {
        refusal = Reply::failure(ReplyCode::badParameter, "请填写收货人和地址");
        return std::nullopt;
    }
    if (!Users::isMobileNumber(mobile)) {
        refusal = Reply::failure(ReplyCode::badParameter, "手机号码格式不正确");
        return std::nullopt;
    }
    if (!Places::community(c, communityId)) {
        refusal = Reply::failure(ReplyCode::notFound, "小区不存在");
        return std::nullopt;
    }
    // A room of 1 or more marks a house address. Below that, part, building, unit and room are
    // stored blank or 0 even if the request sent them.
    int64_t room = c.request.integer("room");
    bool house = room >= 1;
    // The order of these ten values is fixed by the column lists of the INSERT in addAddress and
    // the UPDATE in editAddress; all three have to change together.
    return std::vector<SqlValue>{communityId,
                                 name,
                                 mobile,
                                 text,
                                 house ? c.request.text("part", defaultPart) : std::string(),
                                 house ? c.request.text("building", "0") : std::string(),
                                 house ? c.request.integer("unit") : int64_t{0},
                                 house ? room : int64_t{0},
                                 c.request.integer("expressType"),
                                 c.request.text("poi")};
}

Reply addAddress(MethodContext& c) {
    Reply refusal;
    auto values = addressValues(c, refusal);
    if (!values) {
        return refusal;
    }
    // The owner and creation time follow the ten shared values and fill the last two of the twelve
    // placeholders.
    values->emplace_back(c.userId());
    values->emplace_back(c.now);
    c.db.run(
        "INSERT INTO expresses (community_id, name, mobile, express, part, building, unit, room, "
        "express_type, "
        "poi, user_id, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        *values);
    // The new id has to be read before another insert runs on this connection.
    return Reply::success(*Places::express(c, c.db.lastInsertId(), 0));
}

Reply noAddress() {
    return Reply::failure(ReplyCode::notFound, "收货地址不存在");
}

// The address is looked up before the new values are checked, so an unknown id is reported as not
// found even when the fields are wrong too.
Reply editAddress(MethodContext& c) {
    int64_t expressId = c.request.integer("expressId");
    if (!Places::express(c, expressId, 0)) {
        return noAddress();
    }
    Reply refusal;
    auto values = addressValues(c, refusal);
    if (!values) {
        return refusal;
    }
    // Here the id and then the owner are appended, for the two placeholders of the WHERE clause.
    values->emplace_back(expressId);
    values->emplace_back(c.userId());
    c.db.run(
        "UPDATE expresses SET community_id = ?, name = ?, mobile = ?, express = ?, part = ?, building = ?, "
        "unit = ?, room = ?, express_type = ?, poi = ? WHERE id = ? AND user_id = ?",
        *values);
    return Reply::success(*Places::express(c, expressId, c.request.integer("partnerId")));
}

Reply deleteAddress(MethodContext& c) {
    // No deleted row means that the id is unknown or belongs to another user; both get the same
    // reply.
    if (c.db.run("DELETE FROM expresses WHERE id = ? AND user_id = ?",
                 {c.request.integer("id"), c.userId()}) == 0) {
        return noAddress();
    }
    return Reply::success();
}

// Keeps the address the caller already chose if the partner delivers to it. Otherwise it takes the
// first deliverable one in the order of addressList, which favours the caller's community, and
// replies with null when there is none.
Reply defaultAddress(MethodContext& c) {
    int64_t partnerId = c.request.integer("partnerId");
    auto chosen = Places::express(c, c.request.integer("expressId"), partnerId);
    if (chosen && (*chosen)["deliverable"] == 1) {
        return Reply::success(*chosen);
    }
    auto list = addressList(c, partnerId, c.communityId(), 1, 0, true);
    return Reply::success(list.empty() ? nlohmann::json(nullptr) : list[0]);
}

// Lists closed cities too; cityByCode is the one that insists on is_open.
Reply cities(MethodContext& c) {
    return Reply::success(nlohmann::json(c.db.rows("SELECT * FROM cities ORDER BY id")));
}

Reply cityByCode(MethodContext& c) {
    auto city = c.db.row("SELECT * FROM cities WHERE code = ? AND is_open <> 0", {c.request.text("code")});
    if (!city) {
        return Reply::failure(ReplyCode::notFound, "该城市暂未开通");
    }
    return Reply::success(*city);
}

}  // namespace

// Handlers that use c.userId(), directly or through ownParcel and addressList, are registered as
// signedIn. A new handler that needs the user has to be as well.
void PlaceMethods::registerIn(MethodTable& table) {
    table.add("zop.l.community", Access::anyone, community);
    table.add("zop.c.notices", Access::anyone, notices);
    table.add("zop.c.getCommunityPart", Access::anyone, communityParts);
    table.add("zop.c.getCommunities", Access::anyone, communities);
    table.add("zop.c.getCommonCommunity", Access::anyone, commonCommunities);
    table.add("zop.c.getCommunityByPoi", Access::anyone, communityByPoi);
    table.add("zop.l.getUnreadCount", Access::signedIn, unreadParcels);
    table.add("zop.l.package", Access::signedIn, parcels);
    table.add("zop.l.signPackage", Access::signedIn, signParcel);
    table.add("zop.l.appointToHome", Access::signedIn, appointParcel);
    table.add("zop.l.getPackageExpress", Access::signedIn, parcelAddresses);
    table.add("zop.c.getExpresses", Access::signedIn, addresses);
    table.add("zop.c.addexpress", Access::signedIn, addAddress);
    table.add("zop.c.editExpress", Access::signedIn, editAddress);
    table.add("zop.c.deleteExpress", Access::signedIn, deleteAddress);
    table.add("zop.c.getDefaultExpress", Access::signedIn, defaultAddress);
    table.add("zop.c.getCities", Access::anyone, cities);
    table.add("zop.c.getCityByCode", Access::anyone, cityByCode);
}

}  // namespace gw
