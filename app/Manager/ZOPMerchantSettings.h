#pragma once

#include <optional>
#include <string>

// The merchant's values at the payment services, read from the deployment's settings file each time they are
// needed: never compiled in, never logged or shown, and kept nowhere but in the settings.
//
//   "walletPartner"          the partner id at the wallet service (16 digits)
//   "walletSeller"           the seller account at the wallet service
//   "walletMerchantKeyFile"  the merchant's RSA private key, a PEM file that only its owner may read (0600)
//   "walletNotifyURL"        where the wallet service notifies a payment (https)
//   "walletGroupBuyNotifyURL" where the wallet service notifies a payment of a group-buy order (https)
//   "walletShowURL"          the host of the wallet service's mobile site
//   "weChatAppId"            the application id at WeChat
//   "wechatMerchantKey"      the merchant's API key for WeChat Pay
class ZOPMerchantSettings {
  public:
    static std::string walletPartner();
    static std::string walletSeller();
    // The private key's PEM text; nothing when the file is missing, unreadable or open to others than its
    // owner (a key others can read is no longer the merchant's alone).
    static std::optional<std::string> walletPrivateKeyPem();
    // The notify address when it is an https URL; empty otherwise.
    static std::string walletNotifyURL();
    // The notify address of group-buy orders when it is an https URL; empty otherwise.
    static std::string walletGroupBuyNotifyURL();
    static std::string walletShowURL();
    static std::string weChatAppId();
    static std::string weChatMerchantKey();
};
