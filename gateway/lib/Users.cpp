#include "gateway/lib/Users.h"

#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodContext.h"

#include <algorithm>

namespace gw {

std::optional<int64_t> Users::idForMobile(Database& db, const std::string& mobile) {
    auto row = db.row("SELECT id FROM users WHERE mobile = ?", {mobile});
    if (!row) {
        return std::nullopt;
    }
    return (*row)["id"].get<int64_t>();
}

int64_t Users::create(Database& db, const std::string& mobile, const std::string& password, bool verified,
                      int64_t now) {
    db.run("INSERT INTO users (mobile, verified, create_time) VALUES (?, ?, ?)",
           {mobile, int64_t{verified ? 1 : 0}, now});
    int64_t id = db.lastInsertId();
    if (!password.empty()) {
        setPassword(db, id, password);
    }
    return id;
}

void Users::setPassword(Database& db, int64_t userId, const std::string& password) {
    std::string salt = Digest::randomHex(16);
    db.run("UPDATE users SET password_salt = ?, password_hash = ? WHERE id = ?",
           {salt, Digest::passwordHash(password, salt), userId});
}

bool Users::hasPassword(Database& db, int64_t userId) {
    return db.integer("SELECT password_hash <> '' FROM users WHERE id = ?", {userId}) != 0;
}

bool Users::passwordMatches(Database& db, int64_t userId, const std::string& password) {
    auto row = db.row("SELECT password_salt, password_hash FROM users WHERE id = ?", {userId});
    if (!row || password.empty()) {
        return false;
    }
    const auto& stored = (*row)["password_hash"].get_ref<const std::string&>();
    return !stored.empty() &&
           Digest::equalTexts(stored,
                              Digest::passwordHash(password, (*row)["password_salt"].get<std::string>()));
}

bool Users::isVerified(Database& db, int64_t userId) {
    return db.integer("SELECT verified FROM users WHERE id = ?", {userId}) != 0;
}

void Users::markVerified(Database& db, int64_t userId) {
    db.run("UPDATE users SET verified = 1 WHERE id = ?", {userId});
}

nlohmann::json Users::profile(const MethodContext& context, int64_t userId, const std::string& token,
                              bool createdBySmsLogin) {
    auto row = context.db.row(
        "SELECT id, avatar, gender, mobile, realname, community_id, has_pay, nickname, openid_app, "
        "password_hash = '' AS noPassword FROM users WHERE id = ?",
        {userId});
    if (!row) {
        return nullptr;
    }
    nlohmann::json user = *row;
    user["score"] = Coins::balanceText(context.db, userId);
    user["avatar"] = context.picture(user["avatar"].get<std::string>());
    // A name never given is left out, as the real service leaves it.
    if (user["realname"] == "") user.erase("realname");
    user["token"] = token;
    user["verifyCodeLogin"] = createdBySmsLogin ? 1 : 0;
    return user;
}

bool Users::isNew(Database& db, int64_t userId) {
    return db.integer("SELECT has_pay FROM users WHERE id = ?", {userId}, 0) == 0;
}

void Users::markPaid(Database& db, int64_t userId) {
    db.run("UPDATE users SET has_pay = 1 WHERE id = ?", {userId});
}

bool Users::isMobileNumber(const std::string& text) {
    return text.size() == 11 && text[0] == '1' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace gw
