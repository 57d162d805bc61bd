/*
 * Draws integers and floats from one seeded Mersenne Twister, so the order of calls decides the
 * results.
 */
#include "platform/random.h"

namespace zk {

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Computed in 64 bits, since b - a can exceed INT_MAX.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do r = gen_();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace zk
