// The pixels a frame changes, as a few rectangles that never overlap: a frame that redraws
// only these (each clipped to its own) redraws every changed pixel exactly once.
#pragma once

#include <cstddef>
#include <utility>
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
    /// With the frame's batches known, a rectangle costs about as much as shading this many
    /// pixels for each batch it replays (the software rasteriser sets up a draw in ~12 us and
    /// shades a changed pixel's layers in ~1.2 ns), and this many for the replay itself.
    static constexpr long long kPixelsPerBatch = 10'000;
    static constexpr long long kPixelsPerPass = 2'000;

    /// The bounds of the frame's batches, each replayed by every rectangle it overlaps: then
    /// Add only gathers the boxes and Settle merges the rectangles where one costs less than
    /// two, counting the batches each would replay. `batches` must outlive the Adds and
    /// Settle; null goes back to merging by the fixed cost as boxes come.
    void SetBatches(const std::vector<PixelRect>* batches) { batches_ = batches; }
    void Add(const PixelRect& box);
    /// Merges the gathered rectangles down to at most kMostRects, while one costs less than
    /// two (only with batches set; otherwise Add has done it).
    void Settle();
    void Clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    /// The pixels the rectangles cover.
    long long Area() const;
    /// Every rectangle clipped to `bounds` (those left empty go).
    void ClipTo(const PixelRect& bounds);

  private:
    /// Merges the rectangle at `i` with every one it overlaps, until none do; returns where
    /// the merged rectangle is.
    size_t MergeOverlapping(size_t i);
    /// The pair of rectangles that grows least as one (and by how much, when asked).
    std::pair<size_t, size_t> CheapestPair(long long* growth) const;
    /// Merges a pair into the first; returns where the merged rectangle is.
    size_t MergePair(std::pair<size_t, size_t> pair);
    /// What replaying the frame for `r` costs, in pixels.
    long long ReplayCost(const PixelRect& r) const;

    /// Gathered boxes beyond this many are merged as they come, the pair that grows least.
    static constexpr size_t kMostGathered = 16;

    std::vector<PixelRect> rects_;
    const std::vector<PixelRect>* batches_ = nullptr;
};

}  // namespace eng
