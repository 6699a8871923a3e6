// A colour over time as keys blended linearly (colour over a particle's life, a floating
// text's colour). The default gradient is white throughout.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Gradient final {
  public:
    struct Key {
        float time;
        Color color;
    };
    Gradient() = default;
    /// Keys in any order; they are sorted by time.
    explicit Gradient(std::vector<Key> keys);
    static Gradient Between(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }

    bool empty() const { return keys_.empty(); }
    /// The colour at time t; white when there are no keys.
    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

}  // namespace eng
