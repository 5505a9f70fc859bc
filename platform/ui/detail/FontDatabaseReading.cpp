#include "platform/ui/detail/FontDatabaseReading.h"

#include <QFontDatabase>
#include <mutex>
#include <thread>

namespace ui::detail {

void startReadingFontDatabase() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Joined when the process ends; reading takes milliseconds.
        static std::jthread reader([] { QFontDatabase::families(); });
    });
}

}  // namespace ui::detail
