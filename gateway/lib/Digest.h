#pragma once

#include <string>
#include <string_view>

namespace gw {

// Digests and random text through OpenSSL, written as lower-case hexadecimal.
class Digest {
  public:
    static std::string md5Hex(std::string_view bytes);
    static std::string sha256Hex(std::string_view bytes);
    static std::string hmacSha256Hex(std::string_view key, std::string_view bytes);
    // `byteCount` bytes from the system's secure random source, as hexadecimal.
    static std::string randomHex(size_t byteCount);
    // A slow salted hash for stored passwords (PBKDF2-HMAC-SHA256).
    static std::string passwordHash(std::string_view password, std::string_view salt);
    // Comparison whose time does not depend on where the texts differ.
    static bool equalTexts(std::string_view a, std::string_view b);
};

}  // namespace gw
