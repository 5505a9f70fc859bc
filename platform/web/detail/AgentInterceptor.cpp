#include "platform/web/detail/AgentInterceptor.h"

namespace web::detail {

AgentInterceptor::AgentInterceptor(std::shared_ptr<const UserAgentPolicy> agents, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), agents_(std::move(agents)) {}

void AgentInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const std::string& agent = agents_->agentForHost(info.requestUrl().host().toStdString());
    if (!agent.empty()) {
        info.setHttpHeader(QByteArrayLiteral("User-Agent"), QByteArray::fromStdString(agent));
    }
}

}  // namespace web::detail
