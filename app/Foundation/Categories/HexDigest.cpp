#include "app/Foundation/Categories/HexDigest.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string hexDigest(std::string_view bytes, const char* algorithm) {
    const EVP_MD* md = EVP_get_digestbyname(algorithm);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (md == nullptr || EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
        throw std::runtime_error(std::string("digest not available: ") + algorithm);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}
