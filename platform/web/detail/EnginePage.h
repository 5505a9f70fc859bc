#pragma once

#include <QWebEnginePage>
#include <functional>

#include "platform/web/NavigationPolicy.h"

namespace web::detail {

// The engine's page: puts every navigation to a decision before the engine starts it, and lets a server
// certificate the engine does not know through only when it leads to one of our trusted authorities.
class EnginePage : public QWebEnginePage {
  public:
    // Answers whether the engine loads the URL; gets the engine's own kind of navigation.
    using Decide = std::function<bool(const QUrl& url, EngineNavigation navigation, bool mainFrame)>;

    EnginePage(QWebEngineProfile* profile, QObject* parent, Decide decide);
    // No more decisions: every navigation is refused from now on (the page's owner is going away).
    void forgetDecisions() { decide_ = nullptr; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    Decide decide_;
};

}  // namespace web::detail
