#include "app/Foundation/RsaSha1Signature.h"

#include "app/Foundation/Base64.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// Refuses to ask for a pass phrase: an encrypted key is not readable here (and never prompts on the
// terminal).
int noPassphrase(char*, int, int, void*) {
    return -1;
}

std::unique_ptr<BIO, BioFree> memoryBio(std::string_view text) {
    return std::unique_ptr<BIO, BioFree>(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

Key rsaOnly(EVP_PKEY* key) {
    Key owned(key);
    if (owned && EVP_PKEY_get_base_id(owned.get()) != EVP_PKEY_RSA) owned.reset();
    return owned;
}

Key readPrivateKey(std::string_view pem) {
    auto bio = memoryBio(pem);
    if (!bio) return nullptr;
    return rsaOnly(PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr));
}

Key readPublicKey(std::string_view pem) {
    auto bio = memoryBio(pem);
    if (!bio) return nullptr;
    return rsaOnly(PEM_read_bio_PUBKEY(bio.get(), nullptr, noPassphrase, nullptr));
}

}  // namespace

std::optional<std::string> RsaSha1Signature::sign(std::string_view message, std::string_view privateKeyPem) {
    std::optional<std::string> result;
    const Key key = readPrivateKey(privateKeyPem);
    const DigestContext context(EVP_MD_CTX_new());
    std::size_t size = 0;
    if (key && context && EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) == 1) {
        std::string signature(size, '\0');
        if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                           reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1) {
            signature.resize(size);
            result = Base64::encodeData(signature);
        }
    }
    ERR_clear_error();
    return result;
}

bool RsaSha1Signature::verify(std::string_view message, std::string_view base64Signature,
                              std::string_view publicKeyPem) {
    const std::string signature = Base64::decodeString(base64Signature);
    const Key key = readPublicKey(publicKeyPem);
    const DigestContext context(EVP_MD_CTX_new());
    const bool valid =
        !signature.empty() && key && context &&
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                         message.size()) == 1;
    ERR_clear_error();
    return valid;
}

std::string RsaSha1Signature::pemFromBase64(std::string_view base64Body, std::string_view label) {
    std::string pem = "-----BEGIN " + std::string(label) + "-----\n";
    for (std::size_t i = 0; i < base64Body.size(); i += 64) {
        pem.append(base64Body.substr(i, 64));
        pem.push_back('\n');
    }
    pem += "-----END " + std::string(label) + "-----\n";
    return pem;
}
