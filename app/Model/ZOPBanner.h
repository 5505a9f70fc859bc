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
    template <class QvModel, class QvVisitor>
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) {
        visit("id", model.id);
        visit("url", model.url);
        visit("pic", model.pic);
        visit("sub_pic", model.rawSub_pic);
        visit("title", model.title);
        visit("sub_title", model.sub_title);
        visit("display_type", model.rawDisplay_type);
        visit("version", model.version);
        visit("type", model.type);
        visit("city_id", model.city_id);
        visit("sort_order", model.sort_order);
        visit("summary", model.summary);
        visit("teams", model.teams);
        visit("partner", model.partner);
    }
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
