#include "gateway/lib/PaymentNotices.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/RequestParser.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace gw {
namespace {

constexpr size_t maxPairs = 64;

std::string base64Decode(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) {
        return "";
    }
    std::string out(3 * text.size() / 4, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (size < 0) {
        return "";
    }
    size_t length = static_cast<size_t>(size);
    length -= static_cast<size_t>(std::count(text.end() - 2, text.end(), '='));  // padding decoded as data
    out.resize(length);
    return out;
}

std::string value(const std::map<std::string, std::string>& pairs, const std::string& name) {
    auto found = pairs.find(name);
    return found != pairs.end() ? found->second : std::string();
}

// Pays the money of a notice back at once, for an order that no longer waits for it: closed unpaid, or paid
// by another payment. The resident hears of it in the messages, under the order.
void refund(const MethodContext& c, int64_t orderId) {
    const auto order = c.db.row("SELECT user_id, state, price FROM orders WHERE id = ?", {orderId});
    const std::string amount = "¥" + (*order)["price"].get<std::string>();
    const std::string text = (*order)["state"] == "cancel"
                                 ? "订单已关闭，您为它付的" + amount + "已原路退回。"
                                 : "订单已付过款，您重复付的" + amount + "已原路退回。";
    c.db.run(
        "INSERT INTO messages (to_user_id, title, content, create_time, type, order_id, unread) VALUES (?, "
        "?, "
        "?, ?, 'ordertype', ?, 1)",
        {(*order)["user_id"].get<int64_t>(), std::string(PaymentNotices::refundTitle), text, c.now, orderId});
}

// Takes a notice once: its id is remembered with what became of it, so a repeat finds it and does nothing.
// The order it pays is paid when it still waits for its payment, else the money goes back.
void apply(const MethodContext& c, const std::string& provider, const std::string& noticeId,
           int64_t orderId) {
    if (noticeId.empty() ||
        c.db.integer("SELECT COUNT(*) FROM payment_notices WHERE provider = ? AND notice_id = ?",
                     {provider, noticeId}) > 0) {
        return;
    }
    // An order whose time ran out is closed, whether or not anyone asked about it since: what becomes of a
    // late notice does not hang on which call came first.
    Orders::cancelExpired(c);
    const bool paid = Orders::confirmPayment(c, orderId);
    if (!paid) {
        refund(c, orderId);
    }
    c.db.run(
        "INSERT INTO payment_notices (provider, notice_id, order_id, create_time, outcome) VALUES (?, ?, ?, "
        "?, "
        "?)",
        {provider, noticeId, orderId, c.now, std::string(paid ? "paid" : "refunded")});
}

std::string walletNotice(const MethodContext& c, bool groupBuy, std::string_view body) {
    auto pairs = PaymentNotices::parseForm(body);
    if (!pairs || c.options.walletNoticePublicKeyPem.empty() ||
        !PaymentNotices::walletSignatureValid(*pairs, c.options.walletNoticePublicKeyPem)) {
        return "fail";
    }
    const std::string status = value(*pairs, "trade_status");
    if (status != "TRADE_SUCCESS" && status != "TRADE_FINISHED") {
        return "success";  // heard; nothing to do
    }
    auto order = c.db.row("SELECT id, price, groupbuy_id FROM orders WHERE order_md5 = ?",
                          {value(*pairs, "out_trade_no")});
    auto paid = CartText::cents(value(*pairs, "total_fee"));
    if (!order || !paid || *paid != CartText::cents((*order)["price"].get<std::string>()).value_or(-1) ||
        ((*order)["groupbuy_id"] != 0) != groupBuy) {
        return "fail";
    }
    apply(c, "wallet", value(*pairs, "notify_id"), (*order)["id"].get<int64_t>());
    return "success";
}

std::string wechatAnswer(bool ok, const std::string& message) {
    return "<xml><return_code><![CDATA[" + std::string(ok ? "SUCCESS" : "FAIL") +
           "]]></return_code><return_msg><![CDATA[" + message + "]]></return_msg></xml>";
}

std::string wechatNotice(const MethodContext& c, std::string_view body) {
    auto pairs = PaymentNotices::parseXml(body);
    if (!pairs || c.options.wechatMerchantKey.empty() ||
        !Digest::equalTexts(value(*pairs, "sign"),
                            PaymentNotices::wechatSign(*pairs, c.options.wechatMerchantKey))) {
        return wechatAnswer(false, "签名错误");
    }
    if (value(*pairs, "return_code") != "SUCCESS" || value(*pairs, "result_code") != "SUCCESS") {
        return wechatAnswer(true, "OK");
    }
    auto prepay = c.db.row(
        "SELECT p.order_id, p.amount_cents, o.price FROM prepays p JOIN orders o ON o.id = p.order_id "
        "WHERE p.prepay_id = ?",
        {value(*pairs, "prepay_id")});
    if (!prepay) {
        return wechatAnswer(false, "订单不存在");
    }
    // WeChat names the amount paid in fen; only the order's whole amount pays it.
    const std::string fee = value(*pairs, "total_fee");
    const int64_t orderCents = CartText::cents((*prepay)["price"].get<std::string>()).value_or(-1);
    if (fee.empty() || fee.size() > 12 ||
        !std::all_of(fee.begin(), fee.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) ||
        std::stoll(fee) != orderCents || orderCents != (*prepay)["amount_cents"].get<int64_t>()) {
        return wechatAnswer(false, "金额不符");
    }
    apply(c, "wechat", value(*pairs, "transaction_id"), (*prepay)["order_id"].get<int64_t>());
    return wechatAnswer(true, "OK");
}

}  // namespace

