#include "gateway/lib/methods/WeChatMethods.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Tokens.h"
#include "gateway/lib/Users.h"
#include "gateway/lib/WeChatCodes.h"

#include <optional>
#include <string>

namespace gw {
namespace {

constexpr const char* kDefaultNickname = "微信用户";

std::optional<int64_t> userOfOpenId(Database& db, const std::string& openId) {
    auto row = db.row("SELECT id FROM users WHERE openid_app = ?", {openId});
    if (!row) {
        return std::nullopt;
    }
    return (*row)["id"].get<int64_t>();
}

// The code of WeChat's authorisation: a signed-in resident binds the WeChat account behind it; anyone else is
// signed in as the resident bound to that account. An account bound to nobody answers no user.
Reply bindByCode(MethodContext& c) {
    auto openId = WeChatCodes::redeem(c.db, c.request.text("wxCode"), c.options.wechatAppSecret, c.now);
    if (!openId) {
        return Reply::failure(ReplyCode::badParameter, "微信授权已失效，请重试");
    }
    auto bound = userOfOpenId(c.db, *openId);
    if (c.userId() != 0) {
        if (bound && *bound != c.userId()) {
            return Reply::failure(ReplyCode::badParameter, "该微信已绑定其他账号");
        }
        c.db.run(
            "UPDATE users SET openid_app = ?, nickname = CASE WHEN nickname = '' THEN ? ELSE nickname END "
            "WHERE id = ?",
            {*openId, std::string(kDefaultNickname), c.userId()});
        return Reply::success(Users::profile(c, c.userId(), c.request.queryValue("token")));
    }
    if (!bound) {
        return Reply::success();  // not bound: the application signs out and offers the binding
    }
    return Reply::success(Users::profile(c, *bound, Tokens::issue(c.db, *bound, c.now)));
}

}  // namespace

void WeChatMethods::registerIn(MethodTable& table) {
    table.add("zop.w.getIsBindByCode", Access::anyone, bindByCode);
}

}  // namespace gw
