// The floor of the offscreen start and of the memory figures: a bare Qt program without the widget layer that
// opens a raster window of the application's size and draws one frame, then ends through the first-frame
// probe.
#include <QGuiApplication>
#include <QRasterWindow>

#include "bench/support/BareFrame.h"

namespace {

class BareWindow : public QRasterWindow {
  protected:
    void paintEvent(QPaintEvent*) override { bench::drawBareFrame(*this); }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    BareWindow window;
    window.resize(375, 667);
    window.show();
    return QGuiApplication::exec();
}
