#include <cstdio>

int main() {
    std::puts("Quilvane");
    return 0;
}
