#include "app/Foundation/RsaSha1Signature.h"

#include "app/Foundation/Base64.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <string>

namespace {

// A fresh key pair per test program; no key is kept in the source tree.
struct KeyPair {
    std::string privatePem;
    std::string publicPem;
    std::string privateDerBase64;
};

std::string bioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

const KeyPair& keys() {
    static const KeyPair pair = [] {
        KeyPair result;
        EVP_PKEY* key = EVP_RSA_gen(1024);
        BIO* privateBio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(privateBio, key, nullptr, nullptr, 0, nullptr, nullptr);
        result.privatePem = bioText(privateBio);
        BIO_free(privateBio);
        BIO* publicBio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(publicBio, key);
        result.publicPem = bioText(publicBio);
        BIO_free(publicBio);
        unsigned char* der = nullptr;
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
        const int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
        result.privateDerBase64 = Base64::encodeData(std::string(reinterpret_cast<char*>(der), length));
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(info);
        EVP_PKEY_free(key);
        return result;
    }();
    return pair;
}

const std::string kOrder =
    "partner=\"2088\"&out_trade_no=\"ABC\"&subject=\"Quilvane订单\"&total_fee=\"12.50\"";

TEST(RsaSha1Signature, SignatureVerifiesWithThePublicKey) {
    const auto signature = RsaSha1Signature::sign(kOrder, keys().privatePem);
    ASSERT_TRUE(signature.has_value());
    EXPECT_EQ(Base64::decodeString(*signature).size(), 128u);  // one RSA block of a 1024-bit key
    EXPECT_EQ(signature->find('\n'), std::string::npos);
    EXPECT_TRUE(RsaSha1Signature::verify(kOrder, *signature, keys().publicPem));
    // PKCS#1 v1.5 is deterministic.
    EXPECT_EQ(RsaSha1Signature::sign(kOrder, keys().privatePem), signature);
}

TEST(RsaSha1Signature, ChangedMessageOrSignatureFailsVerification) {
    const auto signature = RsaSha1Signature::sign(kOrder, keys().privatePem);
    ASSERT_TRUE(signature.has_value());
    EXPECT_FALSE(RsaSha1Signature::verify(kOrder + " ", *signature, keys().publicPem));
    std::string changed = *signature;
    changed[10] = changed[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(RsaSha1Signature::verify(kOrder, changed, keys().publicPem));
    EXPECT_FALSE(RsaSha1Signature::verify(kOrder, "", keys().publicPem));
    EXPECT_FALSE(RsaSha1Signature::verify(kOrder, *signature, "not a key"));
}

TEST(RsaSha1Signature, UnreadableKeyGivesNoSignature) {
    EXPECT_FALSE(RsaSha1Signature::sign(kOrder, "").has_value());
    EXPECT_FALSE(
        RsaSha1Signature::sign(kOrder, "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
    // A public key is no signing key.
    EXPECT_FALSE(RsaSha1Signature::sign(kOrder, keys().publicPem).has_value());
}

TEST(RsaSha1Signature, OneLineBase64KeyIsReadInItsPemForm) {
    const std::string pem = RsaSha1Signature::pemFromBase64(keys().privateDerBase64, "PRIVATE KEY");
    EXPECT_EQ(pem.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    for (std::size_t start = pem.find('\n') + 1, end; (end = pem.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 64u);
    }
    EXPECT_EQ(RsaSha1Signature::sign(kOrder, pem), RsaSha1Signature::sign(kOrder, keys().privatePem));
}

}  // namespace
