/*
 * Appends a JSON value to one string by walking it recursively: writeValue() chooses by the
 * value's kind and calls itself for what objects and arrays hold. Keys and texts both go through
 * writeText(), whole numbers through writeInteger(), and the remaining kinds through the library.
 * The helpers share the output string and only append to it, except that writeText() may cut back
 * its own part and start again.
 */
#include "gateway/lib/AnswerText.h"

#include "gateway/lib/RequestParser.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace gw {
namespace {

void writeValue(std::string& out, const nlohmann::json& value);

// What the library writes for a value of a rare kind.
void writeByLibrary(std::string& out, const nlohmann::json& value) {
    // With the library's default handler, dump() would throw on text that is not UTF-8; this one
    // writes a replacement character.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The bytes JSON writes escaped: the control characters, the quote and the backslash.
constexpr std::array<bool, 256> escapedBytes = [] {
    std::array<bool, 256> escaped{};
    for (int byte = 0; byte < 0x20; ++byte) escaped[static_cast<std::size_t>(byte)] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

void writeText(std::string& out, const std::string& whole) {
    const std::string_view text = whole;
    // Remembered so that everything this call wrote can be cut off again below.
    const std::size_t start = out.size();
    out += '"';
    std::size_t run = 0;  // where the bytes not yet written begin
    // Every byte's bits together: the text is ASCII, and so UTF-8, unless the high bit is among them.
    unsigned char bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        bits |= byte;
        if (!escapedBytes[byte]) {
            continue;
        }
        // Writes the plain bytes before the escaped one, then skips it: for a"b the run "a" goes
        // out at i = 1, run becomes 2, and "b" is written after the loop.
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
                out += escaped;
            }
        }
    }
    out.append(text.substr(run));
    out += '"';
    // The full check runs only when a byte had its high bit set, so ASCII text skips it. Bytes of
    // multi-byte characters have that bit and are not in the escape table, so the loop has copied
    // them unchanged.
    if ((bits & 0x80) != 0 && !RequestParser::isUtf8(text)) {
        out.resize(start);
        writeByLibrary(out, nlohmann::json(whole));
    }
}

template <typename Number>
void writeInteger(std::string& out, Number number) {
    // The longest 64-bit number takes 20 characters, sign included, so to_chars() cannot run out
    // of room and its error code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void writeValue(std::string& out, const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const nlohmann::json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                writeText(out, key);
                out += ':';
                writeValue(out, member);
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value.get_ref<const nlohmann::json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                writeValue(out, element);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::string:
            writeText(out, value.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::number_integer:
            writeInteger(out, value.get<nlohmann::json::number_integer_t>());
            break;
        // Kept apart from the signed kind: a value above the signed maximum would come out
        // negative if read as int64_t.
        case nlohmann::json::value_t::number_unsigned:
            writeInteger(out, value.get<nlohmann::json::number_unsigned_t>());
            break;
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case nlohmann::json::value_t::null:
            out += "null";
            break;
        default:  // floating-point numbers, binary data, a discarded value
            writeByLibrary(out, value);
    }
}

}  // namespace

std::string AnswerText::write(const nlohmann::json& answer) {
    // One per thread, so no lock is needed; a thread's first answer reserves nothing.
    thread_local std::size_t previous = 0;
    std::string text;
    text.reserve(previous);
    writeValue(text, answer);
    previous = text.size();
    return text;
}

}  // namespace gw
