#include "platform/host/window/StartUpThreads.h"

#include <mutex>
#include <thread>
#include <vector>

namespace host {

namespace {

struct Threads {
    std::mutex mutex;
    std::vector<std::thread> running;
};

// Never destroyed: a program that ends another way than through finish() (the first-frame probe's end, a
// fatal signal) must not stop on a thread object still joinable.
Threads& threads() {
    static auto* all = new Threads;
    return *all;
}

}  // namespace

void StartUpThreads::start(std::function<void()> work) {
    const std::lock_guard lock(threads().mutex);
    threads().running.emplace_back(std::move(work));
}

void StartUpThreads::finish() {
    std::vector<std::thread> running;
    {
        const std::lock_guard lock(threads().mutex);
        running.swap(threads().running);
    }
    for (auto& thread : running) thread.join();
}

}  // namespace host
