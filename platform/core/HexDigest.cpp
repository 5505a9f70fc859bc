#include "platform/core/HexDigest.h"

#include <openssl/evp.h>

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

}  // namespace core
