#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPTeam;

// A goods category (flash-sale tree, food pages, shop shelves). Equal categories share class, id and name,
// so they can serve as map keys.
class ZOPCategory : public ZOPBaseModel<ZOPCategory> {
  public:
    std::int64_t id = 0;
    std::int64_t parent_id = 0;
    std::string name;
    std::string icon;
    std::string slogan;
    std::int64_t display_type = 0;
    std::vector<std::shared_ptr<ZOPCategory>> sub;
    std::vector<std::shared_ptr<ZOPTeam>> teams;

    // Identity by exact class, id and name, so categories can serve as keys.
    std::uint64_t hash() const;
    bool isEqual(const ZOPCategory* other) const;

    QV_JSON_FIELDS(id, parent_id, name, icon, slogan, display_type, sub, teams)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPTeam.h"
