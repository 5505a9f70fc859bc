// The floor the start-up goal is set against: a bare Qt Widgets program that opens a window of the
// application's size and draws one frame, then ends through the same first-frame probe.
#include <QApplication>
#include <QWidget>

#include "bench/support/BareFrame.h"

namespace {

class BareWidget : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override { bench::drawBareFrame(*this); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWidget window;
    window.resize(375, 667);
    window.show();
    return QApplication::exec();
}
