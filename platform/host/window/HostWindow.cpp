#include "platform/host/window/HostWindow.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/ApplicationLifecycle.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/host/keys/ReaderKeys.h"
#include "platform/host/loop/RealTimeLoop.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/window/FirstFrameProbe.h"
#include "platform/host/window/FrameCopy.h"
#include "platform/host/window/ShortcutMenu.h"
#include "platform/host/window/UnsharedImage.h"
#include "platform/host/window/WindowBackground.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/detail/FrameDrawing.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/VisiblePictures.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/lists/WheelScroll.h"
#include "platform/ui/text/EditMenu.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/Screen.h"

namespace host {

namespace {
// The longest the application's work waits for the window's first frame.
constexpr double kFirstFrameWait = 0.5;
}  // namespace

HostWindow::HostWindow() : backingStore_(this) {
    fitTo(ui::Screen::bounds().size);
    setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setTitle("Quilvane");
    ReaderKeys::install();
    // About sixty frames a second, painting only when something changed or moves.
    frameTimer_.setInterval(16);
    QObject::connect(&frameTimer_, &QTimer::timeout, [this] {
        if (ui::Layer::displayGeneration() != paintedGeneration_ || ui::Layer::hasRunningAnimations()) {
            requestUpdate();
        }
    });
    frameTimer_.start();
    // Focus and minimising drive the application's state: active, inactive, background.
    const auto follow = [this] {
        core::ApplicationLifecycle::shared().windowChanged((windowStates() & Qt::WindowMinimized) != 0,
                                                           isActive());
        afterInput();
    };
    QObject::connect(this, &QWindow::activeChanged, follow);
    QObject::connect(this, &QWindow::windowStateChanged, follow);
}

HostWindow::HostWindow(std::shared_ptr<ui::Window> window) : HostWindow() {
    present(std::move(window));
}

HostWindow::~HostWindow() {
    if (window_) AccessibleTree::uninstall();
}

void HostWindow::present(std::shared_ptr<ui::Window> window) {
    if (window_) AccessibleTree::uninstall();
    window_ = std::move(window);
    fitTo(window_->bounds().size);
    AccessibleTree::install(*this, *window_);
    Arrival::reset();
    // A web page that lets the focus go (Tab past its last link): the keyboard goes on to the next view.
    ui::detail::FocusPassing::install([](ui::View& from, bool forward) {
        ui::Window* shown = from.window();
        if (shown == nullptr || !from.isFirstResponder() || !from.resignFirstResponder()) return;
        KeyFocus::advance(*shown, forward);
    });
    ui::detail::FocusPassing::installWhere([] { return KeyFocus::readFocus(); });
    window_->layoutIfNeeded();
    picturesDecoded_ = ui::detail::startDecodingVisiblePictures(*window_);
    requestUpdate();
}

void HostWindow::fitTo(const ui::Size& points) {
    // The phone's screen has one size: the window manager is told so (its smallest and largest size are the
    // same), offers neither maximising nor resizing, and the window never shows more than the screen.
    const QSize size(qRound(points.width * zoom_), qRound(points.height * zoom_));
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

double HostWindow::zoomFor(const ui::Size& points, const ui::Size& available, double titleBar) {
    if (points.width <= 0 || points.height <= 0) return 1.0;
    return std::min({1.0, available.width / points.width, (available.height - titleBar) / points.height});
}

void HostWindow::fitToScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    // The window manager's title bar, about 30 of the screen's own pixels.
    constexpr double kTitleBarPixels = 30;
    const QRect free = shown->availableGeometry();
    fitIn(ui::Size(free.width(), free.height()), kTitleBarPixels / devicePixelRatio());
}

void HostWindow::fitIn(const ui::Size& available, double titleBar) {
    const ui::Size points = window_ ? window_->bounds().size : ui::Screen::bounds().size;
    zoom_ = zoomFor(points, available, titleBar);
    fitTo(points);
}

ui::Point HostWindow::pointAt(const QPointF& position) const {
    return {position.x() / zoom_, position.y() / zoom_};
}

void HostWindow::open() {
    // The desktop shows the window once its first frame is drawn: from its mapping on it shows the content,
    // never a blank window while the application launches, nor while the program waits for a processor to
    // handle the expose that follows the mapping.
    if (window_ && !isVisible()) {
        draw();
        drawnAhead_ = true;
        if (const auto* shown = dynamic_cast<const QImage*>(backingStore_.paintDevice())) {
            background_ = WindowBackground::set(*this, *shown);
        }
    }
    // From here the window's first frame goes to the desktop before any of the application's work runs:
    // showing the window changes its state, which would otherwise run the work before the window is mapped.
    RealTimeLoop::shared().holdUntilFirstFrame(kFirstFrameWait);
    show();
}

void HostWindow::prepare() {
    create();
    // The first frame and the window's pixels for the desktop: their pages are cleared on another thread
    // while the application launches, so that the first frame finds them mapped.
    const QSize pixels = ui::detail::frameSize(ui::Screen::bounds().size, frameScale());
    frame_ = unsharedImage(pixels.width(), pixels.height());
    ui::detail::setPointResolution(frame_);
    backingStore_.resize(size());
    std::vector<std::pair<uchar*, std::size_t>> pages;
    if (!frame_.isNull()) pages.emplace_back(frame_.bits(), static_cast<std::size_t>(frame_.sizeInBytes()));
    if (auto* shown = dynamic_cast<QImage*>(backingStore_.paintDevice());
        shown != nullptr && !shown->isNull()) {
        pages.emplace_back(shown->bits(), static_cast<std::size_t>(shown->sizeInBytes()));
    }
    if (pages.empty()) return;
    firstFrameReady_ = std::async(std::launch::async, [pages = std::move(pages)] {
        for (const auto& [bytes, count] : pages) std::memset(bytes, 0, count);
    });
}

void HostWindow::bringToFront() {
    if ((windowStates() & Qt::WindowMinimized) != 0 || !isVisible()) {
        showNormal();
    }
    raise();
    requestActivate();
}

QAccessibleInterface* HostWindow::accessibleRoot() const {
    return QAccessible::queryAccessibleInterface(const_cast<HostWindow*>(this));
}

void HostWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) paint();
}

