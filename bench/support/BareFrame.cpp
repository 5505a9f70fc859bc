#include "bench/support/BareFrame.h"

#include <QPainter>

#include "platform/host/window/FirstFrameProbe.h"

namespace bench {

void drawBareFrame(QPaintDevice& window) {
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
    QPainter painter(&window);
    painter.drawImage(QRectF(0, 0, 375, 667), frame);
    host::FirstFrameProbe::frameDrawn();
}

}  // namespace bench
