#include "platform/ui/detail/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace ui::detail {

void startReadingFontConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Joined when the process ends; reading takes milliseconds.
        static std::jthread reader([] { FcInit(); });
    });
}

}  // namespace ui::detail
