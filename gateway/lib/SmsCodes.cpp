#include "gateway/lib/SmsCodes.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"

namespace gw {

std::string SmsCodes::issue(Database& db, const std::string& mobile, const std::string& smsType,
                            int64_t now) {
    std::string random = Digest::randomHex(4);
    std::string code = std::to_string(std::stoul(random, nullptr, 16) % 1000000);
    code.insert(0, 6 - code.size(), '0');
    db.run("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    db.run("INSERT INTO sms_codes (mobile, sms_type, code, expires) VALUES (?, ?, ?, ?)",
           {mobile, smsType, code, now + lifetime});
    return code;
}

bool SmsCodes::consume(Database& db, const std::string& mobile, const std::string& code, int64_t now) {
    auto row = db.row("SELECT code, expires, wrong_tries FROM sms_codes WHERE mobile = ?", {mobile});
    if (!row || (*row)["expires"].get<int64_t>() < now) {
        return false;
    }
    if (code.empty() || !Digest::equalTexts((*row)["code"].get<std::string>(), code)) {
        // Each wrong guess counts against the code; the last one allowed uses it up.
        if ((*row)["wrong_tries"].get<int64_t>() + 1 >= maxWrongTries) {
            db.run("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
        } else {
            db.run("UPDATE sms_codes SET wrong_tries = wrong_tries + 1 WHERE mobile = ?", {mobile});
        }
        return false;
    }
    db.run("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    return true;
}

std::optional<std::string> SmsCodes::latest(Database& db, const std::string& mobile) {
    auto row = db.row("SELECT code FROM sms_codes WHERE mobile = ?", {mobile});
    if (!row) {
        return std::nullopt;
    }
    return (*row)["code"].get<std::string>();
}

}  // namespace gw
