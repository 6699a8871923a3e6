/*
 * Expands a seed into four state words and derives integer, float and weighted draws from NextU64.
 * Each step changes the shared state, so adding, dropping or reordering draws changes the results
 * that follow.
 */
#include "engine/core/Random.h"

namespace eng {

namespace {
// Advances x as well as returning a mixed value, so repeated calls in Seed fill each word
// differently.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

void Random::SetState(std::span<const uint64_t> state) {
    // An all-zero state would produce zeros forever, so it is ignored, as is a wrong length; the
    // current state stays.
    if (state.size() != 4 || (state[0] | state[1] | state[2] | state[3]) == 0) return;
    for (int i = 0; i < 4; ++i) s_[i] = state[i];
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference of two ints can overflow int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both ends are reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::WeightedIndex(std::span<const float> weights) {
    float sum = 0;
    for (float w : weights)
        if (w > 0) sum += w;
    if (sum <= 0) return -1;
    // For weights {1, 0, 3} and r = 2.5, the first entry leaves 1.5, the second is skipped and
    // index 2 is returned.
    float r = Range(0.0f, sum);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (r <= weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

}  // namespace eng
