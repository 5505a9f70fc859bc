#include "platform/services/PushService.h"

#include <openssl/evp.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace services {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

std::string PushService::registrationID() const {
    if (deviceToken_.empty()) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(deviceToken_.data(), deviceToken_.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned int i = 0; i < 9; ++i) {
        id += hex[digest[i] >> 4];
        id += hex[digest[i] & 0xF];
    }
    return id;
}

void PushService::setTags(const std::set<std::string>& tags, const std::string& alias, TagsCallback callback) {
    tags_ = tags;
    alias_ = alias;
    ++tagUpdates_;
    core::RunLoop::main().post([callback = std::move(callback), tags, alias] {
        if (callback) callback(kSuccess, tags, alias);
    });
}

void PushService::deliverRemoteNotification(const nlohmann::json& payload) {
    core::RunLoop::main().post([this, payload] {
        if (remoteHandler_) remoteHandler_(payload);
    });
}

void PushService::deliverCustomMessage(const std::string& content, const nlohmann::json& extras) {
    core::NotificationCenter::defaultCenter().postAsync(kCustomMessageNotification,
                                                        {{"content", content}, {"extras", extras}});
}

void PushService::resetForTesting() {
    *this = PushService();
}

}  // namespace services
