#include "app/Manager/RQGatewaySignature.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/Foundation/Categories/NSData+MD5.h"
#include "app/Manager/RQNumberText.h"
#include "platform/core/PercentEncoding.h"

namespace {

using Object = nlohmann::json::object_t;

// Text written through a cursor: each piece is copied in place, and the buffer grows only when a piece does
// not fit in what is left of it.
class TextWriter {
  public:
    explicit TextWriter(std::size_t capacity) : text_(capacity, '\0'), at_(text_.data()) {}

    // Room for `count` more bytes at the cursor, which is returned.
    char* room(std::size_t count) {
        if (static_cast<std::size_t>(text_.data() + text_.size() - at_) < count) grow(count);
        return at_;
    }
    // Moves the cursor to `to`, the end of what was written in the room.
    void advance(char* to) { at_ = to; }

    void put(std::string_view piece) {
        if (piece.empty()) return;
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        at_ += piece.size();
    }
    void put(char c) {
        *room(1) = c;
        ++at_;
    }

    std::size_t size() const { return static_cast<std::size_t>(at_ - text_.data()); }
    // What was written from `from` on.
    std::string_view since(std::size_t from) const { return {text_.data() + from, size() - from}; }
    // Forgets what was written from `size` on.
    void truncate(std::size_t size) { at_ = text_.data() + size; }
    std::string take() && {
        text_.resize(size());
        return std::move(text_);
    }

  private:
    [[gnu::noinline]] void grow(std::size_t count) {
        const std::size_t used = size();
        text_.resize(std::max(2 * text_.size(), used + count));
        at_ = text_.data() + used;
    }

    std::string text_;
    char* at_;
};

void putValueText(TextWriter& out, const nlohmann::json& value) {
    // Room for a 64-bit integer with its sign.
    constexpr std::size_t kNumber = 24;
    char* at = nullptr;
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            out.put(*value.get_ptr<const std::string*>());
            return;
        case nlohmann::json::value_t::number_integer:
            at = out.room(kNumber);
            out.advance(std::to_chars(at, at + kNumber, *value.get_ptr<const std::int64_t*>()).ptr);
            return;
        case nlohmann::json::value_t::number_unsigned:
            at = out.room(kNumber);
            out.advance(std::to_chars(at, at + kNumber, *value.get_ptr<const std::uint64_t*>()).ptr);
            return;
        case nlohmann::json::value_t::number_float:
            out.advance(RQNumberText::write(out.room(RQNumberText::kRoom), *value.get_ptr<const double*>()));
            return;
        case nlohmann::json::value_t::boolean:
            out.put(*value.get_ptr<const bool*>() ? '1' : '0');
            return;
        case nlohmann::json::value_t::null:
            return;
        default:
            out.put(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return;
    }
}

// Common parameters of the object form as texts in signing order (an object keeps its names ascending).
class ObjectTexts {
  public:
    explicit ObjectTexts(const nlohmann::json& common) {
        const Object* object = common.get_ptr<const Object*>();
        if (object == nullptr) return;
        values_.reserve(object->size());
        for (const auto& [key, value] : *object) values_.push_back(RQGatewaySignature::valueText(value));
        items_.reserve(object->size());
        std::size_t i = 0;
        for (const auto& [key, value] : *object) items_.push_back({key, values_[i++]});
    }
    std::span<const RQParameterText> items() const { return items_; }

  private:
    std::vector<std::string> values_;
    std::vector<RQParameterText> items_;
};

// The common parameters merged with the call's (walked side by side, both in name order; a call parameter
// takes the place of a common one of the same name), each name directly followed by its value.
void putSignText(TextWriter& out, std::span<const RQParameterText> common, const nlohmann::json& params) {
    auto i = common.begin();
    if (const Object* call = params.get_ptr<const Object*>()) {
        for (const auto& [key, value] : *call) {
            for (; i != common.end() && i->key < key; ++i) {
                out.put(i->key);
                out.put(i->value);
            }
            if (i != common.end() && i->key == key) ++i;
            out.put(key);
            putValueText(out, value);
        }
    }
    for (; i != common.end(); ++i) {
        out.put(i->key);
        out.put(i->value);
    }
}

// MD5 of secret + sign text + secret, worked out after what `out` holds, which it keeps as it was.
std::string sign(TextWriter& out, std::span<const RQParameterText> common, const nlohmann::json& params,
                 const std::string& secret) {
    const std::size_t at = out.size();
    out.put(secret);
    putSignText(out, common, params);
    out.put(secret);
    std::string digest = MD5(out.since(at));
    out.truncate(at);
    return digest;
}

// Room for the query and, after it, the text the signature digests, for a typical call.
constexpr std::size_t kTypicalURL = 1024;

void putPercentEncoded(TextWriter& out, std::string_view text) {
    out.advance(core::percentEncodeTo(out.room(3 * text.size()), text, core::UrlCharset::Unreserved));
}

// How the names of the common parameters go into the query: as they are (the names of
// RQCommonParameters::Texts, ASCII letters only) or percent-encoded (names from an object, which may hold
// anything).
enum class Names { AsTheyAre, Encoded };

std::string url(std::span<const RQParameterText> common, const nlohmann::json& signingSet,
                const std::string& secret, Names names) {
    TextWriter out(kTypicalURL);
    out.put("gateway?");
    for (const RQParameterText& p : common) {
        // Each key and value on its own: a value holding "&", "=", "%" or "#" stays one value.
        if (names == Names::AsTheyAre) {
            out.put(p.key);
        } else {
            putPercentEncoded(out, p.key);
        }
        out.put('=');
        putPercentEncoded(out, p.value);
        out.put('&');
    }
    out.put("sign=");
    // The text the signature digests goes after the query in the same buffer, then gives way to the digest.
    out.put(sign(out, common, signingSet, secret));
    return std::move(out).take();
}

}  // namespace

std::string RQGatewaySignature::valueText(const nlohmann::json& value) {
    TextWriter text(32);
    putValueText(text, value);
    return std::move(text).take();
}

std::string RQGatewaySignature::paramsSignString(const nlohmann::json& common, const nlohmann::json& params) {
    TextWriter text(kTypicalURL);
    putSignText(text, ObjectTexts(common).items(), params);
    return std::move(text).take();
}

std::string RQGatewaySignature::signString(const nlohmann::json& common, const nlohmann::json& params,
                                           const std::string& secret) {
    TextWriter text(kTypicalURL);
    return sign(text, ObjectTexts(common).items(), params, secret);
}

std::string RQGatewaySignature::packageURL(const nlohmann::json& common, const nlohmann::json& signingSet,
                                           const std::string& secret) {
    return url(ObjectTexts(common).items(), signingSet, secret, Names::Encoded);
}

std::string RQGatewaySignature::packageURL(const RQCommonParameters::Texts& common,
                                           const nlohmann::json& signingSet, const std::string& secret) {
    return url(std::span<const RQParameterText>(common.begin(), common.end()), signingSet, secret,
               Names::AsTheyAre);
}
