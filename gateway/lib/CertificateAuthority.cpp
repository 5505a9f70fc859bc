#include "gateway/lib/CertificateAuthority.h"

#include "gateway/lib/PrivateFile.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace gw {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long day = 24 * 3600;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("certificate authority: " + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) {
        fail("cannot make a key");
    }
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || X509_add_ext(cert, ext, -1) != 1) {
        X509_EXTENSION_free(ext);
        fail("cannot add an extension");
    }
    X509_EXTENSION_free(ext);
}

Cert newCert(EVP_PKEY* key, const char* commonName, long validDays) {
    Cert cert(X509_new(), X509_free);
    if (!cert) {
        fail("out of memory");
    }
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_new(), BN_free);
    if (!bn || BN_rand(bn.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()))) {
        fail("cannot make a serial number");
    }
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -day);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validDays * day);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quilvane stand-in"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    return cert;
}

void sign(X509* cert, EVP_PKEY* issuerKey) {
    if (X509_sign(cert, issuerKey, EVP_sha256()) <= 0) {
        fail("cannot sign");
    }
}

std::string pem(X509* cert) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) {
        fail("cannot write a certificate");
    }
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

std::string pem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        fail("cannot write a key");
    }
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

Cert readCert(const std::string& path) {
    Cert cert(nullptr, X509_free);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        cert.reset(PEM_read_X509(f, nullptr, nullptr, nullptr));
        std::fclose(f);
    }
    return cert;
}

Key readKey(const std::string& path) {
    Key key(nullptr, EVP_PKEY_free);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        key.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
        std::fclose(f);
    }
    return key;
}

// True when the certificate is still valid a day from now.
bool stillValid(X509* cert) {
    time_t tomorrow = time(nullptr) + day;
    return X509_cmp_time(X509_get0_notAfter(cert), &tomorrow) > 0;
}

}  // namespace

CertificateAuthority::CertificateAuthority(std::string dataDir) : dir_(std::move(dataDir)) {}

void CertificateAuthority::ensure() {
    Cert caCert = readCert(caCertPath());
    Key caKey = readKey(caKeyPath());
    if (!caCert || !caKey || X509_check_private_key(caCert.get(), caKey.get()) != 1 ||
        !stillValid(caCert.get())) {
        caKey = newKey();
        caCert = newCert(caKey.get(), "Quilvane stand-in gateway CA", 3650);
        X509_set_issuer_name(caCert.get(), X509_get_subject_name(caCert.get()));
        addExtension(caCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExtension(caCert.get(), caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(caCert.get(), caCert.get(), NID_subject_key_identifier, "hash");
        sign(caCert.get(), caKey.get());
        PrivateFile::write(caKeyPath(), pem(caKey.get()), 0600);
        PrivateFile::write(caCertPath(), pem(caCert.get()), 0644);
        std::filesystem::remove(serverCertPath());
    }
    Cert serverCert = readCert(serverCertPath());
    Key serverKey = readKey(serverKeyPath());
    bool serverOk = serverCert && serverKey &&
                    X509_check_private_key(serverCert.get(), serverKey.get()) == 1 &&
                    X509_verify(serverCert.get(), caKey.get()) == 1 && stillValid(serverCert.get());
    if (serverOk) {
        return;
    }
    serverKey = newKey();
    serverCert = newCert(serverKey.get(), "127.0.0.1", 397);
    X509_set_issuer_name(serverCert.get(), X509_get_subject_name(caCert.get()));
    addExtension(serverCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(serverCert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(serverCert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(serverCert.get(), caCert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(serverCert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always");
    sign(serverCert.get(), caKey.get());
    PrivateFile::write(serverKeyPath(), pem(serverKey.get()), 0600);
    PrivateFile::write(serverCertPath(), pem(serverCert.get()), 0644);
}

}  // namespace gw
