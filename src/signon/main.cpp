#include <cstdio>

int main() {
    std::fputs("torva-signon: not built yet\n", stderr);
    return 1;
}
