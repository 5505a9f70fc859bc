#include "tests/support/TestRsaKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace testsupport {
namespace {

std::string pemOf(EVP_PKEY* key, bool privatePart) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (privatePart) {
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    } else {
        PEM_write_bio_PUBKEY(bio, key);
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

TestRsaKey::TestRsaKey() : key_(EVP_RSA_gen(2048)) {}

TestRsaKey::~TestRsaKey() {
    EVP_PKEY_free(key_);
}

std::string TestRsaKey::publicPem() const {
    return pemOf(key_, false);
}

std::string TestRsaKey::privatePem() const {
    return pemOf(key_, true);
}

std::string TestRsaKey::signSha1Base64(const std::string& content) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t length = 0;
    EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key_);
    EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(content.data()),
                   content.size());
    std::string signature(length, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(content.data()), content.size());
    EVP_MD_CTX_free(context);
    std::string base64(4 * ((length + 2) / 3) + 1, '\0');
    base64.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                        reinterpret_cast<const unsigned char*>(signature.data()), static_cast<int>(length))));
    return base64;
}

}  // namespace testsupport
