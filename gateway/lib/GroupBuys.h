#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace gw {

class Database;
struct MethodContext;

// The neighbour groups' course: a group forms once as many members as its setting asks for have paid; until
// then its paid orders wait for it (the shop takes none on). A group whose time runs out before it forms is
// closed: its unpaid orders are cancelled and its paid ones refunded in full. A group whose opening order is
// closed unpaid (cancelled by its resident, or run out) is called off and closed with it: it is no longer
// listed, joined, or counted among the groups its resident has opened.
class GroupBuys {
  public:
    // SQL condition on a group row named "g": the group is not called off.
    static constexpr const char* standing =
        "NOT EXISTS (SELECT 1 FROM orders opening WHERE opening.groupbuy_id = g.id AND opening.user_id = "
        "g.organizer_id AND opening.state = 'cancel')";

    // The members who have paid and not had their money back.
    static int64_t paidMembers(Database& db, int64_t groupId);
    // How many members the group needs in all; 0 for an unknown group.
    static int64_t size(Database& db, int64_t groupId);
    static bool formed(Database& db, int64_t groupId);
    // Whether the group is over for whoever would join it: there is none of that id, its time has run out (it
    // runs up to and including its last second) or it was called off. Its detail and joining it both refuse
    // such a group.
    static bool ended(const MethodContext& c, int64_t groupId);
    // Closes every group whose time ran out before it formed.
    static void closeUnformed(const MethodContext& c);
    // What an unpaid order closed does to its group: the group it opened is called off and closed.
    static void orderCancelled(const MethodContext& c, int64_t orderId);
    // The groups a resident may still join (running, standing, not full), oldest first, each with "id",
    // "organizer_id", "organizer_mobile", "team_id", "persons" and "members" (those who have placed an
    // order).
    static nlohmann::json open(const MethodContext& c);

  private:
    // Cancels the group's unpaid orders and refunds its paid ones in full.
    static void close(const MethodContext& c, int64_t groupId);
};

}  // namespace gw
