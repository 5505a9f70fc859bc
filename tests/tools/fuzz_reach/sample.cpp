// Functions whose edges tools/fuzz_calls_reach.py sorts by kind (see check.py).
#include <cstddef>
#include <string>

std::string mayThrow(std::size_t size);

// Nothing can throw and nothing is checked: every edge is one a call takes.
int larger(unsigned a, unsigned b) {
    return a > b ? static_cast<int>(a) : static_cast<int>(b);
}

// A string held across a call that can throw: its clean-up runs only while unwinding.
std::string held(const std::string& text) {
    std::string copy = text;
    copy += mayThrow(text.size());
    return copy;
}

// A sum the undefined-behaviour sanitizer checks and a read the address sanitizer checks: their reports are
// the faults' edges.
int sum(int a, int b) {
    return a + b;
}
int read(const int* p) {
    return *p;
}
