#include <cstdio>

int main() {
    std::fputs("torva: the main menu is not built yet\n", stderr);
    return 1;
}
