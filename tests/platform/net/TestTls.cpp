/*
 * Makes a throwaway certificate authority and a server certificate signed by it, and writes them
 * as PEM files that a test server can load. make() generates a key for each, builds the
 * self-signed authority first because the server certificate needs its name and key, and turns the
 * OpenSSL objects into strings before freeing them. The files go to a new folder whose shared
 * pointer removes it at the end.
 */
#include "tests/platform/net/TestTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace nettest {

namespace {

EVP_PKEY* makeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

// Builds the extension from OpenSSL's text form. The context names both certificates because
// values such as "hash" and "keyid:always" are worked out from them.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad extension");
    // X509_add_ext stores a copy, at the end because of the -1, so the extension made here still
    // has to be freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Empty altNames make an authority, other values a server certificate. Without an issuer the
// certificate names itself as issuer and is signed with its own key. The caller frees the result.
X509* makeCertificate(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                      const std::string& altNames) {
    const bool ca = altNames.empty();
    static std::mt19937 serials(std::random_device{}());
    X509* cert = X509_new();
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    // Keeping 31 bits means the serial is never negative, even where long has 32 bits.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(serials() & 0x7fffffff));
    // Starting an hour back lets a slightly slow clock accept the certificate; it ends 3600 * 24 *
    // 30 = 2592000 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 30);
    // Has to be set before the extensions, since the subject key identifier is a hash of this key.
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (ca) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, altNames.c_str());
        // Taken from the issuer's subject key identifier, which the authority received when it was
        // made.
        addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers everything set above.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

std::string pemOf(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data still belongs to the BIO, so it is copied before the BIO is freed.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string pemOf(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no password: the key is written unencrypted, so it can be loaded without a
    // prompt.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string writeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace

TestTls TestTls::make(const std::string& name, const std::string& altNames) {
    EVP_PKEY* caKey = makeKey();
    X509* ca = makeCertificate(name + " Test Authority", caKey, nullptr, nullptr, "");
    EVP_PKEY* serverKey = makeKey();
    X509* server = makeCertificate("server", serverKey, ca, caKey, altNames);

    TestTls tls;
    tls.caPem = pemOf(ca);
    tls.serverCertPem = pemOf(server);
    tls.serverKeyPem = pemOf(serverKey);
    X509_free(server);
    EVP_PKEY_free(serverKey);
    X509_free(ca);
    EVP_PKEY_free(caKey);

    std::string pattern = (std::filesystem::temp_directory_path() / "qv-tls-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    tls.folder = std::shared_ptr<const std::filesystem::path>(new std::filesystem::path(pattern),
                                                              [](const std::filesystem::path* path) {
                                                                  std::error_code ignored;
                                                                  // The error code overload reports a failed removal
                                                                  // without throwing, which a deleter must not do.
                                                                  std::filesystem::remove_all(*path, ignored);
                                                                  delete path;
                                                              });
    const std::filesystem::path& folder = *tls.folder;
    tls.caPath = writeFile(folder / "ca.pem", tls.caPem);
    tls.serverCertPath = writeFile(folder / "server.pem", tls.serverCertPem);
    tls.serverKeyPath = writeFile(folder / "server-key.pem", tls.serverKeyPem);
    return tls;
}

}  // namespace nettest
