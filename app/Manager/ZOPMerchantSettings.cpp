#include "app/Manager/ZOPMerchantSettings.h"

#include <sys/stat.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {

std::string setting(const char* key) {
    return core::Settings::shared().string(key);
}

std::string httpsSetting(const char* key) {
    const std::string url = setting(key);
    return url.starts_with("https://") ? url : std::string();
}

}  // namespace

std::string ZOPMerchantSettings::walletPartner() {
    return setting("walletPartner");
}

std::string ZOPMerchantSettings::walletSeller() {
    return setting("walletSeller");
}

std::optional<std::string> ZOPMerchantSettings::walletPrivateKeyPem() {
    const std::string path = setting("walletMerchantKeyFile");
    if (path.empty()) {
        QV_LOG_WARN("no merchant key file is set for the wallet");
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        QV_LOG_WARN("the wallet's merchant key file cannot be read");
        return std::nullopt;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        QV_LOG_WARN(
            "the wallet's merchant key file is open to other users (it must be 0600); it is not used");
        return std::nullopt;
    }
    auto pem = core::AtomicFile::read(path);
    if (!pem) QV_LOG_WARN("the wallet's merchant key file cannot be read");
    return pem;
}

std::string ZOPMerchantSettings::walletNotifyURL() {
    return httpsSetting("walletNotifyURL");
}

std::string ZOPMerchantSettings::walletGroupBuyNotifyURL() {
    return httpsSetting("walletGroupBuyNotifyURL");
}

std::string ZOPMerchantSettings::walletShowURL() {
    return setting("walletShowURL");
}

std::string ZOPMerchantSettings::weChatAppId() {
    return setting("weChatAppId");
}

std::string ZOPMerchantSettings::weChatMerchantKey() {
    return setting("wechatMerchantKey");
}
