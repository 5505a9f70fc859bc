#pragma once

#include <QObject>
#include <QTimer>

namespace host {

// Drives core::RunLoop::main() from Qt's event loop in real time: woken (from any thread) when work arrives,
// it runs what is due and sleeps until the next due time.
class RealTimeLoop : public QObject {
  public:
    static RealTimeLoop& shared();
    void start();
    void pump();

    // Holds the loop's work (answers, timers) until a window's first frame is drawn, or `seconds` at most
    // (a window that is never exposed, e.g. started minimised): the first frame shows what the application
    // set up while launching as soon as the desktop exposes the window, and answers that arrive meanwhile
    // are handled right after it.
    void holdUntilFirstFrame(double seconds);
    // A window drew a frame: work held for it runs on the event loop's next turn.
    void frameDrawn();

  private:
    RealTimeLoop();
    void rearm();
    void release();

    QTimer timer_;
    bool started_ = false;
    bool holding_ = false;
};

}  // namespace host
