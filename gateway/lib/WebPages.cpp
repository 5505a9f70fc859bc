#include "gateway/lib/WebPages.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/GroupBuys.h"
#include "gateway/lib/GroupPrivacy.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Orders.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace gw {
namespace {

constexpr const char* kStyle =
    "body{margin:0;font-family:'Noto Sans CJK SC',sans-serif;background:#f7f7f0;color:#494d50;font-size:15px}"
    "h1{font-size:19px;margin:0 0 6px}.card{background:#fff;margin:10px;padding:14px;border-radius:6px}"
    ".meta{color:#818181;font-size:13px}.pic{width:100%;border-radius:4px;margin-top:10px}"
    ".row{display:flex;align-items:center;background:#fff;margin:10px;padding:10px;border-radius:6px}"
    ".row h1{font-size:16px;margin:0 0 4px}.row "
    "img{width:76px;height:76px;border-radius:4px;margin-right:10px;object-fit:cover}"
    ".row .info{flex:1}.price{color:#f03c32;font-size:17px}.old{color:#aaa;text-decoration:line-through;"
    "font-size:12px;margin-left:4px}button{border:0;border-radius:14px;padding:6px 12px;font-size:14px;"
    "background:#ffcd00;color:#494d50}button.remind{background:#fff;border:1px solid #ffc800}"
    ".banner{background:#ffc800;padding:18px 14px;font-size:22px;font-weight:bold}"
    ".bar{display:flex;justify-content:space-between;margin:10px}a{color:#e6a800}";

std::string valueOf(const std::map<std::string, std::string>& query, const std::string& key) {
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

int64_t integerOf(const std::map<std::string, std::string>& query, const std::string& key) {
    return std::strtoll(valueOf(query, key).c_str(), nullptr, 10);
}

std::string document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset='utf-8'>"
           "<meta name='viewport' content='width=device-width,initial-scale=1'><title>" +
           WebPages::escape(title) + "</title><style>" + kStyle + "</style></head><body>" + body +
           "</body></html>";
}

std::string dateText(int64_t moment) {
    std::time_t t = static_cast<std::time_t>(moment + 8 * 3600);  // Beijing time
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// JSON for a script element: "</" cannot end the element early.
std::string scriptJson(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    for (std::size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 2)) {
        text.replace(at, 2, "<\\/");
    }
    return text;
}

std::optional<std::string> notice(const std::map<std::string, std::string>& query, const MethodContext& c) {
    auto row = c.db.row("SELECT * FROM notices WHERE id = ?", {integerOf(query, "id")});
    if (!row) return std::nullopt;
    std::string body = "<div class='card'><h1>" + WebPages::escape((*row)["title"].get<std::string>()) +
                       "</h1><div class='meta'>" + dateText((*row)["create_time"].get<int64_t>()) +
                       "</div><p>" + WebPages::escape((*row)["txts"].get<std::string>()) + "</p>";
    const auto images = nlohmann::json::parse((*row)["images"].get<std::string>(), nullptr, false);
    if (images.is_array()) {
        for (const auto& image : images) {
            if (image.is_string()) {
                body +=
                    "<img class='pic' src='" + WebPages::escape(c.picture(image.get<std::string>())) + "'>";
            }
        }
    }
    return document("社区公告", body + "</div>");
}

std::optional<std::string> steward(const std::map<std::string, std::string>& query, const MethodContext& c) {
    const auto rows = c.db.rows("SELECT * FROM stewards WHERE community_id = ? ORDER BY id",
                                {integerOf(query, "community_id")});
    std::string body;
    for (const auto& row : rows) {
        const std::string mobile = row["mobile"].get<std::string>();
        // A steward without a photo shows the plain one, and one without a number offers no call.
        const std::string avatar = row["avatar"].get<std::string>();
        body += "<div class='row'><img src='" +
                WebPages::escape(c.picture(avatar.empty() ? "steward.png" : avatar)) +
                "'><div class='info'><h1>" + WebPages::escape(row["name"].get<std::string>()) +
                "</h1><div class='meta'>社区管家，为您代收快递、上门服务</div></div>" +
                (mobile.empty()
                     ? std::string()
                     : "<a href='tel:" + WebPages::escape(mobile) + "'><button>联系管家</button></a>") +
                "</div>";
    }
    if (rows.empty()) body = "<div class='card'>本社区暂无管家</div>";
    return document("我的管家", body);
}

// The groups still open, each with its item, its leader (as others see them), how many it needs and how many
// have joined; a group the viewer leads or has joined says so, every other row opens the order form that
// joins it.
std::optional<std::string> groupBuys(const MethodContext& c) {
    Orders::passTime(c);
    std::string body = "<div class='banner'>邻里团</div>";
    for (const auto& group : GroupBuys::open(c)) {
        const auto team = Catalog::team(c, group["team_id"].get<int64_t>(), false);
        if (!team) continue;
        const int64_t persons = group["persons"].get<int64_t>();
        const int64_t members = group["members"].get<int64_t>();
        const int64_t groupId = group["id"].get<int64_t>();
        const bool leads = c.userId() != 0 && group["organizer_id"].get<int64_t>() == c.userId();
        const bool joined =
            c.userId() != 0 &&
            c.db.integer(
                "SELECT COUNT(*) FROM orders WHERE groupbuy_id = ? AND user_id = ? AND state NOT IN "
                "('cancel', 'refunding', 'refunded')",
                {groupId, c.userId()}) > 0;
        const std::string leader =
            leads ? std::string("我开的团")
                  : "团长 " + GroupPrivacy::maskedMobile(group["organizer_mobile"].get<std::string>());
        const std::string row =
            "<div class='row'><img src='" + WebPages::escape((*team)["image0"].get<std::string>()) +
            "'><div class='info'><h1>" + WebPages::escape((*team)["title"].get<std::string>()) +
            "</h1><div class='meta'>" + WebPages::escape(leader) + " · " + std::to_string(persons) +
            "人成团</div><div class='meta'>已有" + std::to_string(members) + "人参团，还差" +
            std::to_string(persons - members) + "人</div></div>";
        if (leads || joined) {
            body += row + "<span class='meta'>" + (leads ? "等待邻居参团" : "已参团") + "</span></div>";
        } else {
            body += "<a style='text-decoration:none;color:inherit' href='quilvane://placeorder?id=" +
                    std::to_string(groupId) + "'>" + row + "<button>去参团</button></div></a>";
        }
    }
    body += "<div class='bar'><a href='rule.html'>拼团规则</a></div>";
    return document("邻里团", body);
}

// One group as a shared link shows it: its item, how many it needs, and the way to join it (the group's
// order form). A group called off is no longer shown.
std::optional<std::string> groupBuy(const std::map<std::string, std::string>& query, const MethodContext& c) {
    Orders::passTime(c);
    const auto row = c.db.row(
        "SELECT g.id AS id, s.team_id AS team_id, s.person_quantity AS persons FROM group_buys g "
        "JOIN group_settings s ON s.id = g.setting_id WHERE g.id = ? AND " +
            std::string(GroupBuys::standing),
        {integerOf(query, "id")});
    if (!row) return std::nullopt;
    const auto team = Catalog::team(c, (*row)["team_id"].get<int64_t>(), false);
    if (!team) return std::nullopt;
    return document(
        "邻里团",
        "<div class='banner'>邻里团</div><div class='card'><img class='pic' src='" +
            WebPages::escape((*team)["image0"].get<std::string>()) + "'><h1>" +
            WebPages::escape((*team)["title"].get<std::string>()) + "</h1><div class='meta'>" +
            WebPages::escape((*row)["persons"].get<std::string>()) +
            "人成团，邻居喊你一起拼</div></div><div class='bar'><a href='quilvane://placeorder?id=" +
            std::to_string((*row)["id"].get<int64_t>()) +
            "'><button>去参团</button></a><a href='rule.html'>拼团规则</a></div>");
}

// The shipment of one order as its steps so far, newest first; only times and state, nothing of the
// receiver, since the page is reached by the order's id alone.
std::optional<std::string> logistics(const std::map<std::string, std::string>& query,
                                     const MethodContext& c) {
    auto row = c.db.row("SELECT * FROM orders WHERE id = ?", {integerOf(query, "id")});
    if (!row) return std::nullopt;
    static const std::pair<const char*, const char*> steps[] = {
        {"create_time", "订单已提交"},
        {"pay_time", "订单已付款，等待商家接单"},
        {"delivering_time", "商家已接单，正在备货"},
        {"delivering2_time", "包裹已发出，配送员正在派送"},
        {"delivered_time", "包裹已签收，感谢您的购买"}};
    std::string list;
    for (const auto& [column, text] : steps) {
        const int64_t moment = (*row).value(column, int64_t{0});
        if (moment != 0) {
            list = "<div class='row'><div class='info'><h1>" + std::string(text) + "</h1><div class='meta'>" +
                   dateText(moment) + "</div></div></div>" + list;
        }
    }
    const std::string md5 = (*row)["order_md5"].get<std::string>();
    std::string number = md5.size() >= 24 ? md5.substr(8, 16) : md5;
    for (char& ch : number) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return document("物流详情", "<div class='card'><h1>物流详情</h1><div class='meta'>订单编号：" +
                                    WebPages::escape(number) + "</div></div>" + list);
}

std::string talk() {
    return document("合作洽谈",
                    "<div class='card'><h1>合作洽谈</h1><p>欢迎社区周边的商家、服务商和物业与我们合作，"
                    "为邻居们提供新鲜好货和上门服务。</p><p>商务合作：bd@quilvane.com</p>"
                    "<p>合作热线：<a href='tel:4008001234'>400-800-1234</a>（工作日 9:00-18:00）</p></div>");
}

std::string couponRules() {
    return document(
        "红包使用规则",
        "<div class='card'><h1>红包使用规则</h1><p>1. 特卖到家红包只能在VUZ特卖使用，邻家好店红包只能在"
        "社区周边的店铺使用，全场通用红包在所有店铺都能使用。</p><p>2. 指定店铺的红包只能在该店铺使用。"
        "</p><p>3. 订单满足红包的使用门槛才能使用，每笔订单限用一个红包。</p><p>4. 红包在有效期内使用，"
        "过期作废；已使用的红包不能再次使用，订单退款后红包不退还。</p></div>");
}

std::string rules() {
    return document("活动规则",
                    "<div class='card'><h1>活动规则</h1><p>1. 活动商品数量有限，售完即止。</p>"
                    "<p>2. 每位居民每日限购，以购物车提示为准。</p><p>3. 邻里团在规定时间内凑齐人数即成团，"
                    "未成团的订单全额退款。</p><p>4. 开抢前可设置提醒，开抢时日历会提醒您。</p></div>");
}

// The campaign's script: each button talks to the application through a link of its scheme.
constexpr const char* kCampaignScript = R"JS(
function go(link) { window.location.href = link; }
function q(value) { return encodeURIComponent(typeof value === 'string' ? value : JSON.stringify(value)); }
function addToCart(i, button) {
  var r = button.getBoundingClientRect();
  go('quilvane://addtocart?team=' + q(goods[i]) + '&partner=' + q(shop) +
     '&x=' + (r.left + r.width / 2) + '&y=' + (r.top + r.height / 2));
}
function remind(i) {
  var t = goods[i];
  go('quilvane://remind?type=campaign&method=set&timestamp=' + t.begin_time + '&title=' + q(t.title + ' 开抢了') +
     '&content=' + q('VUZ特卖') + '&action=' + q('quilvane://team?id=' + t.id) + '&callback=reminded');
}
window.reminded = function (saved) {
  document.getElementById('note').textContent = saved ? '已设置提醒' : '未能设置提醒';
  queryReminders();
};
window.remindStates = function (states) {
  goods.forEach(function (t, i) {
    var b = document.getElementById('remind' + i);
    if (b && states[String(t.begin_time)] === 1) b.textContent = '已提醒';
  });
};
function queryReminders() {
  var times = goods.filter(function (t) { return t.begin_time > now; }).map(function (t) { return t.begin_time; });
  if (times.length) go('quilvane://remind?type=campaign&method=query&timestamp=' + times.join(',') +
                       '&callback=remindStates');
}
function share() {
  go('quilvane://share?method=immediately&title=' + q('VUZ特卖 限时抢购') + '&content=' + q('邻居都在抢的好货') +
     '&image=' + q(goods.length ? goods[0].image0 : '') + '&url=' + q(location.href));
}
// After the load has finished: a link followed while the page still loads would end its load.
window.addEventListener('load', function () {
  setTimeout(share, 300);
  setTimeout(function () { go('quilvane://showcart'); }, 350);
  setTimeout(queryReminders, 400);
});
)JS";

