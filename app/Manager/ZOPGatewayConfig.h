#pragma once

#include <string>

// The deployment's gateway values, read from the settings file at launch and never changed afterwards. They
// are never compiled in and never logged.
struct ZOPGatewayConfig {
    std::string gatewayURL;  // ZOPGatewayURL: the gateway's https base URL
    std::string appKey;      // ZOPAppKey: sent as the common parameter "appKey"
    std::string appSecret;   // ZOPAppSecret: wraps the signing text; never sent
    std::string gatewayCA;   // a PEM file of the authority that issued the gateway's certificate (optional)

    // The values of the settings keys "gatewayURL", "appKey", "appSecret" and "gatewayCA".
    static ZOPGatewayConfig fromSettings();
};
