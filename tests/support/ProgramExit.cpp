#include "tests/support/ProgramExit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/DataFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_CHECK_LEAKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_CHECK_LEAKS 1
#endif
#ifdef QV_CHECK_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

namespace {
bool endAtOnce = false;
}

void endWithoutExitHandlers() {
    endAtOnce = true;
}

int finish(int result) {
    if (!endAtOnce) return result;
#ifdef QV_CHECK_LEAKS
    __lsan_do_leak_check();
#endif
    // The exit handlers that would remove the test's data folder do not run.
    core::DataFolder::removeTemporary();
    std::fflush(nullptr);
    std::_Exit(result);
}

}  // namespace testsupport
