#include "gateway/lib/WeChatCodes.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace gw {
namespace {

constexpr size_t kNonceLength = 32;
constexpr size_t kMacLength = 64;
constexpr size_t kMaxOpenIdLength = 64;

bool allHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

bool isOpenId(const std::string& text) {
    return !text.empty() && text.size() <= kMaxOpenIdLength &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
           });
}

}  // namespace

std::optional<std::string> WeChatCodes::redeem(Database& db, const std::string& code,
                                               const std::string& appSecret, int64_t now) {
    if (appSecret.empty()) {
        return std::nullopt;
    }
    const size_t first = code.find('.');
    const size_t last = code.rfind('.');
    if (first != kNonceLength || last == first || code.size() - last - 1 != kMacLength) {
        return std::nullopt;
    }
    const std::string nonce = code.substr(0, first);
    const std::string openId = code.substr(first + 1, last - first - 1);
    const std::string mac = code.substr(last + 1);
    if (!allHex(nonce) || !allHex(mac) || !isOpenId(openId) ||
        !Digest::equalTexts(mac, Digest::hmacSha256Hex(appSecret, nonce + "." + openId))) {
        return std::nullopt;
    }
    if (db.integer("SELECT COUNT(*) FROM wechat_codes WHERE nonce = ?", {nonce}) != 0) {
        return std::nullopt;
    }
    db.run("INSERT INTO wechat_codes (nonce, used_time) VALUES (?, ?)", {nonce, now});
    return openId;
}

}  // namespace gw
