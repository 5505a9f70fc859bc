// Feeds the links a web page follows, as the in-app web page decides on them before its web view loads them
// (ZOPWebLinkDecision) and, for the bridge links of the application's own scheme, as the page reads them
// (ZOPWebBridgeLink: the share, the item and shop for the cart and whether the cart takes them) and answers
// them (ZOPWebRemind: calendar reminders, answered through the page's callback). The first byte picks the
// page that follows the link: a page of the product's web host, the page's own bundled file or a foreign
// page, during its first load or after it. An answer calls the callback the link named, by a plain name, with
// JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/common.h>
#include <nlohmann/json.hpp>

#include "app/App/ZOPWebBridgeLink.h"
#include "app/App/ZOPWebLinkDecision.h"
#include "app/App/ZOPWebRemind.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"

namespace {

constexpr const char* kOwnPage = "https://m.quilvane.test/h5/campaign.html?v=2";
constexpr const char* kBundledFile = "/bundle/h5/rules.html";

ZOPWebLinkDecision::Page pageFor(std::uint8_t choice) {
    const bool firstTime = (choice & 4) != 0;
    switch (choice % 4) {
        case 0:
            return {"", kOwnPage, firstTime, kOwnPage};
        case 1:
            return {kBundledFile, "", firstTime, std::string("file://") + kBundledFile};
        case 2:
            return {"", "https://elsewhere.test/page.html", firstTime, "https://elsewhere.test/page.html"};
        default:
            return {"", kOwnPage, firstTime, "https://m.quilvane.test:8443/h5/campaign.html"};
    }
}

void checkAnswer(const std::string& callback, const std::string& script) {
    const std::string head = "window." + callback + "(";
    if (!ZOPWebRemind::isCallbackName(callback) || script.compare(0, head.size(), head) != 0 ||
        script.back() != ')') {
        std::abort();
    }
    const std::string answer = script.substr(head.size(), script.size() - head.size() - 1);
    if (nlohmann::json::parse(answer, nullptr, false).is_discarded()) std::abort();
}

void remind(const ZOPWebBridgeLink& link) {
    static const std::string path = core::DataFolder::file("web-bridge-reminders.json");
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    auto calendar = std::make_shared<RQActionOnCalendar>(std::make_shared<services::EventStore>(path));
    const std::string callback = link.value("callback");
    ZOPWebRemind::serve(link.query(), calendar,
                        [&callback](const std::string& script) { checkAnswer(callback, script); });
}

void act(const ZOPWebBridgeLink& link) {
    if (link.host() == "share") {
        if (link.sharesNow()) (void)(link.value("title") + link.value("content") + link.value("url"));
    } else if (link.host() == "addtocart") {
        if (const auto item = link.cartItem()) {
            (void)ZOPSettings::sharedInstance().shopCar()->canAddTeam(item->team, item->partner);
        }
    } else if (link.host() == "remind") {
        remind(link);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    core::DataFolder::useTemporary();
    core::Log::setLevel(spdlog::level::off);
    core::Settings::shared().setForTesting({{"webHost", "m.quilvane.test"}, {"webDomain", "quilvane.test"}});
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Calendar,
                                                        services::AuthorizationStatus::Authorized);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto url = core::Url::parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!url) return 0;
    const auto outcome = ZOPWebLinkDecision::decide(*url, pageFor(data[0]));
    using Action = ZOPWebLinkDecision::Action;
    if (outcome.action == Action::Bridge) {
        act(ZOPWebBridgeLink(*url));
    } else if (outcome.action == Action::Router) {
        ZOPUrlHandle::sharedInstance().handelUrl(url->string());
    } else if (outcome.action == Action::OpenPage && !core::Url::parse(outcome.address)) {
        std::abort();  // a new page opens at an address
    }
    core::RunLoop::main().runUntilIdle(1.0);
    return 0;
}
