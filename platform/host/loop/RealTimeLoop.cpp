/*
 * Runs the core run loop from a single-shot Qt timer. After start() has switched the loop to real
 * time and set its waker, each pump() runs what is due and arms the timer for the next due time,
 * whose timeout pumps again. While holding_ is set pump() neither runs nor arms anything, so
 * release() has to restart the cycle.
 */
#include "platform/host/loop/RealTimeLoop.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"

namespace host {

RealTimeLoop& RealTimeLoop::shared() {
    static auto* loop = new RealTimeLoop();  // lives as long as the process, as the Qt application does
    return *loop;
}

RealTimeLoop::RealTimeLoop() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
}

void RealTimeLoop::start() {
    if (started_) {
        return;
    }
    started_ = true;
    auto& loop = core::RunLoop::main();
    loop.setRealTime(true);
    loop.setWaker([this] {
        // Queued, so that the pump runs on this object's thread from the event loop, not inside
        // the call that added the work.
        QMetaObject::invokeMethod(
            this, [this] { pump(); }, Qt::QueuedConnection);
    });
    rearm();
}

void RealTimeLoop::pump() {
    if (holding_) {
        return;
    }
    core::RunLoop::main().runPending();
    rearm();
}

void RealTimeLoop::settle() {
    pump();
    if (shown_) {
        shown_->requestUpdate();
    }
}

void RealTimeLoop::shows(QWindow* window) {
    shown_ = window;
}

void RealTimeLoop::holdUntilFirstFrame(double seconds) {
    holding_ = true;
    QTimer::singleShot(static_cast<int>(seconds * 1000), this, [this] { release(); });
}

void RealTimeLoop::frameDrawn() {
    if (holding_) {
        QMetaObject::invokeMethod(
            this, [this] { release(); }, Qt::QueuedConnection);
    }
}

void RealTimeLoop::release() {
    if (!holding_) {
        return;
    }
    holding_ = false;
    pump();
}

void RealTimeLoop::rearm() {
    auto& loop = core::RunLoop::main();
    const auto next = loop.nextDueTime();
    if (!next) {
        timer_.stop();
        return;
    }
    // Rounded up, or the timer could fire before the work is due: 0.0123 s becomes 13 ms, not 12.
    // A longer wait than 60000 ms is cut there, and that pump simply arms the timer again.
    const double wait = std::max(0.0, *next - loop.now());
    timer_.start(static_cast<int>(std::min(60000.0, std::ceil(wait * 1000.0))));
}

}  // namespace host
