#include <cstdio>

int main() {
    std::puts("gateway");
    return 0;
}
