/*
 * Builds the order history from a table of short descriptions. seed creates the resident, the
 * neighbour, their addresses and the open group, then hands each table row to insertOrder, which
 * works out price, address and times from the shop and item rows and replays the states the order
 * passed through. Times count back from the given now, so the data looks fresh whenever it is
 * seeded. seedDelivered reuses insertOrder for the neighbour and depends on seed having created
 * that user and address.
 */
#include "gateway/lib/DemoOrders.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoGroups.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/OrderStates.h"
#include "gateway/lib/Users.h"

#include <string>
#include <vector>

namespace gw {
namespace {

constexpr int64_t minute = 60;
constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

// What sets a demo order apart beside its shop and its states.
enum Extra : unsigned {
    none = 0,
    courierArea = 1,    // delivered to the address inside the courier cover (is_express 1)
    served = 2,         // a to-home order already served at the door (delivering2_time)
    handedOver = 4,     // the courier has handed it over (hasdistribution)
    shopRefused = 8,    // the shop turned it down: refund_reason "partner"
    groupBuy = 16,      // the resident's order in the neighbour's group
    withFollowUp = 32,  // a follow-up order brings what was missing
};

// One row of the demo history. shop and team are ids that must exist in partners and teams, and
// path must not be empty, because its last entry becomes the order's state.
struct DemoOrder {
    int64_t shop, team, quantity;
    std::vector<const char*> path;  // the states it went through, the last one it is in
    int64_t age;                    // placed this long ago
    unsigned extras;
    const char* message;
};

// Rows are inserted from top to bottom and numbered from 1, and that number feeds code(), so a row
// put in the middle changes the consumption codes of those after it.
const DemoOrder history[] = {
    {2, 10, 2, {"unpay"}, 2 * minute, none, "少放冰"},
    {1, 1, 1, {"pay"}, 20 * minute, courierArea, ""},
    {2, 9, 1, {"pay"}, 30 * minute, none, ""},
    {3, 11, 2, {"pay"}, 2 * hour, none, ""},  // a consumption code waiting to be used at the shop
    {5, 14, 1, {"pay"}, 3 * hour, none, ""},
    {1, 4, 2, {"pay", "delivering"}, 4 * hour, none, ""},
    {2, 10, 2, {"pay", "delivering"}, 5 * hour, none, "门口放着就行"},
    {3, 12, 1, {"pay", "delivering"}, 6 * hour, served, "周六上午来"},
    {5, 15, 2, {"pay", "delivering"}, 8 * hour, none, ""},
    {1, 5, 1, {"pay", "delivering", "delivering2"}, 10 * hour, courierArea, ""},
    {1, 8, 2, {"pay", "delivering", "delivering2"}, 12 * hour, handedOver, ""},
    {2, 9, 1, {"pay", "delivering", "delivered"}, day, none, ""},
    {3, 11, 1, {"pay", "consume"}, 2 * day, none, ""},
    {2, 10, 1, {"cancel"}, 2 * day + hour, none, ""},
    {2, 9, 1, {"pay", "refundreq"}, 3 * day, none, ""},
    {2, 9, 3, {"pay", "delivering", "refundreq", "refunddeny"}, 4 * day, none, ""},
    {1, 6, 1, {"pay", "refunding"}, 5 * day, shopRefused, ""},
    {3, 11, 3, {"pay", "refundreq", "refunding", "refunded"}, 6 * day, none, ""},
    {1, 1, 2, {"pay", "delivering", "delivering2", "arbitrating"}, 7 * day, none, ""},
    {1, 4, 3, {"pay", "delivering", "replenishing"}, 8 * day, withFollowUp, ""},
    {1, 5, 2, {"pay", "delivering", "delivering2", "delivered", "userappraised"}, 9 * day, none, ""},
    {1, 1, 1, {"pay"}, hour, groupBuy, ""},
    {1, 5, 1, {"unpay"}, 5 * minute, none, ""},
    {1, 4, 1, {"pay", "refundreq"}, 3 * day + 2 * hour, none, ""},
    {2, 10, 1, {"pay", "delivering"}, 7 * hour, served, ""},
    {3, 11, 1, {"pay"}, 100 * day, none, ""},  // its consumption code ran out ten days ago
};

// Makes a ten-digit consumption code that depends only on n, so each seeding gives the same codes.
// Row 4 gets 2718281828 + 4 * 7919 = 2718313504.
std::string code(int64_t n) {
    std::string digits = std::to_string(2718281828LL + n * 7919);
    return digits.substr(0, 10);
}

// A house number as the 详细户号 screen composes it: part, building, unit and room.
struct HouseNumber {
    const char* part;
    const char* building;
    int64_t unit;
    int64_t room;
};

// Stores an address and returns its id. The mobile number is copied from the user's row by the
// SELECT, so the user must exist: without one no row is inserted and the returned id would not
// belong to this address.
int64_t address(Database& db, int64_t userId, int64_t communityId, const char* text, const HouseNumber& house,
                const char* poi, int64_t now) {
    db.run(
        "INSERT INTO expresses (user_id, community_id, name, mobile, express, part, building, unit, room, "
        "poi, "
        "create_time) SELECT ?, ?, '赵敏', mobile, ?, ?, ?, ?, ?, ?, ? FROM users WHERE id = ?",
        {userId, communityId, std::string(text), std::string(house.part), std::string(house.building),
         house.unit, house.room, std::string(poi), now - 20 * day, userId});
    return db.lastInsertId();
}

// Writes one order with its line, then refines the stored row step by step. The later updates read
// columns set by the earlier ones, so their order matters. n only serves to make the consumption
// code.
void insertOrder(Database& db, int64_t userId, const DemoOrder& o, int64_t n, int64_t toHomeAddress,
                 int64_t courierAddress, int64_t now) {
    auto shop = db.row("SELECT vuz, tohome, delivery_fee FROM partners WHERE id = ?", {o.shop});
    auto team = db.row("SELECT team_price, tohome FROM teams WHERE id = ?", {o.team});
    // An order from a flash-sale shop is delivered to the door whatever its item says; in other
    // shops the item's own tohome decides.
    const bool flashSale = (*shop)["vuz"] != 0;
    const bool toHome = flashSale || (*team)["tohome"] == "Y";
    // Prices are stored as text, so sums are made in whole cents: two items at 4.50 with a fee of
    // 3.00 give 2 * 450 + 300 = 1200. Text that cannot be read counts as 0, and orders used at the
    // shop carry no fee.
    const int64_t fee = toHome ? CartText::cents((*shop)["delivery_fee"].get<std::string>()).value_or(0) : 0;
    const int64_t unit = CartText::cents((*team)["team_price"].get<std::string>()).value_or(0);
    const int64_t created = now - o.age;
    const std::string state = o.path.back();
    const bool courier = (o.extras & courierArea) != 0;
    // The delivery columns stay 0 unless the order goes to the door. Only a paid order used at the
    // shop gets a code, valid for 90 days, which is why the row placed 100 days ago has run out.
    // The payment deadline is 15 minutes after placing, so the unpaid rows aged 2 and 5 minutes
    // still have 13 and 10 minutes left.
    db.run(
        "INSERT INTO orders (user_id, partner_id, order_md5, state, price, delivery_fee, tohome, vuz, "
        "is_express, "
        "express_id, expect_time, expect_end_time, order_message, coupon, expire_time, pay_deadline, "
        "create_time, hasdistribution, groupbuy_id, setting_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {userId,
         o.shop,
         Digest::randomHex(16),
         state,
         CartText::money(unit * o.quantity + fee),
         CartText::money(fee),
         std::string(toHome ? "Y" : "N"),
         int64_t{flashSale ? 1 : 0},
         int64_t{flashSale && courier ? 1 : 0},
         toHome ? (courier ? courierAddress : toHomeAddress) : int64_t{0},
         toHome ? created + 2 * hour : int64_t{0},
         toHome ? created + 3 * hour : int64_t{0},
         std::string(o.message),
         toHome || state == "unpay" || state == "cancel" ? std::string() : code(n),
         toHome ? created + 2 * hour : created + 90 * day,
         created + 15 * minute,
         created,
         int64_t{(o.extras & handedOver) != 0 ? 1 : 0},
         int64_t{(o.extras & groupBuy) != 0 ? DemoOrders::leaderGroupId : 0},
         int64_t{(o.extras & groupBuy) != 0 ? 1 : 0}});
    // Read before the next insert, which would replace it with the id of the order line.
    const int64_t id = db.lastInsertId();
    db.run("INSERT INTO order_lines (order_id, team_id, quantity, price) VALUES (?, ?, ?, ?)",
           {id, o.team, o.quantity, (*team)["team_price"].get<std::string>()});
    // A cancelled order holds no goods, so it leaves the sold count alone.
    if (state != "cancel") {
        // Its goods left the stock (an unpaid order gives them back when it runs out).
        db.run("UPDATE teams SET now_number = now_number + ? WHERE id = ?", {o.quantity, o.team});
    }
    // Each state of its way was entered a while after the one before.
    int64_t moment = created + 2 * minute;
    // The age is split into one part more than there are states, which keeps the last state before
    // now. For pay and delivering in an order 4 hours old the step is 80 minutes, so they fall 2
    // and 82 minutes after placing.
    for (const char* passed : o.path) {
        const std::string column = OrderStates::timeColumn(passed);
        // A state without a time column writes nothing, but its step of time still passes.
        if (!column.empty()) {
            db.run("UPDATE orders SET " + column + " = ? WHERE id = ?", {moment, id});
        }
        moment += (now - created) / static_cast<int64_t>(o.path.size() + 1);
    }
    // price includes the delivery fee, and the cast to INTEGER cuts off the cents, so 27.90
    // returns 27.
    if (state != "unpay" && state != "cancel") {
        // A coin per whole yuan paid.
        db.run("UPDATE orders SET scorereturn = CAST(CAST(price AS REAL) AS INTEGER) WHERE id = ?", {id});
    }
    // Needs the delivering time written by the loop above. The state itself stays as it was; only
    // the extra time tells that the service was done.
    if ((o.extras & served) != 0) {
        db.run("UPDATE orders SET delivering2_time = delivering_time + 3600 WHERE id = ?", {id});
    }
    // The whole price is refunded, delivery fee included. An empty reason means the shop did not
    // turn the order down.
    if (state == "refunding" || state == "refunded") {
        db.run("UPDATE orders SET refund_amount = price, refund_reason = ? WHERE id = ?",
               {std::string((o.extras & shopRefused) != 0 ? "partner" : ""), id});
    }
    if (state == "userappraised") {
        db.run(
            "UPDATE orders SET appraise_service = 5, appraise_product = 4, appraise_content = '新鲜' WHERE "
            "id = ?",
            {id});
    }
    // The follow-up copies buyer, shop, address and payment time from the finished original, so it
    // has to come after the loop. It costs nothing and points back through replenish_of.
    if ((o.extras & withFollowUp) != 0) {
        db.run(
            "INSERT INTO orders (user_id, partner_id, order_md5, state, price, tohome, vuz, express_id, "
            "create_time, pay_time, delivering_time, delivering2_time, expect_time, expect_end_time, "
            "expire_time, replenish_of) SELECT user_id, partner_id, ?, 'delivering2', '0.00', tohome, vuz, "
            "express_id, ?, pay_time, ?, ?, ?, ?, expire_time, id FROM orders WHERE id = ?",
            {Digest::randomHex(16), now - hour, now - hour, now - 30 * minute, now + hour, now + 2 * hour,
             id});
        // lastInsertId is now the follow-up's id, while id is still the original's. One unit is
        // brought, whatever the original quantity.
        db.run("INSERT INTO order_lines (order_id, team_id, quantity, price) VALUES (?, ?, 1, ?)",
               {db.lastInsertId(), o.team, (*team)["team_price"].get<std::string>()});
    }
}

}  // namespace

