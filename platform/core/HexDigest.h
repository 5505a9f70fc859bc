#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The bytes as lower-case hex digits, two a byte.
std::string hexString(std::string_view bytes);

// The digest of the bytes as lower-case hex digits. `algorithm` is an OpenSSL digest name such as "MD5",
// "SHA1" or "SHA256"; an unknown name throws std::runtime_error.
std::string hexDigest(std::string_view bytes, const char* algorithm);

// The SHA-256 of the bytes as 64 lower-case hex digits: the file name a cache gives a key, so that keys are
// data and never paths.
std::string sha256Hex(std::string_view bytes);

// Makes the digests ready: the crypto library reads its configuration and loads its providers at the first
// digest, which takes a few milliseconds; a thread that calls this early spares that to the first caller. A
// digest asked for meanwhile waits for it.
void prepareDigests();

// `bytes` bytes from the system's secure random source as lower-case hex digits (two a byte); empty when the
// source fails, so that no caller goes on with a guessable value.
std::string randomHex(std::size_t bytes);

// The HMAC-SHA256 of the bytes under the key, as 64 lower-case hex digits.
std::string hmacSha256Hex(std::string_view key, std::string_view bytes);

}  // namespace core
