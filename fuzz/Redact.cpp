// The log redaction on arbitrary text: it never fails, and a secret pair added to any text never survives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Redactor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)core::Redactor::redact(text);
    if (text.find("QVSECRETVALUE") != std::string::npos) return 0;
    for (const char* pair :
         {" token=QVSECRETVALUE", "\n\"password\": \"QVSECRETVALUE\"", "\nX-Sign: QVSECRETVALUE"}) {
        const std::string out = core::Redactor::redact(text + pair);
        if (out.find("QVSECRETVALUE") != std::string::npos) std::abort();
    }
    return 0;
}
