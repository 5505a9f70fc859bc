#pragma once

#include <string>
#include <string_view>

// Base64 of RFC 4648 (standard alphabet, "=" padding). Bytes travel in std::string.
class Base64 {
  public:
    // Decodes Base64 text. CR LF pairs and lone LFs are skipped; characters of an incomplete last group are
    // ignored. Invalid text (a byte outside the alphabet, a lone CR, a third "=", data after "="), empty text
    // and text of line breaks only give empty data.
    static std::string decodeString(std::string_view text);
    // Encodes the bytes with padding and without line breaks.
    static std::string encodeData(std::string_view bytes);
};
