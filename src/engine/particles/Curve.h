// A float over time as keys joined by straight lines (a size-over-life curve, a floating
// text's scale). Before the first key and after the last the end values hold.
#pragma once

#include <vector>

namespace eng {

class Curve final {
  public:
    struct Key {
        float time;
        float value;
    };
    Curve() = default;
    /// Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Key> keys);
    static Curve Linear(float from, float to) { return Curve({{0, from}, {1, to}}); }
    static Curve Constant(float value) { return Curve({{0, value}}); }

    bool empty() const { return keys_.empty(); }
    /// The value at time t; 1 when the curve has no keys.
    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

}  // namespace eng
