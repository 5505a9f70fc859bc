#include "platform/ui/detail/Gui.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <cstdlib>

#include "platform/ui/detail/DesktopClipboard.h"
#include "platform/ui/detail/LeakSuppressions.h"
#include "platform/ui/text/Font.h"

namespace ui::detail {

namespace {

KeyGate& keyGate() {
    static KeyGate gate = nullptr;
    return gate;
}

// The application object: a GUI application (no widgets: the program draws its own views, and web pages
// live in a process of their own) whose keys of the desktop pass the key gate first.
class Application : public QGuiApplication {
  public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (keyGate() != nullptr && event->spontaneous() &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            keyGate()(receiver, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        return QGuiApplication::notify(receiver, event);
    }
};

}  // namespace

void setKeyGate(KeyGate gate) {
    keyGate() = gate;
}

void ensureGuiApplicationOnly() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    static int argc = 1;
    static char name[] = "quilvane";
    static char* argv[] = {name, nullptr};
    // No OpenGL context is shared with the browser engine: it draws pages in software in a process of its own
    // (see platform/webengine), and making one would load OpenGL on every start.
    new Application(argc, argv);  // lives as long as the process
    QFont font(QString::fromUtf8(Font::kSystemFamily));
    QGuiApplication::setFont(font);
}

void ensureGui() {
    ensureGuiApplicationOnly();
    // The pasteboard is the desktop's clipboard from the first view on, before the application reads it.
    DesktopClipboard::install();
}

void setPointResolution(QImage& image) {
    constexpr int kDotsPerMeter = static_cast<int>(72.0 / 0.0254 + 0.5);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
}

QPaintDevice* pointDevice() {
    ensureGui();
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        setPointResolution(*image);
        return image;
    }();
    return device;
}

}  // namespace ui::detail
