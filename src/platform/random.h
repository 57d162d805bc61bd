#pragma once
/// The engine-wide random source. Seedable, so tests and tools replay games.
#include <cstdint>
#include <random>

namespace zk {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    /// Integer from a to b - 1 (b excluded); a when the range is empty.
    int range(int a, int b);
    /// Real number from a to b, both included.
    float range(float a, float b);
    /// Real number from 0 to 1, both included.
    float value();

private:
    std::mt19937 gen_;
};

}  // namespace zk
