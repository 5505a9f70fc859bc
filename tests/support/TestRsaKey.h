#pragma once

#include <string>

typedef struct evp_pkey_st EVP_PKEY;

namespace testsupport {

// A 2048-bit RSA key pair made for one test run, playing a merchant's or a payment provider's key.
class TestRsaKey {
  public:
    TestRsaKey();
    ~TestRsaKey();
    TestRsaKey(const TestRsaKey&) = delete;
    TestRsaKey& operator=(const TestRsaKey&) = delete;

    std::string publicPem() const;
    std::string privatePem() const;
    // RSA-SHA1 (PKCS#1 v1.5) of the bytes, in Base64 with padding and without line breaks.
    std::string signSha1Base64(const std::string& content) const;

  private:
    EVP_PKEY* key_;
};

}  // namespace testsupport
