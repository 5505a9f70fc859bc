/*
 * Wraps OpenSSL's one-shot calls and writes their raw bytes as hex text. The plain digests share
 * digestHex(), and everything but the comparison ends in hex(). A failing OpenSSL call throws
 * std::runtime_error, so callers never get a partial text.
 */
#include "gateway/lib/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace gw {
namespace {

std::string hex(const unsigned char* bytes, size_t length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        // High half first and two digits for every byte, so 0x0a becomes "0a" and the text is
        // exactly twice as long as the input.
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

std::string digestHex(const EVP_MD* md, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return hex(out, length);
}

}  // namespace

std::string Digest::md5Hex(std::string_view bytes) {
    return digestHex(EVP_md5(), bytes);
}

std::string Digest::sha256Hex(std::string_view bytes) {
    return digestHex(EVP_sha256(), bytes);
}

std::string Digest::hmacSha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // `out` has room for the largest digest; OpenSSL puts the real size in `length`, 32 for
    // SHA-256, hence 64 characters.
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out, &length) == nullptr) {
        throw std::runtime_error("HMAC failed");
    }
    return hex(out, length);
}

std::string Digest::randomHex(size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return hex(bytes.data(), bytes.size());
}

std::string Digest::passwordHash(std::string_view password, std::string_view salt) {
    unsigned char out[32];
    // The result depends on the 10000 rounds, the hash function and the output size: after a
    // change to one of them, password hashes stored earlier no longer match.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          10000, EVP_sha256(), sizeof out, out) != 1) {
        throw std::runtime_error("password hash failed");
    }
    return hex(out, sizeof out);
}

bool Digest::equalTexts(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
    // Texts of different length are therefore told apart at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace gw
