#include <cstdio>

// Until the window is built, the program says so instead of starting.
int main() {
    std::puts("Kalvento: the window is not built yet.");
    return 0;
}
