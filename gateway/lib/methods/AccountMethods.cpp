#include "gateway/lib/methods/AccountMethods.h"

#include "gateway/lib/Coins.h"
#include "gateway/lib/Coupons.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/SignInLimits.h"
#include "gateway/lib/SmsCodes.h"
#include "gateway/lib/Tokens.h"
#include "gateway/lib/Users.h"

#include <algorithm>
#include <optional>

namespace gw {
namespace {

Reply signedInAnswer(MethodContext& c, int64_t userId, bool createdBySmsLogin = false) {
    return Reply::success(Users::profile(c, userId, Tokens::issue(c.db, userId, c.now), createdBySmsLogin));
}

Reply badMobile() {
    return Reply::failure(ReplyCode::badParameter, "手机号码格式不正确");
}

// Uses up the number's live code when `code` is it; otherwise the refusal, the wrong guess counted against
// the number across all its codes.
std::optional<Reply> badCode(MethodContext& c, const std::string& mobile, const std::string& code) {
    if (auto locked = SignInLimits::codeLocked(c.db, mobile, c.now)) {
        return Reply::failure(ReplyCode::wrongVerifyCode, *locked);
    }
    if (!SmsCodes::consume(c.db, mobile, code, c.now)) {
        SignInLimits::wrongCode(c.db, mobile, c.now);
        return Reply::failure(ReplyCode::wrongVerifyCode, "验证码错误");
    }
    SignInLimits::succeeded(c.db, mobile);
    return std::nullopt;
}

// What is wrong with a mobile number and a new password, if anything.
std::optional<Reply> badMobileOrPassword(const std::string& mobile, const std::string& password) {
    if (!Users::isMobileNumber(mobile)) {
        return badMobile();
    }
    if (password.empty()) {
        return Reply::failure(ReplyCode::badParameter, "请输入密码");
    }
    return std::nullopt;
}

Reply sendSms(MethodContext& c) {
    const std::string mobile = c.request.text("mobile");
    const std::string type = c.request.text("smsType");
    if (!Users::isMobileNumber(mobile)) {
        return badMobile();
    }
    if (!Digest::equalTexts(c.request.text("smsSign"), Digest::md5Hex(mobile + c.options.smsSalt))) {
        return Reply::failure(ReplyCode::badSmsSign, "短信签名错误");
    }
    auto existing = Users::idForMobile(c.db, mobile);
    if (type == "reg" && existing && Users::isVerified(c.db, *existing)) {
        return Reply::failure(ReplyCode::mobileTaken, "该手机号已注册");
    }
    if (type == "rstpw" && !existing) {
        return Reply::failure(ReplyCode::mobileUnknown, "该手机号未注册");
    }
    if (auto refused = SignInLimits::takeSms(c.db, mobile, c.request.queryValue("hwId"), c.now)) {
        return Reply::failure(ReplyCode::badParameter, *refused);
    }
    SmsCodes::issue(c.db, mobile, type, c.now);
    return Reply::success();
}

// What a resident who has just registered is given: the new residents' coupons and the registration coins.
void welcome(const MethodContext& c, int64_t userId) {
    Coupons::giveNewResidentGift(c, userId);
    Coins::giveRegistrationGift(c.db, userId, c.now);
}

Reply registerUser(MethodContext& c) {
    const std::string mobile = c.request.text("mobile");
    const std::string password = c.request.text("password");
    if (auto bad = badMobileOrPassword(mobile, password)) {
        return *bad;
    }
    auto existing = Users::idForMobile(c.db, mobile);
    if (existing && Users::isVerified(c.db, *existing)) {
        return Reply::failure(ReplyCode::mobileTaken, "该手机号已注册");
    }
    if (auto refused = badCode(c, mobile, c.request.text("verifycode"))) {
        return *refused;
    }
    int64_t id = existing ? *existing : Users::create(c.db, mobile, password, true, c.now);
    if (existing) {  // an account waiting for its number to be verified
        Users::setPassword(c.db, id, password);
        Users::markVerified(c.db, id);
    }
    welcome(c, id);
    return signedInAnswer(c, id);
}

Reply login(MethodContext& c) {
    const std::string mobile = c.request.text("mobile");
    const std::string password = c.request.text("password");
    const std::string code = c.request.text("verifycode");
    if (!Users::isMobileNumber(mobile)) {
        return badMobile();
    }
    auto existing = Users::idForMobile(c.db, mobile);
    if (!code.empty()) {
        if (auto refused = badCode(c, mobile, code)) {
            return *refused;
        }
        if (!existing) {
            const int64_t id = Users::create(c.db, mobile, "", true, c.now);
            welcome(c, id);
            return signedInAnswer(c, id, true);
        }
        Users::markVerified(c.db, *existing);
        return signedInAnswer(c, *existing);
    }
    if (!existing) {
        return Reply::failure(ReplyCode::mobileUnknown, "该手机号未注册");
    }
    if (auto locked = SignInLimits::passwordLocked(c.db, mobile, c.now)) {
        return Reply::failure(ReplyCode::wrongPassword, *locked);
    }
    if (!Users::passwordMatches(c.db, *existing, password)) {
        SignInLimits::wrongPassword(c.db, mobile, c.now);
        return Reply::failure(ReplyCode::wrongPassword, "手机号或密码错误");
    }
    SignInLimits::succeeded(c.db, mobile);
    if (!Users::isVerified(c.db, *existing)) {
        return Reply::failure(ReplyCode::phoneNotVerified, "您的手机号尚未通过验证");
    }
    return signedInAnswer(c, *existing);
}

Reply tokenLogin(MethodContext& c) {
    // The coins follow the orders: a refund the shop has paid back since is taken back before the balance is
    // read.
    Orders::passTime(c);
    return Reply::success(Users::profile(c, c.userId(), c.request.queryValue("token")));
}

Reply updateProfile(MethodContext& c) {
    c.db.run("UPDATE users SET realname = ?, avatar = ?, gender = ?, community_id = ? WHERE id = ?",
             {c.request.text("realname"), c.request.text("avatar"), c.request.text("gender"),
              c.request.integer("communityId"), c.userId()});
    return Reply::success(Users::profile(c, c.userId(), c.request.queryValue("token")));
}

Reply resetPassword(MethodContext& c) {
    const std::string mobile = c.request.text("mobile");
    const std::string password = c.request.text("password");
    if (auto bad = badMobileOrPassword(mobile, password)) {
        return *bad;
    }
    auto existing = Users::idForMobile(c.db, mobile);
    if (!existing) {
        return Reply::failure(ReplyCode::mobileUnknown, "该手机号未注册");
    }
    if (auto refused = badCode(c, mobile, c.request.text("verifycode"))) {
        return *refused;
    }
    Users::setPassword(c.db, *existing, password);
    Users::markVerified(c.db, *existing);
    Tokens::revokeAll(c.db, *existing);  // a new password signs every device out
    return Reply::success();
}

Reply feedback(MethodContext& c) {
    const std::string content = c.request.text("content");
    if (content.empty()) {
        return Reply::failure(ReplyCode::badParameter, "请输入反馈内容");
    }
    c.db.run("INSERT INTO feedback (user_id, content, create_time) VALUES (?, ?, ?)",
             {c.userId(), content, c.now});
    return Reply::success();
}

Reply messages(MethodContext& c) {
    int64_t limit = std::clamp<int64_t>(c.request.integer("limit", 10), 1, 100);
    int64_t offset = std::max<int64_t>(c.request.integer("offset"), 0);
    auto rows = c.db.rows(
        "SELECT id, to_user_id, title, content, create_time, type, state, order_id, unread, url "
        "FROM messages WHERE to_user_id = ? ORDER BY create_time DESC, id DESC LIMIT ? OFFSET ?",
        {c.userId(), limit, offset});
    // The first page is the resident opening the message list, which clears the unread number: from then on
    // every message of theirs is read (this answer still shows which ones were new).
    if (offset == 0) {
        c.db.run("UPDATE messages SET unread = 0 WHERE to_user_id = ? AND unread <> 0", {c.userId()});
    }
    return Reply::success(nlohmann::json(rows));
}

Reply unreadMessages(MethodContext& c) {
    return Reply::success(
        c.db.integer("SELECT COUNT(*) FROM messages WHERE to_user_id = ? AND unread <> 0", {c.userId()}));
}

Reply orderCount(MethodContext& c) {
    // Codes still good to show at the shop (an expired one is not), and goods on their way to the door.
    auto row = c.db.row(
        "SELECT COALESCE(SUM(state = 'pay' AND tohome = 'N' AND vuz = 0 AND expire_time >= ?), 0) AS "
        "unconsumecount, COALESCE(SUM(state IN ('delivering', 'delivering2') AND (tohome = 'Y' OR vuz <> "
        "0)), "
        "0) AS unsigncount FROM orders WHERE user_id = ?",
        {c.now, c.userId()});
    nlohmann::json counts = *row;
    // What the resident's coupons that can still be used are worth.
    auto coupons = c.db.row(
        "SELECT COALESCE(SUM(CAST(cp.amount AS REAL)), 0.0) AS total FROM user_coupons uc JOIN coupons cp ON "
        "cp.id = uc.coupon_id WHERE uc.user_id = ? AND uc.status = 0 AND cp.expire > ?",
        {c.userId(), c.now});
    counts["totalAmount"] =
        coupons && (*coupons)["total"].is_number() ? (*coupons)["total"].get<double>() : 0.0;
    return Reply::success(counts);
}

}  // namespace

void AccountMethods::registerIn(MethodTable& table) {
    table.add("zop.c.sendSms", Access::anyone, sendSms);
    table.add("zop.u.reg", Access::anyone, registerUser);
    table.add("zop.u.login", Access::anyone, login);
    table.add("zop.u.tokenLogin", Access::signedIn, tokenLogin);
    table.add("zop.u.updateUinfo", Access::signedIn, updateProfile);
    table.add("zop.u.resetpwd", Access::anyone, resetPassword);
    table.add("zop.u.feedback", Access::anyone, feedback);
    table.add("zop.u.getMessagesByUserId", Access::signedIn, messages);
    table.add("zop.u.getUnreadMessage", Access::signedIn, unreadMessages);
    table.add("zop.u.getOrderCount", Access::signedIn, orderCount);
}

}  // namespace gw
