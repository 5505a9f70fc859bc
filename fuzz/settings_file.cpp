// The deployment's settings file, with arbitrary bytes: loading fails with one line that never quotes the
// file, or succeeds and answers every look-up without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        core::DataFolder::useTemporary();
        return core::DataFolder::file("settings.json");
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    auto& settings = core::Settings::shared();
    std::string error;
    if (!settings.loadFromFile(path, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        // The error names what is wrong, never a value of the file (a file that only holds words of the
        // messages themselves, "is not valid JSON (line 1," say, is found in any message).
        const bool quotable = bytes.find_first_of("\"{}[]") != std::string::npos;
        if (quotable && bytes.size() >= 12 && error.find(bytes) != std::string::npos &&
            path.find(bytes) == std::string::npos)
            std::abort();
        return 0;
    }
    for (const char* key : {core::Settings::kGatewayURL, core::Settings::kAppKey, core::Settings::kScreenSize,
                            "webHost", "autoPick"}) {
        (void)settings.string(key, "fallback");
        (void)settings.json(key);
        (void)settings.has(key);
    }
    return 0;
}