void HostWindow::paint() {
    if (!window_ || !isExposed()) return;
    // The frame drawn before the window was shown is handed over as it is, at once; what changed since it
    // was drawn follows in the next frame.
    const bool ahead = std::exchange(drawnAhead_, false);
    if (!ahead) {
        // The focus moves into what came in front before the frame (and its ring) is drawn.
        Arrival::follow(*window_);
        draw();
    }
    backingStore_.flush(QRect(QPoint(0, 0), size()));
    if (std::exchange(background_, false)) WindowBackground::clear(*this);
    FirstFrameProbe::frameDrawn();
    if (ahead) {
        // The focus arrives at the first screen once its frame is out: finding where it goes walks every
        // view the keys reach, and nothing of that frame shows where it went. The ring, where the focus
        // shows one, comes with the next frame.
        Arrival::follow(*window_);
        if (!KeyFocus::ringRect().isEmpty()) requestUpdate();
    }
    RealTimeLoop::shared().frameDrawn();
    AccessibleTree::follow();
}

void HostWindow::draw() {
    paintedGeneration_ = ui::Layer::displayGeneration();
    // The first frame's pages were cleared on another thread.
    const bool first = firstFrameReady_.valid();
    const auto state =
        first && !frame_.isNull() ? ui::detail::FrameState::Clear : ui::detail::FrameState::Drawn;
    if (first) firstFrameReady_.get();
    // The pictures decoding since the content was given are drawn as they come.
    const auto pictures = picturesDecoded_.active() ? ui::detail::PicturesInSight::BeingDecoded
                                                    : ui::detail::PicturesInSight::Decode;
    const double scale = frameScale();
    ui::detail::drawFrame(*window_, scale, frame_, state, pictures);
    const QRect whole(QPoint(0, 0), size());
    if (backingStore_.size() != size()) backingStore_.resize(size());
    backingStore_.beginPaint(whole);
    {
        QPaintDevice* pixels = backingStore_.paintDevice();
        auto* image = dynamic_cast<QImage*>(pixels);
        const bool copied = image != nullptr && copyOverBlack(frame_, *image);
        QPainter painter(pixels);
        if (!copied) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.fillRect(whole, Qt::black);
            painter.drawImage(QRectF(0, 0, frame_.width() / scale * zoom_, frame_.height() / scale * zoom_),
                              frame_);
        }
        drawFocusRing(painter);
    }
    backingStore_.endPaint();
    // Given back once the frame is in the desktop's pixels.
    frame_ = QImage();
    picturesDecoded_.finish();
}

