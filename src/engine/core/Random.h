// Seedable random source (xoshiro256**), identical on every platform. The world owns two:
// the gameplay stream, which decides the run, and a cosmetic one for particles and
// flourishes, so visual effects can never change a run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

class Random final {
  public:
    explicit Random(uint64_t seed = 0x6a09e667f3bcc909ull) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float Value();
    /// True with probability p.
    bool Chance(float p) { return Value() < p; }

    /// Weighted draw over the entries with a weight above zero: draws r in [0, sum] and
    /// walks the list, taking the first entry with r <= its weight (ties go to the earlier
    /// entry), subtracting each weight passed. Returns -1 when no entry is eligible or the
    /// walk ends without a pick (possible only through rounding); callers decide that case.
    int WeightedIndex(std::span<const float> weights);

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }

    /// Full state, so a run can be saved and resumed on the same sequence.
    std::vector<uint64_t> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void SetState(std::span<const uint64_t> state);

  private:
    uint64_t s_[4]{};
};

}  // namespace eng
