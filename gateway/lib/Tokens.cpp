#include "gateway/lib/Tokens.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/Reply.h"

#include <charconv>

namespace gw {

std::string Tokens::issue(Database& db, int64_t userId, int64_t now) {
    std::string token = Digest::randomHex(16);
    db.run("INSERT INTO tokens (token_hash, user_id, expires) VALUES (?, ?, ?)",
           {Digest::sha256Hex(token), userId, now + lifetime});
    return token;
}

int Tokens::check(Database& db, const std::string& userIdText, const std::string& token, int64_t now,
                  int64_t& userId) {
    int64_t claimed = 0;
    auto [end, error] = std::from_chars(userIdText.data(), userIdText.data() + userIdText.size(), claimed);
    if (error != std::errc() || end != userIdText.data() + userIdText.size() || claimed <= 0 ||
        token.empty()) {
        return ReplyCode::notSignedIn;
    }
    auto row = db.row(
        "SELECT t.user_id, t.expires, EXISTS (SELECT 1 FROM users u WHERE u.id = t.user_id) AS known "
        "FROM tokens t WHERE t.token_hash = ?",
        {Digest::sha256Hex(token)});
    if (!row) {
        return ReplyCode::notSignedIn;
    }
    int64_t owner = (*row)["user_id"].get<int64_t>();
    if (owner != claimed || (*row)["known"] == 0) {
        return ReplyCode::tokenMismatch;
    }
    if ((*row)["expires"].get<int64_t>() < now) {
        return ReplyCode::tokenExpired;
    }
    userId = owner;
    return ReplyCode::ok;
}

int64_t Tokens::holder(Database& db, const std::string& token, int64_t now) {
    if (token.empty()) {
        return 0;
    }
    return db.integer(
        "SELECT COALESCE((SELECT t.user_id FROM tokens t JOIN users u ON u.id = t.user_id WHERE "
        "t.token_hash = ? AND t.expires >= ?), 0)",
        {Digest::sha256Hex(token), now});
}

void Tokens::revokeAll(Database& db, int64_t userId) {
    db.run("DELETE FROM tokens WHERE user_id = ?", {userId});
}

}  // namespace gw
