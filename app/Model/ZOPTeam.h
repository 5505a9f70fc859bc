#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPPartner;
class ZOPTeamOperation;

// One sellable item ("team"). Prices read in the short money form; `teamState` tells at server time whether
// the item can go into the cart, must be bought directly, or cannot be bought.
class ZOPTeam : public ZOPBaseModel<ZOPTeam> {
  public:
    std::int64_t id = 0;
    std::int64_t partner_id = 0;
    std::int64_t group_id = 0;
    std::string title;
    std::string title2;
    std::string need_book;
    std::string summary;
    std::string rawTeam_price;
    std::string rawMarket_price;
    std::int64_t max_number = 0;
    std::int64_t now_number = 0;
    std::string image0;
    std::vector<std::string> imagesArr;
    std::vector<std::string> topImagesArr;
    std::int64_t tag = 0;
    std::string use_rule;
    std::int64_t begin_time = 0;
    std::int64_t expire_time = 0;
    std::int64_t end_time = 0;
    std::int64_t sort_order = 0;
    std::string tohome;
    std::int64_t pv = 0;
    std::int64_t presale = 0;
    std::int64_t taguser = 0;
    std::int64_t taggroup = 0;
    std::int64_t new_user_only = 0;
    std::string peisong_shijian;
    std::int64_t display_number = 0;
    std::string image6;
    std::int64_t vuz = 0;
    std::int64_t type = 0;
    std::string url;
    std::string code;
    std::string perunit;
    std::int64_t column_id = 0;
    std::string column_title;
    std::shared_ptr<ZOPPartner> partner;
    std::string team_tag_value;
    std::int64_t support_express = 0;
    std::shared_ptr<ZOPTeamOperation> operation;

    // Prices in the short money form.
    std::string team_price() const;
    std::string market_price() const;
    // Units left on sale: max_number - now_number, never below 0.
    std::int64_t last_number() const;
    // The saving, market_price - team_price, and as a two-decimal text.
    double score() const;
    std::string scoreStr() const;
    // 0 not yet on sale, 1 sale over, 2 sold out, 3 not deliverable to the point, 4 normal, 5 direct purchase
    // only; judged at the server time `now` for a point whose courier flag is `pointIsExpress`
    // (ZOPResidentState::teamState judges it now, for the current point).
    std::int64_t teamStateAt(std::int64_t now, std::int64_t pointIsExpress) const;

    // Members read through a getter of the JSON name are stored under raw names.
    template <class QvModel, class QvVisitor>
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) {
        visit("id", model.id);
        visit("partner_id", model.partner_id);
        visit("group_id", model.group_id);
        visit("title", model.title);
        visit("title2", model.title2);
        visit("need_book", model.need_book);
        visit("summary", model.summary);
        visit("team_price", model.rawTeam_price);
        visit("market_price", model.rawMarket_price);
        visit("max_number", model.max_number);
        visit("now_number", model.now_number);
        visit("image0", model.image0);
        visit("imagesArr", model.imagesArr);
        visit("topImagesArr", model.topImagesArr);
        visit("tag", model.tag);
        visit("use_rule", model.use_rule);
        visit("begin_time", model.begin_time);
        visit("expire_time", model.expire_time);
        visit("end_time", model.end_time);
        visit("sort_order", model.sort_order);
        visit("tohome", model.tohome);
        visit("pv", model.pv);
        visit("presale", model.presale);
        visit("taguser", model.taguser);
        visit("taggroup", model.taggroup);
        visit("new_user_only", model.new_user_only);
        visit("peisong_shijian", model.peisong_shijian);
        visit("display_number", model.display_number);
        visit("image6", model.image6);
        visit("vuz", model.vuz);
        visit("type", model.type);
        visit("url", model.url);
        visit("code", model.code);
        visit("perunit", model.perunit);
        visit("column_id", model.column_id);
        visit("column_title", model.column_title);
        visit("partner", model.partner);
        visit("team_tag_value", model.team_tag_value);
        visit("support_express", model.support_express);
        visit("operation", model.operation);
    }
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeamOperation.h"
