#include "platform/ui/detail/FontDatabaseReading.h"

#include <QFontDatabase>
#include <thread>

namespace ui::detail {

namespace {

// Never destroyed: a program that ends another way than through finish() (the first-frame probe's end, a
// fatal signal) must not stop on a thread object still joinable.
std::thread& reader() {
    static auto* thread = new std::thread;
    return *thread;
}

}  // namespace

void FontDatabaseReading::start() {
    static bool started = false;
    if (started) return;
    started = true;
    reader() = std::thread([] { QFontDatabase::families(); });
}

void FontDatabaseReading::finish() {
    if (reader().joinable()) reader().join();
}

}  // namespace ui::detail
