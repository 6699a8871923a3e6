/*
 * Builds a smooth curve through the nodes and finds points on it by distance travelled. The
 * constructor walks the curve once and stores the running length at each sample. Evaluate searches
 * that table to turn a distance into a segment and a position within it, which OnSegment turns
 * into a point. The table is not updated afterwards, so the nodes must stay as they were given.
 */
#include "engine/tween/SplinePath.h"

#include <algorithm>

namespace eng {

SplinePath::SplinePath(std::vector<Vec3> nodes, bool closed)
    : nodes_(std::move(nodes)), closed_(closed && nodes_.size() > 1) {
    size_t segments = SegmentCount();
    // The extra entry is the zero at the start, so three open nodes give 2 * 16 + 1 = 33. It also
    // keeps back() valid when there are no segments.
    cumulative_.assign(segments * kSamplesPerSegment + 1, 0.0f);
    Vec3 prev = segments ? OnSegment(0, 0) : Vec3{};
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = OnSegment(s, static_cast<float>(k) / kSamplesPerSegment);
            size_t idx = s * kSamplesPerSegment + static_cast<size_t>(k);
            cumulative_[idx] = cumulative_[idx - 1] + Vec3::Distance(prev, p);
            prev = p;
        }
    }
    total_ = cumulative_.back();
}

size_t SplinePath::SegmentCount() const {
    if (nodes_.size() < 2) return 0;
    return closed_ ? nodes_.size() : nodes_.size() - 1;
}

Vec3 SplinePath::Node(long i) const {
    long n = static_cast<long>(nodes_.size());
    // The second % n brings negative indices into range: with four nodes, -1 becomes 3.
    if (closed_) return nodes_[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends mirror the neighbour, so the curve leaves the first node and reaches the
    // last one heading along the end segments instead of stopping dead.
    if (i < 0) return nodes_[0] * 2 - nodes_[1];
    if (i >= n) return nodes_[static_cast<size_t>(n - 1)] * 2 - nodes_[static_cast<size_t>(n - 2)];
    return nodes_[static_cast<size_t>(i)];
}

// The cubic gives p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the bend.
Vec3 SplinePath::OnSegment(size_t segment, float u) const {
    long i = static_cast<long>(segment);
    Vec3 p0 = Node(i - 1), p1 = Node(i), p2 = Node(i + 1), p3 = Node(i + 2);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vec3 SplinePath::Evaluate(float t) const {
    if (nodes_.empty()) return {};
    size_t segments = SegmentCount();
    if (segments == 0 || total_ <= 0) return nodes_[0];
    t = Clamp01(t);
    if (t >= 1) return closed_ ? nodes_[0] : nodes_.back();
    float target = t * total_;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    size_t hi = static_cast<size_t>(std::distance(cumulative_.begin(), it));
    hi = std::clamp<size_t>(hi, 1, cumulative_.size() - 1);
    size_t lo = hi - 1;
    float span = cumulative_[hi] - cumulative_[lo];
    float frac = span > 0 ? (target - cumulative_[lo]) / span : 0;
    // Halfway between samples 19 and 20 this is 19.5; divided by 16 it gives segment 1 and u =
    // 0.21875.
    float sample = static_cast<float>(lo) + frac;
    size_t segment = std::min(static_cast<size_t>(sample / kSamplesPerSegment), segments - 1);
    float u = sample / kSamplesPerSegment - static_cast<float>(segment);
    return OnSegment(segment, Clamp01(u));
}

float SplinePath::NodeParameter(size_t i) const {
    if (total_ <= 0 || i == 0) return 0;
    size_t idx = std::min(i * kSamplesPerSegment, cumulative_.size() - 1);
    return cumulative_[idx] / total_;
}

}  // namespace eng
