/*
 * Orders colour keys by time on construction; Evaluate then searches for the pair around t and
 * blends it.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>

namespace eng {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // The first key later than t; the end checks ensure it exists and has a predecessor. Keys at 0
    // and 2 give a blend of 0.25 at t = 0.5.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    return Color::Lerp(lo->color, hi->color, span > 0 ? (t - lo->time) / span : 0);
}

}  // namespace eng
