/*
 * Holds copyOverBlack() to the result of QPainter: a frame copied into a target must give the very
 * pixels that painting it over black gives. Where the pair of images does not suit, the copy must
 * refuse and leave the target as it was, so that a caller can still paint.
 */
#include "platform/host/window/FrameCopy.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// A frame with what a window's content holds: opaque colours, a half-covered edge and a clear corner.
QImage sampleFrame() {
    QImage frame(8, 6, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is blended over it.
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.fillRect(0, 0, 8, 4, QColor(250, 200, 30));
    painter.fillRect(2, 1, 3, 2, QColor(0, 122, 255, 128));
    // Rows 4 and 5 lie below the opaque band, so this red keeps its alpha of 64 and columns 4 to 7
    // stay clear.
    painter.fillRect(0, 4, 4, 2, QColor(255, 0, 0, 64));
    return frame;
}

// The window's pixels as the painter makes them: black, the frame drawn over it.
QImage paintedOverBlack(const QImage& frame, QImage::Format format) {
    QImage target(frame.size(), format);
    QPainter painter(&target);
    painter.fillRect(target.rect(), Qt::black);
    painter.drawImage(0, 0, frame);
    return target;
}

TEST(FrameCopy, GivesThePixelsPaintingTheFrameOverBlackGives) {
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        const QImage frame = sampleFrame();
        QImage target(frame.size(), format);
        // White shows up any pixel the copy skips: under the clear corner the target must turn
        // black.
        target.fill(Qt::white);
        ASSERT_TRUE(host::copyOverBlack(frame, target));
        EXPECT_EQ(target, paintedOverBlack(frame, format));
    }
}

TEST(FrameCopy, LeavesPairsItCannotCopyToThePainter) {
    const QImage frame = sampleFrame();
    struct Case {
        const char* name;
        QImage frame;
        QImage target;
    };
    const Case cases[] = {
        {"a target of another size", frame, QImage(9, 6, QImage::Format_RGB32)},
        {"a target of 16 bits a pixel", frame, QImage(frame.size(), QImage::Format_RGB16)},
        {"a frame not premultiplied", frame.convertToFormat(QImage::Format_ARGB32),
         QImage(frame.size(), QImage::Format_RGB32)},
        {"no frame", QImage(), QImage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = c.target;
        if (!target.isNull()) target.fill(Qt::white);
        // The two images share their pixels until one is written to; a write to the target
        // detaches it, so this one keeps the old pixels.
        const QImage before = target;
        EXPECT_FALSE(host::copyOverBlack(c.frame, target));
        EXPECT_EQ(target, before);
    }
}

}  // namespace
