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
    auto row = db.row("SELECT code, expires FROM sms_codes WHERE mobile = ?", {mobile});
    if (!row || code.empty() || (*row)["expires"].get<int64_t>() < now ||
        !Digest::equalTexts((*row)["code"].get<std::string>(), code)) {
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
