#include <cstdio>

int main(int argc, char** argv) {
    std::puts("zerlinq " ZERLINQ_VERSION);
    return 0;
}
