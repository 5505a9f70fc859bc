#include "platform/webengine/EngineProfile.h"

#include <unistd.h>

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cstdlib>

#include "platform/web/detail/PageEngine.h"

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

QWebEngineProfile* makeProfile(const EngineSetup& setup) {
    if (geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    // The engine builds its pages' accessibility objects (ContentReader) once a screen reader listens in the
    // program; on Linux it does so only when asked to here, before it starts.
    setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
    // The engine's start-up report is of no use to the resident.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Pages are drawn in software and read back: the engine needs no OpenGL context shared with the
    // application's (whose making would cost every start of the program).
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    // Link schemes and outside schemes are known to the engine, so that every navigation to them is asked.
    for (const std::string& name : setup.schemes) {
        QWebEngineUrlScheme scheme(QByteArray::fromStdString(name));
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }

    auto* profile = new QWebEngineProfile(QStringLiteral("pages"));  // lives as long as the process
    const QString folder = QString::fromStdString(setup.storageFolder);
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(folder + QStringLiteral("/Cache"));
    auto* refusal = new LinkSchemeRefusal(profile);
    for (const std::string& name : setup.schemes) {
        profile->installUrlSchemeHandler(QByteArray::fromStdString(name), refusal);
    }
    return profile;
}

}  // namespace

QWebEngineProfile* EngineProfile::shared(const EngineSetup& setup) {
    static QWebEngineProfile* profile = makeProfile(setup);
    return profile;
}

}  // namespace web::detail
