#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace host {

// Drives core::RunLoop::main() from Qt's event loop in real time: woken (from any thread) when work arrives,
// it runs what is due and sleeps until the next due time.
class RealTimeLoop : public QObject {
  public:
    static RealTimeLoop& shared();
    void start();
    void pump();
    // Runs what is due now (pump) and has the window that shows the program (shows) drawn anew: what an
    // action changed (a screen reader's press, a text it typed) is on the screen before the next question.
    void settle();
    // The desktop window that settle() draws anew: the program's, once it is made (none before, or once it
    // is gone).
    void shows(QWindow* window);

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
    QPointer<QWindow> shown_;
    bool started_ = false;
    bool holding_ = false;
};

}  // namespace host
