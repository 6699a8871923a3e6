/*
 * Keeps a short list of rectangles that do not overlap and cover the areas to redraw, weighing
 * extra pixels against extra replays. Add absorbs what a new box overlaps, then joins the cheapest
 * pairs until the list is short enough. With batches set, Add only caps the list at a gathering
 * limit, and Settle must run after the last Add to bring it down to kMostRects.
 */
#include "engine/render/DamageRegion.h"

#include <limits>
#include <vector>

namespace eng {
namespace {

long long AreaOf(const PixelRect& r) {
    // Widened before multiplying, because 65536 by 65536 would overflow a 32-bit int.
    return r.empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !Intersect(a, b).empty();
}

}  // namespace

void DamageRegion::Add(const PixelRect& box) {
    if (box.empty()) return;
    for (const PixelRect& r : rects_)
        if (Intersect(r, box) == box) return;  // already inside
    rects_.push_back(box);
    // The older rectangles are already disjoint, so only the new one can start a merge.
    MergeOverlapping(rects_.size() - 1);
    if (batches_) {  // gathered: Settle weighs the replays
        while (rects_.size() > kMostGathered) MergePair(CheapestPair(nullptr));
        return;
    }
    while (rects_.size() > 1) {
        long long growth = 0;
        const auto pair = CheapestPair(&growth);
        // Over the limit the cheapest pair merges at any price; within it, only while the union
        // adds fewer pixels than a replay is worth.
        if (rects_.size() <= kMostRects && growth >= kPixelsPerReplay) break;
        MergePair(pair);
    }
}

std::pair<size_t, size_t> DamageRegion::CheapestPair(long long* growth) const {
    // Needs at least two rectangles, since this default pair must exist.
    std::pair<size_t, size_t> best{0, 1};
    long long least = std::numeric_limits<long long>::max();
    for (size_t a = 0; a < rects_.size(); ++a)
        for (size_t b = a + 1; b < rects_.size(); ++b) {
            // Counts the pixels a union adds: two 10 by 10 boxes side by side with a gap of 5 give
            // 250 - 200 = 50.
            const long long g =
                AreaOf(Union(rects_[a], rects_[b])) - AreaOf(rects_[a]) - AreaOf(rects_[b]);
            if (g < least) {
                least = g;
                best = {a, b};
            }
        }
    if (growth) *growth = least;
    return best;
}

size_t DamageRegion::MergePair(std::pair<size_t, size_t> pair) {
    const auto [a, b] = pair;
    // The pair has a < b, so erasing b leaves a in place. Further merges may still move it, hence
    // the returned index.
    rects_[a] = Union(rects_[a], rects_[b]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
    return MergeOverlapping(a);
}

long long DamageRegion::ReplayCost(const PixelRect& r) const {
    // Expressed in pixels so it can be set against areas: a fixed part for the pass, plus a share
    // for each batch the rectangle touches.
    long long n = 0;
    if (batches_)
        for (const PixelRect& b : *batches_) n += Overlap(b, r) ? 1 : 0;
    return kPixelsPerPass + n * kPixelsPerBatch;
}

void DamageRegion::Settle() {
    if (!batches_) return;
    std::vector<long long> cost;
    cost.reserve(rects_.size());
    for (const PixelRect& r : rects_) cost.push_back(ReplayCost(r));
    while (rects_.size() > 1) {
        // The pair whose union adds the fewest pixels beyond the replays it saves.
        size_t bestA = 0, bestB = 1;
        long long best = std::numeric_limits<long long>::max(), bestCost = 0;
        for (size_t a = 0; a < rects_.size(); ++a)
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                const PixelRect u = Union(rects_[a], rects_[b]);
                const long long together = ReplayCost(u);
                // Below 0 the merge pays. If a union adds 50 pixels and costs 400 to replay
                // against 300 + 300 apart, the score is 50 - 200 = -150.
                const long long score = AreaOf(u) - AreaOf(rects_[a]) - AreaOf(rects_[b]) -
                                        (cost[a] + cost[b] - together);
                if (score < best) {
                    best = score;
                    bestA = a;
                    bestB = b;
                    bestCost = together;
                }
            }
        // Above the limit even a losing merge goes ahead, as the list must shrink.
        if (rects_.size() <= kMostRects && best >= 0) break;
        const size_t before = rects_.size();
        MergePair({bestA, bestB});
        // One rectangle fewer means nothing else was absorbed, so two entries of cost change and
        // the rest keep their indices.
        if (rects_.size() + 1 == before) {
            cost[bestA] = bestCost;
            cost.erase(cost.begin() + static_cast<std::ptrdiff_t>(bestB));
        } else {  // the union reached others, which joined it
            cost.clear();
            for (const PixelRect& r : rects_) cost.push_back(ReplayCost(r));
        }
    }
}

size_t DamageRegion::MergeOverlapping(size_t i) {
    // A grown rectangle may reach others it did not before.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t j = 0; j < rects_.size(); ++j) {
            if (j == i || !Overlap(rects_[i], rects_[j])) continue;
            rects_[i] = Union(rects_[i], rects_[j]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
            // Erasing an earlier entry shifts the grown rectangle down by one.
            if (j < i) --i;
            // The scan starts again because rectangles already passed may touch the larger union.
            // Each merge removes an entry, so this ends.
            merged = true;
            break;
        }
    }
    return i;
}

long long DamageRegion::Area() const {
    long long a = 0;
    // A plain sum counts no pixel twice, as the rectangles are disjoint.
    for (const PixelRect& r : rects_) a += AreaOf(r);
    return a;
}

void DamageRegion::ClipTo(const PixelRect& bounds) {
    std::vector<PixelRect> kept;
    // Clipping only shrinks rectangles, so they stay disjoint and need no merging; those wholly
    // outside are dropped.
    for (const PixelRect& r : rects_)
        if (const PixelRect c = Intersect(r, bounds); !c.empty()) kept.push_back(c);
    rects_.swap(kept);
}

}  // namespace eng
