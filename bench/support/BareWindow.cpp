// The floor of the cold-start benchmark: a bare Qt program that opens a window of the application's size and
// draws one frame (a fill and one line of Chinese text at 2x), then ends through the same first-frame probe.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include "platform/host/FirstFrameProbe.h"

namespace {

class BareWindow : public QRasterWindow {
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
    QGuiApplication app(argc, argv);
    BareWindow window;
    window.resize(375, 667);
    window.show();
    return QGuiApplication::exec();
}
