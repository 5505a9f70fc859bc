#pragma once

#include <sys/types.h>

#include <QAccessible>
#include <QByteArray>
#include <map>
#include <vector>

#include "platform/web/detail/EngineWire.h"
#include "platform/web/detail/PageEngine.h"

class QSocketNotifier;

namespace web::detail {

class RemotePage;

// The program's end of the page process (platform/webengine): started when the first page opens, told to end
// when the last one closes (it then ends its engine and the engine's own processes), started again by the
// next page. It carries the pages' calls there and their reports and questions back; the program never
// waits on the process. Main thread only.
class PageProcess : private QAccessible::ActivationObserver {
  public:
    static PageProcess& shared();

    // Opens `page` at `size` in the process, starting the process with `setup` first when it is not running;
    // returns the page's id.
    wire::PageId open(RemotePage& page, ui::Size size, const EngineSetup& setup);
    // Closes the page; with the last page the process ends.
    void close(wire::PageId id);
    void send(const wire::Writer& message);

    // The running process, or -1 (tests).
    pid_t pid() const { return pid_; }

  private:
    PageProcess();
    ~PageProcess() override;
    // From when a screen reader listens, the pages report their content to it.
    void accessibilityActiveChanged(bool active) override;
    void start(const EngineSetup& setup);
    void end();
    // Reaps the processes that were told to end; waits for them first when `wait`.
    void reap(bool wait);
    void readable();
    void writable();
    void handle(const QByteArray& body);
    void answer(quint32 question, bool yes, const QString& text = {});
    RemotePage* page(wire::PageId id) const;

    int socket_ = -1;
    pid_t pid_ = -1;
    QSocketNotifier* reader_ = nullptr;
    QSocketNotifier* writer_ = nullptr;
    QByteArray in_, out_;
    std::map<wire::PageId, RemotePage*> pages_;
    wire::PageId lastId_ = 0;
    EngineSetup setup_;
    // Processes told to end and not yet reaped.
    std::vector<pid_t> ending_;
};

}  // namespace web::detail
