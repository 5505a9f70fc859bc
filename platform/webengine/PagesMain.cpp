// The page process: the browser engine of the program's web pages, started with the first page the program
// opens and ended when the last one closes, so that the engine's libraries, its memory and its own processes
// are no part of the program while no page is open. The program's socket is descriptor 3.
#include <fcntl.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ui/detail/LeakSuppressions.h"
#include "platform/webengine/PageServer.h"

namespace {
constexpr int kProgramSocket = 3;
}  // namespace

int main(int argc, char** argv) {
    // Pages are drawn offscreen and read back: the process needs no display of its own.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The engine's library wants this set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Closing an engine's view is not the end of the process: the program's closing the socket is.
    QApplication::setQuitOnLastWindowClosed(false);
    fcntl(kProgramSocket, F_SETFL, fcntl(kProgramSocket, F_GETFL) | O_NONBLOCK);
    fcntl(kProgramSocket, F_SETFD, FD_CLOEXEC);
    web::detail::PageServer server(kProgramSocket);
    return QApplication::exec();
}

// The engine's library (built apart from our code) frees some of its objects as a smaller type than it made
// them; the address sanitizer's check for that is off in the page process. Every other check stays on.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
