#include "app/Foundation/ZOPStorePage.h"

#include "platform/core/Application.h"
#include "platform/core/Settings.h"

std::string ZOPStorePage::url() {
    return core::Settings::shared().string(kSetting, kDefaultURL);
}

bool ZOPStorePage::open() {
    return core::Application::shared().openURL(url());
}
