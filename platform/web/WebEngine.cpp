#include "platform/web/WebEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "platform/core/RunLoop.h"
#include "platform/ui/detail/Gui.h"

namespace web {

bool WebEngine::waitUntil(const std::function<bool()>& done, double realTimeoutSeconds) {
    ui::detail::ensureGui();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, realTimeoutSeconds));
    while (true) {
        // A few milliseconds of Qt's own loop at a time (deferred deletions included).
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        core::RunLoop::main().runPending();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
    }
}

}  // namespace web
