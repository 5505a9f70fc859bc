/*
 * Draws the scan overlay and runs its sweeping line. The scan square's side comes from the
 * screen's width and its place from the rectangle being drawn, while startScan works out the place
 * from the screen's height less the navigation bar. Square, line and hint therefore line up only
 * when the view fills that area. The line and the hint are made on first use and kept for later
 * starts.
 */
#include "app/Foundation/Widgets/QRCodeOverLayView.h"

#include <cmath>
#include <limits>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"

namespace {

// What the screen keeps on each side of the scan frame, together.
constexpr double kScanMargins = 96.0;
constexpr double kDimAlpha = 0.48;
constexpr double kHintGap = 10.0;
constexpr double kHintHeight = 30.0;

}  // namespace

QRCodeOverLayView::QRCodeOverLayView() : QRCodeOverLayView(ui::Rect()) {}

QRCodeOverLayView::QRCodeOverLayView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
    // The camera picture must show through the scan square, so the view may not count as covering
    // what lies beneath it.
    setOpaque(false);
}

double QRCodeOverLayView::scanSide() {
    return ui::Screen::bounds().size.width - kScanMargins;
}

ui::Rect QRCodeOverLayView::scanFrame(const ui::Rect& rect) {
    const double side = scanSide();
    const double dx = ceilToPoint(rect.origin.x + (rect.width() - side) / 2);
    const double dy = ceilToPoint(rect.origin.y + (rect.height() - side) / 2);
    // Each inset is taken off two opposite sides. For a 375 by 603 rectangle at the origin they
    // are 48 and 162, which leaves a square of 279 at (48, 162).
    return rect.insetBy(dx, dy);
}

void QRCodeOverLayView::drawRect(ui::GraphicsContext& context, const ui::Rect& rect) {
    const ui::Rect frame = scanFrame(rect);
    // The dim goes around the frame rather than being cleared out of it: clearing would also wipe the camera
    // picture drawn below, which must show through undimmed.
    const ui::Color dim = ui::Color::black().withAlpha(kDimAlpha);
    const double frameBottom = frame.origin.y + frame.height();
    const double frameRight = frame.origin.x + frame.width();
    const double rectBottom = rect.origin.y + rect.height();
    const double rectRight = rect.origin.x + rect.width();
    // The top and bottom strips take the full width and the side strips only the frame's height,
    // so no two overlap; translucent fills that met would look darker there.
    context.fillRect(ui::Rect(rect.origin.x, rect.origin.y, rect.width(), frame.origin.y - rect.origin.y),
                     dim);
    context.fillRect(ui::Rect(rect.origin.x, frameBottom, rect.width(), rectBottom - frameBottom), dim);
    context.fillRect(ui::Rect(rect.origin.x, frame.origin.y, frame.origin.x - rect.origin.x, frame.height()),
                     dim);
    context.fillRect(ui::Rect(frameRight, frame.origin.y, rectRight - frameRight, frame.height()), dim);

    const ui::Image topLeft = ui::Image::named("ScanQR1");
    const ui::Image topRight = ui::Image::named("ScanQR2");
    const ui::Image bottomLeft = ui::Image::named("ScanQR3");
    const ui::Image bottomRight = ui::Image::named("ScanQR4");
    // The marks keep their own size and lie inside the frame, so those on the right and bottom are
    // moved back by their width or height.
    context.drawImage(topLeft, ui::Rect(frame.origin, topLeft.size()));
    context.drawImage(
        topRight, ui::Rect(ui::Point(frameRight - topRight.size().width, frame.origin.y), topRight.size()));
    context.drawImage(bottomLeft, ui::Rect(ui::Point(frame.origin.x, frameBottom - bottomLeft.size().height),
                                           bottomLeft.size()));
    context.drawImage(bottomRight, ui::Rect(ui::Point(frameRight - bottomRight.size().width,
                                                      frameBottom - bottomRight.size().height),
                                            bottomRight.size()));
}

ui::ImageView& QRCodeOverLayView::scanningImageView() {
    if (!scanningImageView_) {
        scanningImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("qr_line"));
        addSubview(scanningImageView_);
    }
    return *scanningImageView_;
}

ui::Label& QRCodeOverLayView::bottomLabel() {
    if (!bottomLabel_) {
        bottomLabel_ = std::make_shared<ui::Label>();
        bottomLabel_->setFont(theme::font(13));
        bottomLabel_->setTextAlignment(ui::TextAlignment::Center);
        bottomLabel_->setTextColor(ui::Color::white());
        bottomLabel_->setBackgroundColor(ui::Color::clear());
        bottomLabel_->setText(kHint);
        addSubview(bottomLabel_);
    }
    return *bottomLabel_;
}

void QRCodeOverLayView::startScan() {
    const ui::Rect screen = ui::Screen::bounds();
    const double side = scanSide();
    const double below = screen.height() - kNavigationBarHeight;
    ui::ImageView& line = scanningImageView();
    // A sweep left running by an earlier start would carry on from wherever it is; each start begins at the
    // top.
    line.layer().removeAllAnimations();
    // On a 375 by 667 screen, below is 603 and side 279: the line starts at 160.5, near the
    // square's top at 162, and the sweep takes it 276 down to 436.5.
    line.setFrame(ui::Rect((screen.width() - side) / 2, (below - side - kLineHeight) / 2, side, kLineHeight));
    ui::ViewAnimation::animate(kSweepDuration, 0, ui::AnimationCurveLinear | ui::AnimationRepeat,
                               [&line, side] {
                                   line.setHidden(false);
                                   ui::Rect frame = line.frame();
                                   frame.origin.y += side - kLineHeight;
                                   line.setFrame(frame);
                               });
    // On the same screen the hint lies at 279 + 162 + 10 = 451, ten points under the square's
    // bottom.
    bottomLabel().setFrame(ui::Rect(0, side + (below - side) / 2 + kHintGap, screen.width(), kHintHeight));
}

void QRCodeOverLayView::stopScan() {
    // If no scan has started yet, this makes the line and hides it; startScan shows it again.
    scanningImageView().setHidden(true);
}
