/*
 * Runs the browser engine in a child process and talks to it over one non-blocking Unix socket.
 * Opening a page starts the child when there is no socket, and closing the last page ends it.
 * Outgoing messages gather in out_ until the socket takes them; incoming bytes gather in in_ until
 * they make whole messages. A question from the child is answered under the number it came with,
 * and other messages go to the page whose id they carry. While socket_ is -1, messages are
 * dropped.
 */
#include "platform/web/detail/PageProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/web/detail/RemotePage.h"

#ifndef QV_PAGE_PROCESS_PROGRAM
#define QV_PAGE_PROCESS_PROGRAM "qv_pages"
#endif

extern char** environ;

namespace web::detail {

namespace {

// The page process's end of the socket is this descriptor there.
constexpr int kProcessSocket = 3;
// How often a process told to end is looked for, and how long it is given before it is killed.
constexpr auto kReapInterval = std::chrono::milliseconds(50);
// In a waiting reap, 100 tries 50 ms apart give a process 5 seconds before it is killed.
constexpr int kReapTries = 100;

// Returns the child's pid, or -1 on failure: posix_spawn returns its error instead of setting
// errno, and pid is then reset because its value is not to be relied on.
pid_t spawnProcess(int socket) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socket, kProcessSocket);
    char program[] = QV_PAGE_PROCESS_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

PageProcess& PageProcess::shared() {
    static PageProcess process;
    return process;
}

PageProcess::PageProcess() {
    QAccessible::installActivationObserver(this);
}

PageProcess::~PageProcess() {
    QAccessible::removeActivationObserver(this);
}

// Without a running process this message is dropped; start() sends it again if a reader is
// listening by then.
void PageProcess::accessibilityActiveChanged(bool active) {
    if (active) send(wire::Writer(wire::Kind::Read));
}

wire::PageId PageProcess::open(RemotePage& page, ui::Size size, const EngineSetup& setup) {
    // Only the page that starts the process has its setup used; pages opened while it runs share
    // that one. After a failed start socket_ is still -1, so the next page tries again.
    if (socket_ < 0) start(setup);
    // Ids go on counting across processes, so a late report for a closed page does not reach a
    // newer one.
    const wire::PageId id = ++lastId_;
    pages_[id] = &page;
    send(wire::Writer(wire::Kind::Make) << id << size.width << size.height);
    return id;
}

void PageProcess::close(wire::PageId id) {
    // An unknown id does nothing. Pages left over from a process that ended by itself are no
    // longer listed, so closing them later cannot end a process started since.
    if (pages_.erase(id) == 0) return;
    send(wire::Writer(wire::Kind::Close) << id);
    if (pages_.empty()) end();
}

void PageProcess::start(const EngineSetup& setup) {
    // One engine at a time keeps the pages' storage: the last one has ended first.
    reap(true);
    // Kept for as long as the process runs, because its certificate questions come later and name
    // no page.
    setup_ = setup;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        QV_LOG_ERROR("no socket for the page process: {}", std::strerror(errno));
        return;
    }
    // Its end is moved past the standard descriptors and the one it takes there, so that it is duplicated
    // (and no longer closed on exec) rather than left where it is.
    const int theirs = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kProcessSocket + 1);
    ::close(ends[1]);
    // Once the child has its copy, the program closes its own copy of that end; otherwise reading
    // would never report that the child has gone.
    pid_ = theirs >= 0 ? spawnProcess(theirs) : -1;
    if (theirs >= 0) ::close(theirs);
    if (pid_ < 0) {
        QV_LOG_ERROR("the page process ({}) cannot be started", QV_PAGE_PROCESS_PROGRAM);
        ::close(ends[0]);
        return;
    }
    socket_ = ends[0];
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    reader_ = new QSocketNotifier(socket_, QSocketNotifier::Read);
    QObject::connect(reader_, &QSocketNotifier::activated, [this] { readable(); });
    writer_ = new QSocketNotifier(socket_, QSocketNotifier::Write);
    writer_->setEnabled(false);
    QObject::connect(writer_, &QSocketNotifier::activated, [this] { writable(); });
    QStringList schemes;
    for (const std::string& scheme : setup.schemes) schemes.append(QString::fromStdString(scheme));
    // Sent before the first page's Make, since open() queues that only after start() returns; out_
    // keeps the order.
    send(wire::Writer(wire::Kind::Setup) << QString::fromStdString(setup.storageFolder) << schemes);
    if (QAccessible::isActive()) send(wire::Writer(wire::Kind::Read));
    QV_LOG_INFO("page process {} started", pid_);
}

