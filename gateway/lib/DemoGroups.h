#pragma once

#include <cstdint>

namespace gw {

class Database;

// The groups of the first group buy that residents other than the demo resident opened: the neighbour's
// collecting group (DemoOrders), one whose leader does not collect, one already full and one expired; and the
// paid orders of their members.
class DemoGroups {
  public:
    static constexpr const char* memberMobiles[] = {"13800000005", "13800000006"};
    static constexpr int64_t notCollectingGroupId = 3;
    static constexpr int64_t fullGroupId = 4;
    static constexpr int64_t expiredGroupId = 5;

    // A paid order of one unit of the group buy's item for a member of the group.
    static void memberOrder(Database& db, int64_t groupId, int64_t userId, int64_t addressId,
                            int64_t expectTime, int64_t createTime);
    // Seeds the groups 3 to 5; the neighbour leading group 2 and the other residents exist already.
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
