// The floor the start-up goal is set against: a bare Qt Widgets program that opens a window of the
// application's size and draws one frame (a fill and one line of Chinese text at 2x, as BareWindow.cpp), then
// ends through the same first-frame probe.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/host/FirstFrameProbe.h"

namespace {

class BareWidget : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QImage frame(750, 1334, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            p.scale(2, 2);
            p.fillRect(QRectF(0, 0, 375, 667), QColor(247, 247, 240));
            QFont font("Noto Sans CJK SC");
            font.setPointSizeF(17);
            p.setFont(font);
            p.drawText(QRectF(0, 20, 375, 44), Qt::AlignCenter, QStringLiteral("首页"));
        }
        QPainter painter(this);
        painter.drawImage(QRectF(0, 0, 375, 667), frame);
        host::FirstFrameProbe::frameDrawn();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWidget window;
    window.resize(375, 667);
    window.show();
    return QApplication::exec();
}
