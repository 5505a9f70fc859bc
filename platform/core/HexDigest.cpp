#include "platform/core/HexDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace core {

std::string hexString(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0x0f]);
    }
    return hex;
}

std::string hexDigest(std::string_view bytes, const char* algorithm) {
    const EVP_MD* md = EVP_get_digestbyname(algorithm);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (md == nullptr || EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
        throw std::runtime_error(std::string("digest not available: ") + algorithm);
    }
    return hexString(std::string_view(reinterpret_cast<const char*>(digest), size));
}

std::string sha256Hex(std::string_view bytes) {
    return hexDigest(bytes, "SHA256");
}

void prepareDigests() {
    sha256Hex({});
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (bytes == 0) return {};
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return {};
    return hexString(raw);
}

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, &length) == nullptr) {
        throw std::runtime_error("HMAC failed");
    }
    return hexString(std::string_view(reinterpret_cast<const char*>(out), length));
}

}  // namespace core
