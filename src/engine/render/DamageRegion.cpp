#include "engine/render/DamageRegion.h"

#include <limits>

namespace eng {
namespace {

long long AreaOf(const PixelRect& r) {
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
    MergeOverlapping(rects_.size() - 1);
    while (rects_.size() > 1) {
        size_t bestA = 0, bestB = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (size_t a = 0; a < rects_.size(); ++a)
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                const long long growth =
                    AreaOf(Union(rects_[a], rects_[b])) - AreaOf(rects_[a]) - AreaOf(rects_[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        if (rects_.size() <= kMostRects && bestGrowth >= kPixelsPerReplay) break;
        rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        MergeOverlapping(bestA);
    }
}

void DamageRegion::MergeOverlapping(size_t i) {
    // A grown rectangle may reach others it did not before.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t j = 0; j < rects_.size(); ++j) {
            if (j == i || !Overlap(rects_[i], rects_[j])) continue;
            rects_[i] = Union(rects_[i], rects_[j]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
            if (j < i) --i;
            merged = true;
            break;
        }
    }
}

long long DamageRegion::Area() const {
    long long a = 0;
    for (const PixelRect& r : rects_) a += AreaOf(r);
    return a;
}

void DamageRegion::ClipTo(const PixelRect& bounds) {
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects_)
        if (const PixelRect c = Intersect(r, bounds); !c.empty()) kept.push_back(c);
    rects_.swap(kept);
}

}  // namespace eng
