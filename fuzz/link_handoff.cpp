// Feeds the links a later start hands over on links.socket as the running instance takes them: a hand-off of
// at most LinkHandOff::kMaxLinkBytes that is not empty becomes the link the application opens (but for the
// one NUL byte of a start without a link, which only brings the window forward; fed here all the same)
// (ApplicationLifecycle::openURL: the URL parser, then the application delegate's dispatch to the wallet's
// answer, WeChat's answers and the application's own routes). A wallet and a WeChat payment wait for their
// answer at each input, so that what those answers carry is read too. There is no tab bar, so no route
// pushes a screen; no opener is registered, so no link leaves the process.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/common.h>

#include "app/App/AppDelegate.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/LinkHandOff.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/services/WeChatApp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    core::DataFolder::useTemporary();
    core::Log::setLevel(spdlog::level::off);
    services::WeChatApp::shared().registerApp("wx0123456789abcdef", "Quilvane");
    static AppDelegate delegate;
    core::ApplicationLifecycle::shared().setDelegate(&delegate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > core::LinkHandOff::kMaxLinkBytes) return 0;  // refused before it is a link
    ZOPPayOrder::sharedInstance().awaitForTesting("2016052412345678");
    ZOPWXPayOrder::sharedInstance().awaitForTesting();
    core::ApplicationLifecycle::shared().openURL(std::string(reinterpret_cast<const char*>(data), size));
    core::RunLoop::main().runUntilIdle(1.0);
    ZOPPayOrder::sharedInstance().resetForTesting();
    ZOPWXPayOrder::sharedInstance().resetForTesting();
    return 0;
}
