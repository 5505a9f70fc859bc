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

  private:
    RealTimeLoop();
    void rearm();

    QTimer timer_;
    bool started_ = false;
};

}  // namespace host
