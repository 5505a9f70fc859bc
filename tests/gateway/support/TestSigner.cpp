#include "tests/gateway/support/TestSigner.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace gwtest {

std::string TestSigner::md5(const std::string& text) {
    unsigned char out[16];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), out, &length, EVP_md5(), nullptr);
    std::ostringstream hex;
    for (unsigned i = 0; i < length; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", out[i]);
        hex << two;
    }
    return hex.str();
}

std::string TestSigner::sign(Pairs params, const std::string& secret) {
    // Later entries override earlier ones with the same key, as call parameters override common ones.
    Pairs merged;
    for (auto& param : params) {
        auto same =
            std::find_if(merged.begin(), merged.end(), [&](const auto& p) { return p.first == param.first; });
        if (same != merged.end()) {
            same->second = param.second;
        } else {
            merged.push_back(param);
        }
    }
    std::sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    std::string text = secret;
    for (const auto& [key, value] : merged) {
        text += key;
        if (value.is_string()) {
            text += value.get<std::string>();
        } else if (value.is_number_float()) {
            char number[40];
            std::snprintf(number, sizeof number, "%.16g", value.get<double>());
            text += number;
        } else {
            text += value.dump();
        }
    }
    return md5(text + secret);
}

}  // namespace gwtest
