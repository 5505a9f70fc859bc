#pragma once

#include <string>
#include <string_view>

// Digest of the bytes as lower-case hex digits ("%02x" per byte). `algorithm` is an OpenSSL digest name such
// as "MD5" or "SHA1".
std::string hexDigest(std::string_view bytes, const char* algorithm);
