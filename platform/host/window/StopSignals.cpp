#include "platform/host/window/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <memory>

namespace host {

namespace {

int pipeEnds[2] = {-1, -1};
std::atomic<int> lastSignal{0};

std::function<void(int)>& stopAction() {
    static std::function<void(int)> action;
    return action;
}

extern "C" void onSignal(int signal) {
    lastSignal.store(signal);
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

void StopSignals::install(std::function<void(int signal)> onStop) {
    stopAction() = std::move(onStop);
    static std::unique_ptr<QSocketNotifier> notifier;
    if (notifier) return;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
        char byte = 0;
        while (::read(pipeEnds[0], &byte, 1) == 1) {
            if (stopAction()) stopAction()(static_cast<unsigned char>(byte));
        }
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
        // A shell may start the program with these blocked or ignored; it must still hear them.
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    }
}

int StopSignals::received() {
    return lastSignal.load();
}

}  // namespace host
