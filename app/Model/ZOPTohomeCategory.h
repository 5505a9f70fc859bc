#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPPartner;
class ZOPTeam;

// A to-home column page.
class ZOPTohomeCategory : public ZOPBaseModel<ZOPTohomeCategory> {
  public:
    std::vector<std::shared_ptr<ZOPTeam>> entries;
    std::vector<std::shared_ptr<ZOPPartner>> partners;

    QV_JSON_FIELDS(entries, partners)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