void PageProcess::end() {
    if (socket_ < 0) return;
    // Closing the socket tells the process to end; what was not yet sent is of no use to it.
    reader_->setEnabled(false);
    // Both notifiers are switched off before their descriptor closes, and deleted later because
    // end() can run inside the reader's own activated signal.
    writer_->setEnabled(false);
    reader_->deleteLater();
    writer_->deleteLater();
    reader_ = writer_ = nullptr;
    ::close(socket_);
    socket_ = -1;
    in_.clear();
    out_.clear();
    ending_.push_back(pid_);
    QV_LOG_INFO("page process {} told to end", pid_);
    pid_ = -1;
    reap(false);
}

void PageProcess::reap(bool wait) {
    for (int tries = 0; !ending_.empty(); ++tries) {
        // With WNOHANG, waitpid gives 0 while the process still runs. Its pid means it is reaped
        // and -1 that there is nothing to wait for; both take it off the list.
        std::erase_if(ending_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
        if (ending_.empty()) return;
        if (tries == kReapTries) {
            for (const pid_t pid : ending_) ::kill(pid, SIGKILL);
        }
        // Without waiting, one look is taken and the next is left to a timer, so the main thread
        // goes on.
        if (!wait) {
            QTimer::singleShot(kReapInterval, [this] { reap(false); });
            return;
        }
        std::this_thread::sleep_for(kReapInterval);
    }
}

void PageProcess::send(const wire::Writer& message) {
    if (socket_ < 0) return;
    out_ += message.framed();
    writable();
}

// Sends until out_ is empty or the socket is full. If 4000 of 10000 bytes are taken, the other
// 6000 stay at the front, and the write notifier calls again when there is room. The notifier is
// off while out_ is empty, as a writable socket would otherwise fire it constantly.
void PageProcess::writable() {
    while (!out_.isEmpty()) {
        const ssize_t wrote =
            ::send(socket_, out_.constData(), static_cast<size_t>(out_.size()), MSG_NOSIGNAL);
        if (wrote > 0) {
            out_.remove(0, wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) out_.clear();  // the process has gone
        break;
    }
    writer_->setEnabled(!out_.isEmpty());
}

void PageProcess::readable() {
    if (!wire::readAvailable(socket_, in_)) {
        QV_LOG_WARN("the page process ended by itself");
        // Cleared first, so that the pages' own close() calls find nothing to do later.
        pages_.clear();
        end();
        return;
    }
    // A report may close the last page, which ends the process.
    QByteArray body;
    while (socket_ >= 0 && wire::takeMessage(in_, body)) handle(body);
}

RemotePage* PageProcess::page(wire::PageId id) const {
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : found->second;
}

void PageProcess::answer(quint32 question, bool yes, const QString& text) {
    send(wire::Writer(wire::Kind::Answer) << question << yes << text);
}

// Fields are read in the order they were written, and message.ok() is looked at only after the
// last read. A question about a page that has closed is still answered, with no or an empty text,
// so the asker is not left without a reply.
void PageProcess::handle(const QByteArray& body) {
    using wire::Kind;
    wire::Reader message(body);
    switch (message.kind()) {
        case Kind::Decide: {
            const auto question = message.read<quint32>();
            RemotePage* asking = page(message.read<wire::PageId>());
            const auto url = message.read<QString>().toStdString();
            const auto navigation = static_cast<EngineNavigation>(message.read<qint32>());
            const auto mainFrame = message.read<bool>();
            const auto afterTap = message.read<bool>();
            const bool yes = asking != nullptr && message.ok() && asking->client().decide &&
                             asking->client().decide(url, navigation, mainFrame, afterTap);
            answer(question, yes);
            return;
        }
        case Kind::UserAgent: {
            const auto question = message.read<quint32>();
            RemotePage* asking = page(message.read<wire::PageId>());
            const auto scheme = message.read<QString>().toStdString();
            const auto host = message.read<QString>().toStdString();
            const auto port = message.read<qint32>();
            std::string agent;
            if (asking != nullptr && message.ok() && asking->client().userAgent) {
                // A negative port stands for none: -1 becomes nullopt, while 8080 is passed on as
                // 8080.
                agent =
                    asking->client().userAgent(scheme, host, port < 0 ? std::nullopt : std::optional(port));
            }
            answer(question, true, QString::fromStdString(agent));
            return;
        }
        case Kind::Loading: {
            const auto question = message.read<quint32>();
            RemotePage* asking = page(message.read<wire::PageId>());
            answer(question, asking != nullptr && asking->client().loading && asking->client().loading());
            return;
        }
        case Kind::TrustsChain: {
            const auto question = message.read<quint32>();
            std::vector<std::string> chain;
            for (const QByteArray& der : message.read<QList<QByteArray>>())
                chain.push_back(der.toStdString());
            const auto host = message.read<QString>().toStdString();
            // An incomplete message, or a setup without the check, counts as not trusted.
            answer(question, message.ok() && setup_.trustsChain && setup_.trustsChain(chain, host));
            return;
        }
        default:
            // The page goes on reading from the same message, just behind its id.
            if (RemotePage* reported = page(message.read<wire::PageId>())) reported->received(message);
            return;
    }
}

}  // namespace web::detail