void HostWindow::drawFocusRing(QPainter& painter) const {
    const ui::Rect ring = KeyFocus::ringRect();
    if (ring.isEmpty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 122, 255), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.scale(zoom_, zoom_);
    painter.drawRoundedRect(QRectF(ring.x() + 1, ring.y() + 1, ring.width() - 2, ring.height() - 2), 4, 4);
}

double HostWindow::frameScale() const {
    return devicePixelRatio() * zoom_;
}

void HostWindow::afterInput() {
    RealTimeLoop::shared().pump();
    requestUpdate();
    // The focus may have moved to or from a text input.
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

bool HostWindow::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        paint();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        AccessibleTree::windowActivated();
        requestUpdate();
    }
    if (event->type() == QEvent::InputMethodQuery) {
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        query->setValue(Qt::ImEnabled, ui::TextInput::current() != nullptr);
        query->accept();
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty()) {
            window_->sendText(input->commitString().toStdString());
        }
        if (ui::TextInput* current = ui::TextInput::current()) {
            current->setMarkedText(input->preeditString().toStdString());
        }
        event->accept();
        afterInput();
        return true;
    }
    return QWindow::event(event);
}

namespace {

// The text input under a point of the window (the input itself or a view inside it), if any.
ui::View* textInputAt(ui::Window& window, ui::Point point) {
    ui::View* hit = window.hitTest(point, nullptr);
    while (hit != nullptr && dynamic_cast<ui::TextInput*>(hit) == nullptr) hit = hit->superview();
    return hit;
}

}  // namespace

void HostWindow::mousePressEvent(QMouseEvent* event) {
    KeyFocus::pointerPressed();
    const ui::Point point = pointAt(event->position());
    if (event->button() == Qt::RightButton && !window_->isTouchDown()) {
        // On a text input the edit menu, elsewhere the program's shortcuts.
        ui::View* hit = textInputAt(*window_, point);
        if (hit == nullptr || ui::EditMenu::showFor(*hit) == nullptr) ShortcutMenu::show(*window_);
        afterInput();
        return;
    }
    if (event->button() == Qt::MiddleButton && !window_->isTouchDown()) {
        // On a text input the desktop's primary selection, pasted where the pointer is.
        if (ui::View* hit = textInputAt(*window_, point); hit != nullptr && hit->becomeFirstResponder()) {
            auto* input = dynamic_cast<ui::TextInput*>(hit);
            input->pasteSelection(input->positionAt(hit->convertPointFrom(point, nullptr)));
        }
        afterInput();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        window_->sendTouch(ui::TouchPhase::Began, point);
        afterInput();
    }
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && window_->isTouchDown()) {
        window_->sendTouch(ui::TouchPhase::Moved, pointAt(event->position()));
        afterInput();
    }
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window_->isTouchDown()) {
        window_->sendTouch(ui::TouchPhase::Ended, pointAt(event->position()));
        afterInput();
    }
}

void HostWindow::wheelEvent(QWheelEvent* event) {
    if (window_->isTouchDown()) {
        return;
    }
    // A touchpad's pixels as they come, else the wheel's notches a few lines each.
    const ui::Point delta =
        event->pixelDelta().isNull()
            ? ui::WheelScroll::fromAngle(event->angleDelta().x(), event->angleDelta().y())
            : ui::WheelScroll::fromPixels(event->pixelDelta().x(), event->pixelDelta().y());
    if (ui::WheelScroll::send(*window_, pointAt(event->position()), delta)) {
        afterInput();
    }
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    if (!KeyInput::handle(*this, *window_, *event)) event->ignore();
    afterInput();
}

}  // namespace host
