/*
 * Turns Base64 text into bytes and back on top of OpenSSL's EVP block functions. Decoding filters
 * the text before the library sees it, so that line breaks, stray characters and misplaced padding
 * are settled here. Every refusal returns an empty string, just as empty input does, so a caller
 * cannot tell the two apart.
 */
#include "app/Foundation/Base64.h"

#include <openssl/evp.h>

namespace {

bool inAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::decodeString(std::string_view text) {
    // First pass: validate, and keep the characters that count.
    std::string characters;
    characters.reserve(text.size());
    int pads = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') continue;
        // A CR counts only together with its LF; a lone one falls through to the alphabet check
        // and fails there.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '=') {
            if (++pads > 2) return {};
        } else if (!inAlphabet(c) || pads > 0) {
            return {};
        }
        characters.push_back(static_cast<char>(c));
    }

    // Second pass: whole groups of four give three bytes less one per "=" in the group.
    const std::size_t groups = characters.size() / 4;
    if (groups == 0) return {};
    // Drops the incomplete group: "QUJDRA" keeps "QUJD" and decodes to "ABC".
    characters.resize(groups * 4);
    int padsInLastGroup = 0;
    for (char& c : characters) {
        if (c == '=') {
            c = 'A';  // padding decodes as zero bits, which are then cut off
            ++padsInLastGroup;
        }
    }
    std::string bytes(groups * 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(characters.data()),
                                        static_cast<int>(characters.size()));
    if (decoded != static_cast<int>(bytes.size())) return {};
    // EVP_DecodeBlock counts padding as decoded zero bytes: "QQ==" gives three bytes, and cutting
    // two leaves "A".
    bytes.resize(bytes.size() - static_cast<std::size_t>(padsInLastGroup));
    return bytes;
}

std::string Base64::encodeData(std::string_view bytes) {
    // Four characters per started group of three, plus one for the NUL that EVP_EncodeBlock
    // appends; the resize below cuts it off.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}
