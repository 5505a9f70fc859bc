#include "platform/web/detail/EngineProfile.h"

#include <unistd.h>

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cstdlib>

#include "platform/core/DataFolder.h"
#include "platform/ui/detail/Gui.h"
#include "platform/web/NavigationPolicy.h"

namespace web::detail {

namespace {

// Nothing of a link or outside scheme loads in the engine: its links go to the navigation decision, its
// other uses (an image, a frame's source) are refused.
class LinkSchemeRefusal : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QWebEngineProfile* makeProfile() {
    if (geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    // The engine's start-up report is of no use to the resident.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    ui::detail::ensureGui();

    // Link schemes and outside schemes are known to the engine, so that every navigation to them is asked.
    auto schemes = NavigationPolicy::linkSchemes();
    schemes.insert(NavigationPolicy::outsideSchemes().begin(), NavigationPolicy::outsideSchemes().end());
    for (const std::string& name : schemes) {
        QWebEngineUrlScheme scheme(QByteArray::fromStdString(name));
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }

    auto* profile = new QWebEngineProfile(QStringLiteral("pages"));  // lives as long as the process
    const QString folder = QString::fromStdString(core::DataFolder::file("WebPages"));
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(folder + QStringLiteral("/Cache"));
    auto* refusal = new LinkSchemeRefusal(profile);
    for (const std::string& name : schemes) {
        profile->installUrlSchemeHandler(QByteArray::fromStdString(name), refusal);
    }
    return profile;
}

}  // namespace

QWebEngineProfile* EngineProfile::shared() {
    static QWebEngineProfile* profile = makeProfile();
    return profile;
}

}  // namespace web::detail

// The engine's library (built apart from our code) frees some of its objects as a smaller type than it made
// them; the address sanitizer's check for that is off in programs that carry the engine. Every other check
// stays on.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
