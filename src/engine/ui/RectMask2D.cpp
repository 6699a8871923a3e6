/*
 * Walks up from an object's parent and narrows one world rectangle by each enabled mask, using
 * axis-aligned bounds even for a rotated one.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Masks that do not overlap give an empty clip, not a negative size: 0..10 and 20..30 yield x
    // 20 with width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::optional<Rect> RectMask2D::ClipFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask2D>();
        auto* rt = RectTransform::Of(*o);
        if (!mask || !mask->enabled() || !rt) continue;
        Rect r = rt->worldRect();
        clip = clip ? Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace eng
