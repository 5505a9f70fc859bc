#pragma once

#include <optional>
#include <string>
#include <string_view>

// RSA PKCS#1 v1.5 signatures over the SHA-1 digest of a text, as the wallet's order strings are signed. Keys
// are PEM text ("PRIVATE KEY" / "RSA PRIVATE KEY", "PUBLIC KEY"); signatures are standard Base64 with padding
// and without line breaks.
class RsaSha1Signature {
  public:
    // The signature of the message, or nothing when the key cannot be read, is not an RSA key or signing
    // fails.
    static std::optional<std::string> sign(std::string_view message, std::string_view privateKeyPem);
    // True when the Base64 signature is the key's signature of the message.
    static bool verify(std::string_view message, std::string_view base64Signature,
                       std::string_view publicKeyPem);
    // PEM text of a key given as one line of Base64 DER: the body in lines of 64 characters between
    // "-----BEGIN <label>-----" and "-----END <label>-----".
    static std::string pemFromBase64(std::string_view base64Body, std::string_view label);
};
