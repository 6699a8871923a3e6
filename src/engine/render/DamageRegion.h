// The pixels a frame changes, as a few rectangles that never overlap: a frame that redraws
// only these (each clipped to its own) redraws every changed pixel exactly once.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/SpriteBatch.h"

namespace eng {

class DamageRegion final {
  public:
    /// At most this many rectangles: beyond, the two that grow least as one are merged.
    static constexpr size_t kMostRects = 6;
    /// Two rectangles that grow by fewer pixels than this as one are merged: each rectangle
    /// replays the frame's draws once more, and on the software rasteriser the changes of
    /// state of a replay cost about as much as shading this many pixels.
    static constexpr long long kPixelsPerReplay = 1'000'000;

    void Add(const PixelRect& box);
    void Clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    /// The pixels the rectangles cover.
    long long Area() const;
    /// Every rectangle clipped to `bounds` (those left empty go).
    void ClipTo(const PixelRect& bounds);

  private:
    /// Merges the rectangle at `i` with every one it overlaps, until none do.
    void MergeOverlapping(size_t i);

    std::vector<PixelRect> rects_;
};

}  // namespace eng
