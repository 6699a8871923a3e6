// A Catmull-Rom spline through a list of nodes, open (first node to last) or closed (back
// to the first node). Evaluated by distance along the curve, so a tween along it moves at
// an even speed whatever the spacing of the nodes.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SplinePath final {
  public:
    SplinePath() = default;
    /// One node gives a path that stays put; none gives the origin.
    SplinePath(std::vector<Vec3> nodes, bool closed);

    const std::vector<Vec3>& nodes() const { return nodes_; }
    bool closed() const { return closed_; }
    /// Approximate length of the curve.
    float length() const { return total_; }

    /// Point at fraction t in [0, 1] of the length; 0 is the first node, 1 the last (or the
    /// first again when closed).
    Vec3 Evaluate(float t) const;
    /// The fraction of the length at which the curve passes node i.
    float NodeParameter(size_t i) const;

  private:
    size_t SegmentCount() const;
    Vec3 Node(long i) const;
    Vec3 OnSegment(size_t segment, float u) const;

    static constexpr int kSamplesPerSegment = 16;
    std::vector<Vec3> nodes_;
    bool closed_ = false;
    std::vector<float> cumulative_;  // arc length at each sample, kSamplesPerSegment per segment
    float total_ = 0;
};

}  // namespace eng
