// Rand15: a tiny deterministic generator of integers 0..32767 (the classic C library LCG).
// Every user owns its own instance, so draws on one thread never shift another's sequence.
#pragma once
#include <cstdint>

namespace core {

class Rand15 {
public:
    explicit Rand15(uint32_t seed = 1) : state_(seed) {}
    // Next value in 0..32767.
    int next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ / 65536u) % 32768u);
    }
    static constexpr int kMax = 32767;

private:
    uint32_t state_;
};

}  // namespace core
