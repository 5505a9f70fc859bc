/*
 * Serves the flash-sale shop's pages and the neighbour group buys. The page calls find the city
 * through cityOfCall where they need one, read category or topic rows and let Catalog fill in
 * goods and shop. For group buys, a group_settings row describes the offer, a group_buys row is
 * one opened group, and the orders pointing at that group are its members. groupPlaceOrder ties
 * these together: it either joins a group or opens one, then places the order through Orders.
 */
#include "gateway/lib/methods/FlashSaleMethods.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/GroupBuys.h"
#include "gateway/lib/GroupPrivacy.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/Places.h"

#include <charconv>
#include <cstdlib>

namespace gw {
namespace {

// Takes the city from the cityId parameter, then from ctid in the query string, then from the
// caller's community. from_chars leaves cityId at 0 when ctid is empty or does not start with a
// number, which leads on to the community; it also stops at the first non-digit, so "12x" counts
// as 12.
int64_t cityOfCall(const MethodContext& c) {
    int64_t cityId = c.request.integer("cityId");
    if (cityId == 0) {
        const std::string ctid = c.request.queryValue("ctid");
        std::from_chars(ctid.data(), ctid.data() + ctid.size(), cityId);
    }
    return cityId != 0 ? cityId : Catalog::cityOfCommunity(c, c.communityId());
}

// Each city names its flash-sale shop in cities.partner_id, so the same call can show a different
// shop in another city.
int64_t flashSaleShopId(const MethodContext& c) {
    return c.db.integer("SELECT partner_id FROM cities WHERE id = ?", {cityOfCall(c)});
}

Reply noCategory() {
    return Reply::failure(ReplyCode::notFound, "分类不存在");
}

// The flash-sale tree: every top category with its sub-categories, goods when asked.
Reply tree(MethodContext& c, bool withTeams) {
    int64_t shopId = flashSaleShopId(c);
    return Reply::success({{"system", 0},
                           {"categories", Catalog::categories(c, shopId, 0, withTeams)},
                           {"partner", Catalog::flashSaleShop(c, cityOfCall(c))}});
}

Reply topCategories(MethodContext& c) {
    return tree(c, false);
}
Reply listGoods(MethodContext& c) {
    return tree(c, true);
}

// Shapes a topic row like a banner. The members with fixed values have no column behind them and
// fill out the shape.
nlohmann::json topicBanner(const MethodContext& c, const nlohmann::json& row) {
    const std::string subPicture = row["sub_pic"].get<std::string>();
    return {{"id", row["id"]},
            {"url", row["url"]},
            {"pic", c.picture(row["pic"].get<std::string>())},
            {"sub_pic", subPicture.empty() ? std::string() : c.picture(subPicture)},
            {"title", row["title"]},
            {"sub_title", row["sub_title"]},
            {"display_type", row["display_type"]},
            {"version", 0},
            {"type", 0},
            {"city_id", 0},
            {"sort_order", row["sort_order"]},
            {"summary", ""},
            {"teams", nlohmann::json::array()}};
}

// Only a category at the top (parent_id 0) that belongs to a shop is answered; a sub-category's id
// gives the not-found reply here and is served by subCategoryPage.
Reply topCategoryPage(MethodContext& c) {
    auto row = c.db.row("SELECT * FROM categories WHERE id = ? AND parent_id = 0 AND partner_id <> 0",
                        {c.request.integer("categoryId")});
    if (!row) {
        return noCategory();
    }
    int64_t id = (*row)["id"].get<int64_t>();
    nlohmann::json topics = nlohmann::json::array();
    for (const auto& topic :
         c.db.rows("SELECT * FROM topics WHERE category_id = ? ORDER BY sort_order, id", {id})) {
        topics.push_back(topicBanner(c, topic));
    }
    // The parameter is a negative: 0 includes the goods, and another number leaves them out.
    bool withTeams = c.request.integer("noTeams") == 0;
    // The number of category levels: the top alone, with sub-categories, or with their children too.
    int64_t count = 1;
    // Looks at most two levels below this category. If category 5 has the children 8 and 9 and
    // neither has children, count is 2; once some category names 8 as its parent, count is 3.
    if (c.db.integer("SELECT COUNT(*) FROM categories WHERE parent_id = ?", {id}) > 0) {
        count = c.db.integer(
                    "SELECT COUNT(*) FROM categories WHERE parent_id IN "
                    "(SELECT id FROM categories WHERE parent_id = ?)",
                    {id}) > 0
                    ? 3
                    : 2;
    }
    return Reply::success(
        {{"count", count}, {"topics", topics}, {"category", Catalog::category(c, *row, withTeams)}});
}

// Unlike topCategoryPage this puts no condition on parent_id, and it always includes the goods.
// The shop comes from the category row, not from the caller's city.
Reply subCategoryPage(MethodContext& c) {
    auto row = c.db.row("SELECT * FROM categories WHERE id = ? AND partner_id <> 0",
                        {c.request.integer("categoryId")});
    if (!row) {
        return noCategory();
    }
    auto shop = Catalog::partner(c, (*row)["partner_id"].get<int64_t>());
    return Reply::success({{"category", Catalog::category(c, *row, true)},
                           {"partner", shop ? *shop : nlohmann::json(nullptr)}});
}

Reply topicPage(MethodContext& c) {
    auto topic = c.db.row("SELECT * FROM topics WHERE id = ?", {c.request.integer("topicId")});
    if (!topic) {
        return Reply::failure(ReplyCode::notFound, "专题不存在");
    }
    // The condition is an SQL fragment in which t stands for the goods table; its question marks
    // are filled in order from the list that follows.
    auto teams =
        Catalog::teams(c, "t.id IN (SELECT team_id FROM topic_teams WHERE topic_id = ?)", {(*topic)["id"]});
    return Reply::success({{"partner", Catalog::flashSaleShop(c, cityOfCall(c))},
                           {"teams", teams},
                           {"topic", topicBanner(c, *topic)}});
}

// A pre-sale item stays listed up to and including the second of its expire_time.
Reply presaleTeams(MethodContext& c) {
    return Reply::success(
        nlohmann::json(Catalog::teams(c, "t.presale <> 0 AND t.expire_time >= ?", {c.now})));
}

// The city_names column holds a JSON array as text. Text that does not parse, or parses to
// something else, gives an empty array, so cityList is an array in both group replies.
nlohmann::json cityNames(const nlohmann::json& row) {
    nlohmann::json names = nlohmann::json::parse(row["city_names"].get<std::string>(), nullptr, false);
    return names.is_array() ? names : nlohmann::json::array();
}

// Answers the settings row almost as stored: city_names is swapped for the parsed cityList, and
// person_quantity stays the text it is in the table. The begin and expire times are not tested
// here; groupPlaceOrder does that.
Reply groupSetting(MethodContext& c) {
    auto row = c.db.row("SELECT * FROM group_settings WHERE id = ?", {c.request.integer("setting_id")});
    if (!row) {
        return Reply::failure(ReplyCode::notFound, "团购活动不存在");
    }
    nlohmann::json setting = *row;
    setting["cityList"] = cityNames(*row);
    setting.erase("city_names");
    auto team = Catalog::team(c, (*row)["team_id"].get<int64_t>(), true);
    setting["teamInfo"] = team ? *team : nlohmann::json(nullptr);
    return Reply::success(setting);
}

Reply groupDetail(MethodContext& c) {
    // Runs before the group is read, so that whatever it changes already shows in the rows below.
    Orders::passTime(c);
    auto row = c.db.row(
        "SELECT g.*, s.person_quantity, s.team_id, s.city_names "
        "FROM group_buys g JOIN group_settings s ON s.id = g.setting_id WHERE g.id = ?",
        {c.request.integer("id")});
    if (!row || GroupBuys::ended(c, (*row)["id"].get<int64_t>())) {
        return Reply::failure(ReplyCode::notFound, "该团不存在或已结束");
    }
    nlohmann::json group = *row;
    // person_quantity is stored as text; this reply turns it into a number, while groupSetting
    // passes the text on.
    group["person_quantity"] = std::atoll(group["person_quantity"].get<std::string>().c_str());
    // The method is open to callers who are not signed in. Testing for user id 0 first keeps such
    // a caller from being taken for the organizer.
    group["is_organizer"] = c.userId() != 0 && c.userId() == group["organizer_id"].get<int64_t>() ? 1 : 0;
    group["cityList"] = cityNames(*row);
    auto team = Catalog::team(c, group["team_id"].get<int64_t>(), true);
    group["teamInfo"] = team ? *team : nlohmann::json(nullptr);
    auto address = c.db.row("SELECT * FROM expresses WHERE id = ?", {group["express_id"].get<int64_t>()});
    group["expressInfo"] =
        address ? Places::expressFromRow(c, std::move(*address), 0) : nlohmann::json(nullptr);
    // The full address is for the organizer alone; everyone else gets what
    // GroupPrivacy::leaderAddress makes of it. This must come after both is_organizer and
    // expressInfo are set.
    if (group["is_organizer"] == 0) {
        group["expressInfo"] = GroupPrivacy::leaderAddress(group["expressInfo"]);
    }
    // These columns were needed for the lookups above and are dropped only now; erasing team_id or
    // express_id earlier would break the reads that use them.
    for (const char* internal : {"city_names", "team_id", "express_id"}) {
        group.erase(internal);
    }
    return Reply::success(group);
}

// With a groupBuyId the resident joins that group; with 0 a new group is opened from
// groupBuySettingId. Every refusal comes before the first insert, so a refused call leaves no
// group without an order behind.
Reply groupPlaceOrder(MethodContext& c) {
    Orders::passTime(c);
    int64_t groupId = c.request.integer("groupBuyId");
    auto group = groupId != 0 ? c.db.row("SELECT * FROM group_buys WHERE id = ?", {groupId}) : std::nullopt;
    if (groupId != 0 && GroupBuys::ended(c, groupId)) {
        return Reply::failure(ReplyCode::notFound, "该团不存在或已结束");
    }
    // When joining, the setting comes from the group's own row and the one named in the request is
    // ignored, so price and size cannot be taken from a different offer.
    int64_t settingId =
        group ? (*group)["setting_id"].get<int64_t>() : c.request.integer("groupBuySettingId");
    auto setting = c.db.row("SELECT * FROM group_settings WHERE id = ?", {settingId});
    // Both ends of the period count as open: an order in the very second of begin_time or
    // expire_time is accepted.
    if (!setting || (*setting)["begin_time"].get<int64_t>() > c.now ||
        (*setting)["expire_time"].get<int64_t>() < c.now) {
        return Reply::failure(ReplyCode::notFound, "团购活动不存在或已结束");
    }
    if (group) {
        // Cancelled orders are not members, so they free their place and their owner may join
        // again. With person_quantity "3", two standing orders let a third in and three refuse the
        // next. The test for having joined comes first, so a member of a full group is told that
        // he has joined, not that it is full.
        int64_t members = c.db.integer(
            "SELECT COUNT(*) FROM orders WHERE groupbuy_id = ? AND state <> 'cancel'", {groupId});
        if (c.db.integer(
                "SELECT COUNT(*) FROM orders WHERE groupbuy_id = ? AND user_id = ? AND state <> 'cancel'",
                {groupId, c.userId()}) > 0) {
            return Reply::failure(ReplyCode::badParameter, "您已参加过该团");
        }
        if (members >= std::atoll((*setting)["person_quantity"].get<std::string>().c_str())) {
            return Reply::failure(ReplyCode::badParameter, "该团已满");
        }
    } else if (int64_t most = (*setting)["user_open_max"].get<int64_t>(); most > 0) {
        // A group called off is not one the resident has opened.
        int64_t opened = c.db.integer(
            "SELECT COUNT(*) FROM group_buys g WHERE g.setting_id = ? AND g.organizer_id = ? AND " +
                std::string(GroupBuys::standing),
            {settingId, c.userId()});
        if (opened >= most) {
            return Reply::failure(ReplyCode::badParameter, "您的开团次数已达上限");
        }
    }
    int64_t expressId = c.request.integer("express_id");
    std::optional<nlohmann::json> address;
    // The leader's address belongs to another resident, so it is read by id alone. That path needs
    // a group that collects, a request that asks for collection and the very address id stored
    // with the group; otherwise the id goes through Places::express for the caller.
    if (group && (*group)["is_collection"] != 0 && c.request.integer("is_collection") != 0 &&
        expressId == (*group)["express_id"]) {
        // Joining a group whose leader collects: the goods go to the leader's address.
        if (auto row = c.db.row("SELECT * FROM expresses WHERE id = ?", {expressId})) {
            address = Places::expressFromRow(c, std::move(*row), 0);
        }
    } else {
        address = Places::express(c, expressId, 0);
    }
    if (!address) {
        return Reply::failure(ReplyCode::badParameter, "请选择收货地址");
    }
    int64_t teamId = (*setting)["team_id"].get<int64_t>();
    // A group order is always for one unit of the setting's goods, so there is a single line to
    // refuse and the first error's text is enough.
    std::vector<CartText::Line> lines{{teamId, 1}};
    nlohmann::json refused = Orders::refusedLines(c, lines, Orders::Limits::group);
    if (!refused.empty()) {
        return Reply::failure(ReplyCode::badParameter, refused[0]["errMsg"].get<std::string>());
    }
    auto team = c.db.row(
        "SELECT t.partner_id, t.team_price, p.vuz FROM teams t JOIN partners p ON p.id = t.partner_id "
        "WHERE t.id = ?",
        {teamId});
    // The opener's group stays open for 24 hours, 86400 seconds from now, whatever the setting's
    // own end.
    if (!group) {
        c.db.run(
            "INSERT INTO group_buys (setting_id, organizer_id, create_time, expire_time, expect_time, "
            "expect_end_time, express_id, is_collection) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {settingId, c.userId(), c.now, c.now + 24 * 3600, c.request.integer("expect_time"),
             c.request.integer("expect_end_time"), expressId,
             int64_t{c.request.integer("is_collection") != 0 ? 1 : 0}});
        // groupId was 0 until here. The order below must carry the new row's id, since members are
        // counted by the orders' groupbuy_id.
        groupId = c.db.lastInsertId();
    }
    Orders::NewOrder placed;
    placed.shopId = (*team)["partner_id"].get<int64_t>();
    placed.lines = lines;
    // The price is the group price from the goods row, not a figure from the request. Neither a
    // delivery fee nor a coupon is set for a group order.
    placed.totalCents = CartText::cents((*team)["team_price"].get<std::string>()).value_or(0);
    placed.toHome = true;
    // The group buys are the flash-sale shop's: their orders carry its mark, and with it its actions.
    placed.flashSale = (*team)["vuz"] != 0;
    // value may be called only on a JSON object and throws otherwise, hence the test; an address
    // without poiInfo counts as 0.
    placed.isExpress = (*address)["poiInfo"].is_object() ? (*address)["poiInfo"].value("is_express", 0) : 0;
    placed.expressId = expressId;
    placed.expectTime = c.request.integer("expect_time");
    placed.expectEndTime = c.request.integer("expect_end_time");
    placed.service = c.request.text("service") == "wx" ? "wx" : "alipay";
    placed.groupBuyId = groupId;
    placed.settingId = settingId;
    int64_t orderId = Orders::place(c, placed);
    // The placed order is read back, so the reply shows the row as stored, with the payment data
    // for the chosen service added.
    nlohmann::json order =
        Orders::withPayment(c, Orders::toJson(c, *Orders::own(c, orderId)), placed.service);
    // After paying, the resident lands on the order's detail.
    order["url"] = "quilvane://order?id=" + std::to_string(orderId);
    return Reply::success(order);
}

Reply groupBanner(MethodContext& c) {
    return Reply::success(Catalog::firstBanner(c, "groupbuy", cityOfCall(c)));
}

}  // namespace

// Only placing an order needs a signed-in caller. A handler registered with Access::anyone must
// cope with user id 0, as groupDetail does.
void FlashSaleMethods::registerIn(MethodTable& table) {
    table.add("zop.c.getVuzTopCategories", Access::anyone, topCategories);
    table.add("zop.g.getTopCategoryTeam", Access::anyone, topCategoryPage);
    table.add("zop.g.getSecCategoryInfo", Access::anyone, subCategoryPage);
    table.add("zop.g.getTopicTeamList", Access::anyone, topicPage);
    table.add("zop.g.vuzListGoods", Access::anyone, listGoods);
    table.add("zop.g.getPresaleTeams", Access::anyone, presaleTeams);
    table.add("zop.g.getGroupBuySetting", Access::anyone, groupSetting);
    table.add("zop.g.getGroupBuyDetail", Access::anyone, groupDetail);
    table.add("zop.g.getGroupBuyBanner", Access::anyone, groupBanner);
    table.add("zop.g.placeOrder", Access::signedIn, groupPlaceOrder);
}

}  // namespace gw
