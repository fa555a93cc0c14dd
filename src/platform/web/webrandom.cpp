// webrandom.cpp -- the game's dealing of grids and walks in the browser:
// rand() and srandom() as the desktop's C library (glibc) has them, one
// generator behind both, so that a seed deals the same grid on the web as
// on the desktop. The browser's C library keeps rand() apart from
// srandom(), which would deal every game the same grid.
#include "platform/web/web.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The additive feedback generator x[i] = x[i-3] + x[i-31], in glibc's
// 31-word state with its front and rear pointers three apart.
const int words = 31;
const int separation = 3;
int32_t state[words];
int front = separation;
int rear = 0;
bool seeded = false;

int32_t nextNumber()
{
    uint32_t value = (uint32_t)state[front] + (uint32_t)state[rear];
    state[front] = (int32_t)value;
    front = (front + 1) % words;
    rear = (rear + 1) % words;
    return (int32_t)(value >> 1);
}

void seedGenerator(unsigned seed)
{
    int32_t word = seed == 0 ? 1 : (int32_t)seed;
    state[0] = word;
    for (int i = 1; i < words; i++) {
        // 16807 * word % (2^31 - 1), without overflowing 31 bits.
        int32_t hi = word / 127773;
        int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state[i] = word;
    }
    front = separation;
    rear = 0;
    for (int i = 0; i < 10 * words; i++)
        nextNumber();
    seeded = true;
}

}  // namespace

extern "C" {

void srandom(unsigned seed)
{
    seedGenerator(seed);
}

void srand(unsigned seed)
{
    seedGenerator(seed);
}

long random(void)
{
    if (!seeded)
        seedGenerator(1);
    return nextNumber();
}

int rand(void)
{
    return (int)random();
}

}  // extern "C"
