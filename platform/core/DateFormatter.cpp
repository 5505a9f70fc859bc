#include "platform/core/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <memory>

namespace core {
namespace {

constexpr std::size_t kCachedFormatters = 32;

// ICU formatters are costly to make: each thread keeps the ones it used last. Null when the pattern is
// invalid.
icu::SimpleDateFormat* formatterFor(const std::string& pattern, const TimeZone& zone,
                                    const std::string& locale) {
    thread_local std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> cache;
    std::string key = locale;
    key += '\n';
    key += zone.identifier();
    key += '\n';
    key += pattern;
    if (const auto it = cache.find(key); it != cache.end()) return it->second.get();

    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                             icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return nullptr;
    formatter->adoptTimeZone(zone.makeIcuZone().release());
    formatter->setLenient(false);
    if (cache.size() >= kCachedFormatters) cache.clear();
    return cache.emplace(std::move(key), std::move(formatter)).first->second.get();
}

}  // namespace

std::string DateFormatter::format(double secondsSince1970, const std::string& pattern, const TimeZone& zone,
                                  const std::string& locale) {
    if (!std::isfinite(secondsSince1970)) return {};
    auto* formatter = formatterFor(pattern, zone, locale);
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(secondsSince1970 * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<double> DateFormatter::parse(const std::string& text, const std::string& pattern,
                                           const TimeZone& zone, const std::string& locale) {
    auto* formatter = formatterFor(pattern, zone, locale);
    if (!formatter || text.empty()) return std::nullopt;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate date = formatter->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return date / 1000.0;
}

}  // namespace core
