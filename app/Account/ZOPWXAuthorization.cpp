#include "app/Account/Public/ZOPWXAuthorization.h"

#include <optional>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Log.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/views/Window.h"

namespace {
constexpr std::size_t kStateBytes = 16;
}  // namespace

ZOPWXAuthorization& ZOPWXAuthorization::shared() {
    static ZOPWXAuthorization authorization;
    return authorization;
}

bool ZOPWXAuthorization::sendAuthRequest() {
    const std::string state = core::randomHex(kStateBytes);
    if (state.empty()) {
        QV_LOG_WARN("no random state for the WeChat authorisation; nothing is sent");
        return false;
    }
    pendingState_ = state;
    return services::WeChatApp::shared().sendAuth({kScope, state});
}

void ZOPWXAuthorization::handleResponse(const services::WeChatResponse& response) {
    if (pendingState_.empty() || response.state != pendingState_) {
        QV_LOG_WARN("a WeChat authorisation answer without our pending state; ignored");
        return;
    }
    pendingState_.clear();
    if (response.errCode != services::WeChatResponse::kSuccess) return;
    // Binding stores the returned user, which signs the resident in.
    // lifetime: the binding signs the resident in whatever screen is showing; its block holds nothing.
    ZOPNetAPIManager::sharedManager().wGetIsBindByCodeWithWxCode(
        response.code, [](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
            if (error) return;
            if (auto* window = ui::Window::keyWindow()) hudPostMessage(*window, std::string(kBoundText));
        });
}
