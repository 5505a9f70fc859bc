// Feeds the texts the QR reader decodes, as the scanner decides where each leads
// (ZOPQRCodeViewController::decisionFor) and the router takes those that lead into the application. A text
// that may open in the browser is a web address. There is no tab bar, so no route pushes a screen; no opener
// is registered, so no link leaves the process.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <spdlog/common.h>

#include "app/Home/ZOPQRCodeViewController.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    core::DataFolder::useTemporary();
    core::Log::setLevel(spdlog::level::off);
    core::Settings::shared().setForTesting({{"webHost", "m.quilvane.test"}, {"webDomain", "quilvane.test"}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Decision = ZOPQRCodeViewController::Decision;
    switch (ZOPQRCodeViewController::decisionFor(text)) {
        case Decision::Route:
            ZOPUrlHandle::sharedInstance().handelUrlAnimated(text, false);
            break;
        case Decision::Browser: {
            const auto url = core::Url::parse(text);
            if (!url || (url->scheme() != "http" && url->scheme() != "https")) std::abort();
            break;
        }
        case Decision::Copy:
            break;
    }
    core::RunLoop::main().runUntilIdle(1.0);
    return 0;
}
