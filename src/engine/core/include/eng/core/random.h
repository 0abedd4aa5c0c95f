#pragma once
// The one random source, seedable so runs repeat.
#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    /// Uniform integer in [a, b], both bounds included (a > b swaps them).
    int range(int a, int b);
    /// Uniform real in the closed interval [a, b].
    float range(float a, float b);
    /// Uniform real in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    uint64_t next();

  private:
    uint64_t seed_ = 0, s_[4] = {};
};

} // namespace eng
