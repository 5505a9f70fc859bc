/*
 * Records the time of one frame per process and then quits, even when the file cannot be opened.
 */
#include "platform/host/window/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace host {

void FirstFrameProbe::frameDrawn() {
    static bool done = false;
    const char* path = std::getenv("QV_FIRST_FRAME_FILE");
    if (done || path == nullptr || *path == '\0') return;
    done = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
    // Posted to the event loop, so the drawing that called this returns before the quit.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
}

}  // namespace host
