#include "app/Manager/ZOPGatewayConfig.h"

#include "platform/core/Settings.h"

ZOPGatewayConfig ZOPGatewayConfig::fromSettings() {
    const core::Settings& settings = core::Settings::shared();
    return ZOPGatewayConfig{settings.string("gatewayURL"), settings.string("appKey"),
                            settings.string("appSecret"), settings.string("gatewayCA")};
}
