/*
 * Converts single JSON values to C++ field types and back. Each read() overload switches on the
 * stored JSON type and accepts numbers, flags and text for one another, so a field survives a
 * server that sends "5" for 5. Null succeeds and leaves the target as it was. A shape without a
 * conversion, such as an array, returns false with an error text, except where the target is
 * itself Json. The write() overloads cover the same types in the other direction.
 */
#include "app/Model/Mapping/JSONValueMapping.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/Foundation/Categories/NSString+Common.h"

namespace jsonmodel {
namespace {

// A fixed set, unlike std::isspace, which depends on the locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

const char* skipBlanks(const char* p, const char* end) {
    while (p != end && isBlank(*p)) ++p;
    // Equals end for blank text, so callers must check before reading from it.
    return p;
}

// The leading decimal number of `text` after blanks; 0 when there is none.
double leadingDouble(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    bool negative = false;
    // The sign is taken by hand because std::from_chars rejects a leading plus. Only a digit or a
    // dot may follow, so "--5" reads as 0.
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;  // no "inf", "nan" or hex
    double value = 0.0;
    // Out of range (such as "1e999") reads as 0 too: a model never holds an infinity.
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc()) return 0.0;
    // Trailing text is ignored: " -12.5kg" parses as 12.5 and becomes -12.5.
    return negative ? -value : value;
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and out-of-range values are handled
// first, because casting them is undefined.
std::int64_t truncatedInteger(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it is clamped.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    // Strictly below, since -2^63 itself fits in the type.
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string decimalText(double value) {
    char buffer[64];
    // Writes the shortest text that reads back as the same double: 0.1 gives "0.1" and 3.0 gives
    // "3". That needs far fewer than 64 characters, so the result's error code is not checked.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Returns false so that a read() can return it directly. An array read as an integer gives
// "expected an integer, got array".
bool wrongShape(const Json& value, const char* expected, std::string& error) {
    error = std::string("expected ") + expected + ", got " + value.type_name();
    return false;
}

}  // namespace

bool read(const Json& value, std::int64_t& out, std::string& error) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            out = *value.get_ptr<const bool*>() ? 1 : 0;
            return true;
        case Json::value_t::number_integer:
            out = *value.get_ptr<const std::int64_t*>();
            return true;
        case Json::value_t::number_unsigned: {
            const std::uint64_t u = *value.get_ptr<const std::uint64_t*>();
            constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            // The parser stores non-negative integers as unsigned, so a plain 5 comes through
            // here; 2^63 and above become 2^63 - 1 instead of wrapping to a negative number.
            out = u > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
            return true;
        }
        case Json::value_t::number_float:
            out = truncatedInteger(*value.get_ptr<const double*>());
            return true;
        case Json::value_t::string:
            out = integerValue(*value.get_ptr<const std::string*>());
            return true;
        default:
            return wrongShape(value, "an integer", error);
    }
}

std::int64_t integerOf(const Json& value) {
    // This start value is the answer for null and for shapes that cannot be read, whose error is
    // dropped.
    std::int64_t out = 0;
    std::string ignored;
    read(value, out, ignored);
    return out;
}

bool read(const Json& value, double& out, std::string& error) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            out = value.get<bool>() ? 1.0 : 0.0;
            return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Integers beyond 2^53 may lose their last digits: 9007199254740993 becomes
            // 9007199254740992.
            out = value.get<double>();
            return true;
        case Json::value_t::string:
            // Text without a number overwrites the target with 0, whereas null leaves it alone.
            out = leadingDouble(*value.get_ptr<const std::string*>());
            return true;
        default:
            return wrongShape(value, "a number", error);
    }
}

bool read(const Json& value, bool& out, std::string& error) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            out = value.get<bool>();
            return true;
        case Json::value_t::number_integer:
            out = value.get<std::int64_t>() != 0;
            return true;
        case Json::value_t::number_unsigned:
            out = value.get<std::uint64_t>() != 0;
            return true;
        case Json::value_t::number_float:
            // Compared as a double, so 0.5 is true; cutting it to an integer first would make it
            // false.
            out = value.get<double>() != 0.0;
            return true;
        case Json::value_t::string:
            out = boolValue(*value.get_ptr<const std::string*>());
            return true;
        default:
            return wrongShape(value, "a flag", error);
    }
}

bool read(const Json& value, std::string& out, std::string& error) {
    switch (value.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::string:
            out = *value.get_ptr<const std::string*>();
            return true;
        case Json::value_t::boolean:
            // Gives "1" and "0", matching how the integer overload reads flags.
            out = value.get<bool>() ? "1" : "0";
            return true;
        case Json::value_t::number_integer:
            out = std::to_string(value.get<std::int64_t>());
            return true;
        case Json::value_t::number_unsigned:
            out = std::to_string(value.get<std::uint64_t>());
            return true;
        case Json::value_t::number_float:
            out = decimalText(value.get<double>());
            return true;
        default:
            return wrongShape(value, "text", error);
    }
}

bool read(const Json& value, Json& out, std::string&) {
    // Takes any shape, nested ones included, and cannot fail, so the error text stays unused.
    if (!value.is_null()) out = value;
    return true;
}

Json write(std::int64_t value) {
    return value;
}

Json write(double value) {
    // A NaN or infinity is dumped as null by the library, and reading that back leaves the field
    // untouched.
    return value;
}

// Without this overload write(true) would be ambiguous between the integer and the double one.
Json write(bool value) {
    return value;
}

Json write(const std::string& value) {
    return value;
}

Json write(const Json& value) {
    return value;
}

}  // namespace jsonmodel
