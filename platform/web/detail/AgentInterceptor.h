#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <memory>

#include "platform/web/UserAgentPolicy.h"

namespace web::detail {

// Gives each request of a page the user agent its host is to see.
class AgentInterceptor : public QWebEngineUrlRequestInterceptor {
  public:
    AgentInterceptor(std::shared_ptr<const UserAgentPolicy> agents, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  private:
    std::shared_ptr<const UserAgentPolicy> agents_;
};

}  // namespace web::detail
