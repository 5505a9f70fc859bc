#include "platform/core/Redactor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

namespace core {
namespace {

constexpr std::string_view kMask = "***";
// Secrets shorter than this are not searched for as plain text (they would hide ordinary words).
constexpr std::size_t kShortestSecret = 4;

constexpr std::array<std::string_view, 9> kSensitiveWords = {"token", "sign", "passw",  "pwd", "secret",
                                                             "key",   "auth", "cookie", "salt"};

struct Secrets {
    std::mutex mutex;
    std::vector<std::string> values;
};

Secrets& secrets() {
    static Secrets s;
    return s;
}

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '-' || c == '.';
}

bool isSensitiveName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kSensitiveWords.begin(), kSensitiveWords.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (at + prefix.size() > text.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(text[at + k])) !=
            std::tolower(static_cast<unsigned char>(prefix[k])))
            return false;
    }
    return true;
}

void skipBlanks(std::string_view text, std::size_t& j) {
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
}

// End of a JSON string whose opening quote is at `open` (index of the closing quote, or text.size()).
std::size_t endOfQuoted(std::string_view text, std::size_t open) {
    for (std::size_t k = open + 1; k < text.size(); ++k) {
        if (text[k] == '\\') {
            ++k;
        } else if (text[k] == '"') {
            return k;
        }
    }
    return text.size();
}

// End (one past) of a JSON array or object starting at `open`.
std::size_t endOfNested(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            k = endOfQuoted(text, k);
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) return k + 1;
        }
    }
    return text.size();
}

std::size_t endOfBareValue(std::string_view text, std::size_t from) {
    static constexpr std::string_view kStops = " \t\r\n&#\"',;)}]<>\\";
    std::size_t k = from;
    while (k < text.size() && kStops.find(text[k]) == std::string_view::npos &&
           !startsWithNoCase(text, k, "%26"))
        ++k;
    return k;
}

std::size_t endOfLine(std::string_view text, std::size_t from) {
    std::size_t k = from;
    while (k < text.size() && text[k] != '\r' && text[k] != '\n') ++k;
    return k;
}

void maskRegisteredSecrets(std::string& text) {
    Secrets& s = secrets();
    std::lock_guard lock(s.mutex);
    for (const auto& secret : s.values) {
        std::size_t at = 0;
        while ((at = text.find(secret, at)) != std::string::npos) {
            text.replace(at, secret.size(), kMask);
            at += kMask.size();
        }
    }
}

}  // namespace

std::string Redactor::redact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (!isNameChar(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t e = i;
        while (e < n && isNameChar(text[e])) ++e;
        const std::string_view name = text.substr(i, e - i);
        out.append(name);
        if (!isSensitiveName(name)) {
            i = e;
            continue;
        }

        // Is the name followed by a separator and a value?
        std::size_t j = e;
        const bool openQuote = i > 0 && text[i - 1] == '"';
        bool quoted = false;
        if (openQuote && j < n && text[j] == '"') {
            quoted = true;
            ++j;
        } else if (openQuote && j + 1 < n && text[j] == '\\' && text[j + 1] == '"') {
            quoted = true;
            j += 2;
        }
        skipBlanks(text, j);
        char separator = 0;
        std::size_t separatorLength = 1;
        if (j < n && (text[j] == '=' || text[j] == ':')) {
            separator = text[j];
        } else if (startsWithNoCase(text, j, "%3D")) {
            separator = '=';
            separatorLength = 3;
        }
        if (!separator || (separator == ':' && j + 2 < n && text[j + 1] == '/' && text[j + 2] == '/')) {
            i = e;
            continue;
        }
        j += separatorLength;
        skipBlanks(text, j);

        std::size_t valueStart = j;
        std::size_t valueEnd = j;
        if (j < n && text[j] == '"') {
            valueStart = j + 1;
            valueEnd = endOfQuoted(text, j);
        } else if (j + 1 < n && text[j] == '\\' && text[j + 1] == '"') {
            valueStart = j + 2;
            const auto close = text.find("\\\"", valueStart);
            valueEnd = close == std::string_view::npos ? n : close;
        } else if (j < n && (text[j] == '{' || text[j] == '[')) {
            valueEnd = endOfNested(text, j);
        } else if (separator == ':' && !quoted) {
            valueEnd = endOfLine(text, j);  // a header: the rest of the line is its value
        } else {
            valueEnd = endOfBareValue(text, j);
        }
        out.append(text.substr(e, valueStart - e));
        if (valueEnd > valueStart) out.append(kMask);
        i = valueEnd;
    }
    maskRegisteredSecrets(out);
    return out;
}

void Redactor::addSecret(const std::string& value) {
    if (value.size() < kShortestSecret) return;
    Secrets& s = secrets();
    std::lock_guard lock(s.mutex);
    if (std::find(s.values.begin(), s.values.end(), value) == s.values.end()) s.values.push_back(value);
}

}  // namespace core
