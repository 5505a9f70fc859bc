// A replay of a fuzz target's inputs that writes down which of the instrumented edges they reach, edge by
// edge, for tools/fuzz_calls_reach.py. It stands in for libFuzzer's own main and takes the edge tables that
// the instrumented code registers at start-up. Usage: edges_<target> <out file> <corpus folder>... Each line
// of the out file: the edge's offset in the executable (hex), its flags (1: a function's entry) and 1 if an
// input reached it, else 0; in the order of the instrumentation's tables.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint8_t* countersBegin = nullptr;
uint8_t* countersEnd = nullptr;
const uintptr_t* pcsBegin = nullptr;
const uintptr_t* pcsEnd = nullptr;
int tables = 0;

}  // namespace

// The instrumentation's registrations (the sanitizers' runtime has empty ones that these replace).
extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* begin, uint8_t* end) {
    if (begin == end) return;
    ++tables;
    countersBegin = begin;
    countersEnd = end;
}

extern "C" void __sanitizer_cov_pcs_init(const uintptr_t* begin, const uintptr_t* end) {
    pcsBegin = begin;
    pcsEnd = end;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out file> <corpus folder>...\n", argv[0]);
        return 2;
    }
    // Every instrumented library is linked into the executable: one table.
    const auto edges = static_cast<size_t>(countersEnd - countersBegin);
    if (tables != 1 || static_cast<size_t>(pcsEnd - pcsBegin) != 2 * edges) {
        std::fprintf(stderr, "expected one table of edges, with a PC for each\n");
        return 1;
    }
    // As libFuzzer does: an empty input first, whose edges (the target's set-up) are not counted.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::fill(countersBegin, countersEnd, uint8_t{0});
    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&LLVMFuzzerTestOneInput), &self);
    const auto base = reinterpret_cast<uintptr_t>(self.dli_fbase);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (size_t i = 0; i < edges; ++i) {
        std::fprintf(out, "%lx %lu %d\n", static_cast<unsigned long>(pcsBegin[2 * i] - base),
                     static_cast<unsigned long>(pcsBegin[2 * i + 1]), countersBegin[i] != 0 ? 1 : 0);
    }
    std::fclose(out);
    std::fprintf(stderr, "%d inputs replayed, %zu edges written\n", inputs, edges);
    return 0;
}
