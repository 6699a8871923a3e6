/*
 * Sorts the keys once on construction, so that Evaluate can find the two around t by binary
 * search.
 */
#include "engine/particles/Curve.h"

#include <algorithm>

namespace eng {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 1;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks leave a key on either side of t. Keys (0, 2) and (1, 4) give 2.5 at t = 0.25.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 0;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace eng
