#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPPartner;
class ZOPTeam;

// A banner, tile, navigation entry or topic: a picture with texts and the URL a tap opens.
class ZOPBanner : public ZOPBaseModel<ZOPBanner> {
  public:
    std::int64_t id = 0;
    std::string url;
    std::string pic;
    std::string rawSub_pic;
    std::string title;
    std::string sub_title;
    std::int64_t rawDisplay_type = 0;
    std::int64_t version = 0;
    std::int64_t type = 0;
    std::int64_t city_id = 0;
    std::int64_t sort_order = 0;
    std::string summary;
    std::vector<std::shared_ptr<ZOPTeam>> teams;
    std::shared_ptr<ZOPPartner> partner;

    // The layout variant; 2 when the server sent none (or 0).
    std::int64_t display_type() const;
    // The second picture, or `pic` when there is none.
    std::string sub_pic() const;

    // Members read through a getter of the JSON name are stored under raw names.
    QV_JSON_FIELDS(id, url, pic, QV_JSON_KEY(rawSub_pic, "sub_pic"), title, sub_title,
                   QV_JSON_KEY(rawDisplay_type, "display_type"), version, type, city_id, sort_order, summary,
                   teams, partner)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