void DemoOrders::seed(Database& db, int64_t now) {
    const int64_t resident =
        Users::create(db, historyMobile, DemoData::residentPassword, true, now - 60 * day);
    db.run("UPDATE users SET realname = '赵敏', gender = 'F', community_id = 1, has_pay = 1 WHERE id = ?",
           {resident});
    // The two addresses lie in different communities: this one in community 1 for courier orders,
    // the next in community 2 for the other deliveries.
    const int64_t courier =
        address(db, resident, 1, "翠苑一区东苑6栋1单元101室", {"东", "6", 1, 101}, "B0FFDEMO1", now);
    const int64_t local =
        address(db, resident, 2, "嘉绿苑东苑6栋1单元101室", {"东", "6", 1, 101}, "B0FFDEMO2", now);

    // The neighbour leads a group of the first group buy and collects its members' goods at their door.
    const int64_t leader = Users::create(db, leaderMobile, DemoData::residentPassword, true, now - 90 * day);
    db.run("UPDATE users SET realname = '孙立', gender = 'M', community_id = 1 WHERE id = ?", {leader});
    const int64_t leaderAddress =
        address(db, leader, 1, "翠苑一区服务点西苑9栋3单元502室", {"西", "9", 3, 502}, "B0FFDEMO1A", now);
    // address() writes the history resident's name for everyone, so the neighbour's is put right
    // here.
    db.run("UPDATE expresses SET name = '孙立' WHERE id = ?", {leaderAddress});
    db.run(
        "INSERT INTO group_buys (id, setting_id, organizer_id, create_time, expire_time, expect_time, "
        "expect_end_time, express_id, is_collection) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1)",
        {leaderGroupId, leader, now - 2 * hour, now + day, now + day + 2 * hour, now + day + 3 * hour,
         leaderAddress});
    // The expected time and the creation time repeat those of the group row above; change them
    // together.
    DemoGroups::memberOrder(db, leaderGroupId, leader, leaderAddress, now + day + 2 * hour, now - 2 * hour);

    int64_t n = 0;
    for (const auto& order : history) {
        // The ordinary address comes before the courier one. Both are plain integers, so swapping
        // them would compile and send orders to the wrong door.
        insertOrder(db, resident, order, ++n, local, courier, now);
    }
}

void DemoOrders::seedDelivered(Database& db, int64_t now) {
    const auto leader = Users::idForMobile(db, leaderMobile);
    // Without the neighbour there is nobody to own the orders, so nothing is seeded.
    if (!leader) return;
    const int64_t door = db.integer("SELECT MIN(id) FROM expresses WHERE user_id = ?", {*leader});
    const DemoOrder delivered[] = {
        {1, 5, 1, {"pay", "delivering", "delivering2"}, 6 * hour, handedOver, ""},
        {1, 8, 1, {"pay", "delivering", "delivering2"}, 9 * hour, handedOver, ""},
    };
    // Numbering goes on from 101, clear of the 1 to 26 used by the history.
    int64_t n = 100;
    for (const auto& order : delivered) {
        insertOrder(db, *leader, order, ++n, door, door, now);
    }
}

}  // namespace gw
