// The floor a web page's memory is read against: a plain browser window of Qt's browser engine, the size of
// the application's window, showing the page given on the command line (the stand-in gateway's certificate
// accepted, as the application trusts its authority).
#include <unistd.h>

#include <QApplication>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>

int main(int argc, char** argv) {
    // The engine's sandbox cannot run as root (as the benchmarks may).
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QWebEngineView view;
    QObject::connect(view.page(), &QWebEnginePage::certificateError,
                     [](QWebEngineCertificateError error) { error.acceptCertificate(); });
    view.resize(375, 667);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return QApplication::exec();
}
