#include <cstdio>

int main(int argc, char** argv) {
    std::puts("tumbledash");
    return 0;
}
