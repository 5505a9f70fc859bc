#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace gw {

class Database;
struct MethodContext;

// The neighbour groups' course: a group forms once as many members as its setting asks for have paid; until
// then its paid orders wait for it (the shop takes none on). A group whose time runs out before it forms is
// closed: its unpaid orders are cancelled and its paid ones refunded in full.
class GroupBuys {
  public:
    // The members who have paid and not had their money back.
    static int64_t paidMembers(Database& db, int64_t groupId);
    // How many members the group needs in all; 0 for an unknown group.
    static int64_t size(Database& db, int64_t groupId);
    static bool formed(Database& db, int64_t groupId);
    // Closes every group whose time ran out before it formed.
    static void closeUnformed(const MethodContext& c);
    // The groups a resident may still join (running, not full), oldest first, each with "id",
    // "organizer_id", "organizer_mobile", "team_id", "persons" and "members" (those who have placed an
    // order).
    static nlohmann::json open(const MethodContext& c);
};

}  // namespace gw