std::optional<std::string> campaign(const MethodContext& c) {
    const auto shop = Catalog::partner(c, 1);
    if (!shop) return std::nullopt;
    const auto goods = Catalog::teams(c, "t.partner_id = ? AND t.expire_time > ?", {1, c.now}, 8);
    std::string rows;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto& t = goods[i];
        const bool upcoming = t["begin_time"].get<int64_t>() > c.now;
        const std::string index = std::to_string(i);
        rows += "<div class='row'><img src='" + WebPages::escape(t["image0"].get<std::string>()) +
                "'><div class='info'><div>" + WebPages::escape(t["title"].get<std::string>()) +
                "</div><span class='price'>¥" + WebPages::escape(t["team_price"].get<std::string>()) +
                "</span><span class='old'>¥" + WebPages::escape(t["market_price"].get<std::string>()) +
                "</span></div>" +
                (upcoming ? "<button class='remind' id='remind" + index + "' onclick='remind(" + index +
                                ")'>提醒我</button>"
                          : "<button onclick='addToCart(" + index + ", this)'>加入购物车</button>") +
                "</div>";
    }
    const std::string body =
        "<div class='banner'>VUZ特卖 · 限时抢购</div><div class='bar'><span id='note' class='meta'>"
        "每天10点上新</span><a href='rule.html'>活动规则</a></div>" +
        rows +
        "<div class='bar'><button onclick='share()'>分享给邻居</button>"
        "<button onclick=\"go('quilvane://showcart')\">显示购物车</button></div><script>var shop = " +
        scriptJson(*shop) + "; var goods = " + scriptJson(goods) + "; var now = " + std::to_string(c.now) +
        ";" + kCampaignScript + "</script>";
    return document("VUZ特卖", body);
}

}  // namespace

std::string WebPages::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string WebPages::tokenOfAgent(const std::string& agent) {
    constexpr std::string_view mark = "(token ";
    const auto at = agent.find(mark);
    if (at == std::string::npos) return "";
    const auto begin = at + mark.size();
    const auto end = agent.find(';', begin);
    return end == std::string::npos ? "" : agent.substr(begin, end - begin);
}

std::optional<std::string> WebPages::page(const std::string& name,
                                          const std::map<std::string, std::string>& query,
                                          const MethodContext& c) {
    if (name == "notice") return notice(query, c);
    if (name == "steward") return steward(query, c);
    if (name == "groupbuy") return groupBuys(c);
    if (name == "rule") return rules();
    if (name == "group") return groupBuy(query, c);
    if (name == "talk") return talk();
    if (name == "hongbaorule") return couponRules();
    if (name == "logistics") return logistics(query, c);
    if (name == "campaign") return campaign(c);
    return std::nullopt;
}

}  // namespace gw
