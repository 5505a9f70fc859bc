#pragma once

#include <QBackingStore>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <future>
#include <memory>

#include "platform/host/reader/ScreenPixels.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/views/Window.h"

class QPainter;

namespace host {

// The desktop window behind Host: paints the ui::Window at 2x into its backing store and feeds it input.
class HostWindow : public QWindow, public ZoomedWindow {
  public:
    // A window of the screen's size, not yet on the desktop; present() gives it its content, open() shows it.
    HostWindow();
    explicit HostWindow(std::shared_ptr<ui::Window> window);
    ~HostWindow() override;

    // Makes the window's memory for its first frame ready while the content is made (the window is not on the
    // desktop yet).
    void prepare();
    // Shows the window on the desktop: with content, its first frame is drawn first, so that the desktop
    // never shows it blank.
    void open();
    // Makes the window fit the screen it opens on: a phone taller or wider than the screen's free area (a
    // title bar left for the window manager) is drawn smaller, with its layout unchanged.
    void fitToScreen();
    // The same for a free area of `available` (device-independent pixels) below a title bar of `titleBar`.
    void fitIn(const ui::Size& available, double titleBar);
    // Window pixels (Qt's device-independent ones) per point: 1, or less on a screen too small for the phone.
    double zoom() const override { return zoom_; }
    // The part of `points` the window fits on a free area of `available` (device-independent pixels, a title
    // bar of `titleBar` taken off its height): at most 1.
    static double zoomFor(const ui::Size& points, const ui::Size& available, double titleBar);

    // Restores the window when minimised, raises it and asks for the keyboard.
    void bringToFront();

    // Shows `window` from the next frame on.
    void present(std::shared_ptr<ui::Window> window);

    // The window's object on the accessibility bus (AccessibleTree).
    QAccessibleInterface* accessibleRoot() const override;

  protected:
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A frame asked for is painted. Input methods (pinyin): their composition becomes marked text in the
    // first responder, their commit typed text.
    bool event(QEvent* event) override;

  private:
    // Hands the content to the desktop, if the window is on it, drawing it first unless drawn already.
    void paint();
    // Draws the content into the window's pixels.
    void draw();
    void fitTo(const ui::Size& points);
    void afterInput();
    // A position in the window as the point of the content under it.
    ui::Point pointAt(const QPointF& position) const;
    // The keyboard's focus ring around the focused view (KeyFocus).
    void drawFocusRing(QPainter& painter) const;
    // The frame's pixels per point: the window's own device pixels, so that a frame is handed to the desktop
    // as it is, never scaled on the way.
    double frameScale() const;

    std::shared_ptr<ui::Window> window_;
    // The window's frame at the window's pixels while it is drawn. It is not kept from one paint to the next:
    // its 4 MB would stay taken while the window is still, which is most of the time.
    QImage frame_;
    // The window's pixels the desktop shows.
    QBackingStore backingStore_;
    // The first frame's and the desktop's pixels being cleared (prepare()); the first frame waits for it.
    std::future<void> firstFrameReady_;
    // The pictures in sight when the window's content was given, decoded while the desktop shows the window.
    ui::detail::PicturesDecoding picturesDecoded_;
    QTimer frameTimer_;
    std::uint64_t paintedGeneration_ = 0;
    // The window's pixels hold the frame drawn before it was shown, not yet handed to the desktop.
    bool drawnAhead_ = false;
    // The X server shows that frame as the window's background until the window's own first flush.
    bool background_ = false;
    double zoom_ = 1.0;
};

}  // namespace host