std::string PaymentNotices::wechatOrderQuery(const MethodContext& c, const std::string& prepayId) {
    auto prepay = c.db.row(
        "SELECT p.amount_cents, o.order_md5 FROM prepays p JOIN orders o ON o.id = p.order_id WHERE "
        "p.prepay_id = ?",
        {prepayId});
    if (!prepay) {
        return wechatAnswer(false, "订单不存在");
    }
    return "<xml><return_code><![CDATA[SUCCESS]]></return_code><prepay_id><![CDATA[" + prepayId +
           "]]></prepay_id><out_trade_no><![CDATA[" + (*prepay)["order_md5"].get<std::string>() +
           "]]></out_trade_no><total_fee>" + std::to_string((*prepay)["amount_cents"].get<int64_t>()) +
           "</total_fee></xml>";
}

std::string PaymentNotices::receive(const MethodContext& c, const std::string& path, std::string_view body) {
    if (path == "ali" || path == "aliGB") {
        return walletNotice(c, path == "aliGB", body);
    }
    if (path == "wx") {
        return wechatNotice(c, body);
    }
    return "fail";
}

std::optional<std::map<std::string, std::string>> PaymentNotices::parseForm(std::string_view body) {
    std::map<std::string, std::string> pairs;
    size_t at = 0;
    while (at <= body.size() && !body.empty()) {
        size_t end = body.find('&', at);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        std::string_view pair = body.substr(at, end - at);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0 || pairs.size() >= maxPairs) {
            return std::nullopt;
        }
        auto decode = [](std::string_view text) -> std::optional<std::string> {
            std::string spaced(text);
            std::replace(spaced.begin(), spaced.end(), '+', ' ');
            std::string out;
            if (!RequestParser::percentDecode(spaced, out) || !RequestParser::isUtf8(out)) {
                return std::nullopt;
            }
            return out;
        };
        auto name = decode(pair.substr(0, equals));
        auto text = decode(pair.substr(equals + 1));
        if (!name || !text) {
            return std::nullopt;
        }
        pairs[*name] = *text;
        at = end + 1;
    }
    if (pairs.empty()) {
        return std::nullopt;
    }
    return pairs;
}

std::optional<std::map<std::string, std::string>> PaymentNotices::parseXml(std::string_view body) {
    auto trim = [](std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    };
    body = trim(body);
    constexpr std::string_view open = "<xml>", close = "</xml>";
    if (body.size() < open.size() + close.size() || body.substr(0, open.size()) != open ||
        body.substr(body.size() - close.size()) != close) {
        return std::nullopt;
    }
    std::string_view inner = body.substr(open.size(), body.size() - open.size() - close.size());
    std::map<std::string, std::string> pairs;
    while (!(inner = trim(inner)).empty()) {
        if (inner.front() != '<' || pairs.size() >= maxPairs) {
            return std::nullopt;
        }
        const size_t nameEnd = inner.find('>');
        if (nameEnd == std::string_view::npos || nameEnd < 2) {
            return std::nullopt;
        }
        const std::string name(inner.substr(1, nameEnd - 1));
        if (!std::all_of(name.begin(), name.end(),
                         [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; })) {
            return std::nullopt;
        }
        const std::string closing = "</" + name + ">";
        const size_t valueEnd = inner.find(closing, nameEnd + 1);
        if (valueEnd == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view text = inner.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        constexpr std::string_view cdataOpen = "<![CDATA[", cdataClose = "]]>";
        if (text.substr(0, cdataOpen.size()) == cdataOpen &&
            text.size() >= cdataOpen.size() + cdataClose.size() &&
            text.substr(text.size() - cdataClose.size()) == cdataClose) {
            text = text.substr(cdataOpen.size(), text.size() - cdataOpen.size() - cdataClose.size());
        } else if (text.find('<') != std::string_view::npos) {
            return std::nullopt;
        }
        if (!RequestParser::isUtf8(text)) {
            return std::nullopt;
        }
        pairs[name] = std::string(text);
        inner = inner.substr(valueEnd + closing.size());
    }
    if (pairs.empty()) {
        return std::nullopt;
    }
    return pairs;
}

std::string PaymentNotices::signedContent(const std::map<std::string, std::string>& pairs) {
    std::string content;
    for (const auto& [name, text] : pairs) {  // std::map keeps names in order
        if (name == "sign" || name == "sign_type" || text.empty()) {
            continue;
        }
        content += (content.empty() ? "" : "&") + name + "=" + text;
    }
    return content;
}

std::string PaymentNotices::wechatSign(const std::map<std::string, std::string>& pairs,
                                       const std::string& key) {
    std::string sign = Digest::md5Hex(signedContent(pairs) + "&key=" + key);
    std::transform(sign.begin(), sign.end(), sign.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return sign;
}

bool PaymentNotices::walletSignatureValid(const std::map<std::string, std::string>& pairs,
                                          const std::string& publicKeyPem) {
    if (value(pairs, "sign_type") != "RSA") {
        return false;
    }
    const std::string signature = base64Decode(value(pairs, "sign"));
    const std::string content = signedContent(pairs);
    if (signature.empty()) {
        return false;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(content.data()),
                            content.size()) == 1;
}

}  // namespace gw
