#pragma once

#include <cstdint>

namespace gw {

class Database;

// The community-life demo data beyond the basics: the demo resident's parcels in every state (waiting,
// booked to the door with and without a delivery address, signed for at the station and at the door), notices
// of every kind for 翠苑一区 (community, official, an unknown kind; with and without title, text and
// pictures; more than one page), a steward without a phone number for 嘉绿苑, and 三墩新苑 without community
// services.
class DemoCommunityLife {
  public:
    // Seeds them; the communities, the first steward, the resident and the resident's addresses exist
    // already.
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
