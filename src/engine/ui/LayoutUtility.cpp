/*
 * Answers a size query by falling through its sources: an enabled LayoutElement with a
 * non-negative value, then an enabled LayoutGroup, then, for the preferred size alone, the
 * object's own text or graphic.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::LayoutUtility {
namespace {

LayoutElement* ElementOf(const RectTransform& rt) {
    auto* e = rt.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const RectTransform& rt) {
    auto* g = rt.gameObject().GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

float Natural(const RectTransform& rt, int axis) {
    const GameObject& o = rt.gameObject();
    if (auto* t = o.GetComponent<Text>(); t && t->enabled()) {
        // A text's height is measured at its current width, so x must be laid out before y for the
        // result to fit.
        Vec2 s = axis == 0 ? t->PreferredSizeAt(-1) : t->PreferredSizeAt(rt.size().x);
        return axis == 0 ? s.x : s.y;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        Vec2 s = g->PreferredSize();
        float v = axis == 0 ? s.x : s.y;
        // A negative size means the graphic has no preference, and the next one is tried.
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace

bool TakesPart(const RectTransform& rt) {
    // Looks at the object's own active flag, so a child still counts while an ancestor is
    // inactive.
    if (!rt.gameObject().activeSelf()) return false;
    LayoutElement* e = ElementOf(rt);
    return !e || !e->ignoreLayout;
}

float GetMinSize(const RectTransform& rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->MinSize(axis);
    return 0;
}

float GetPreferredSize(const RectTransform& rt, int axis) {
    float v = -1;
    if (LayoutElement* e = ElementOf(rt)) v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v < 0) v = GroupOf(rt) ? GroupOf(rt)->PreferredSize(axis) : Natural(rt, axis);
    // The minimum wins over a smaller preference, even an explicit override: preferred 40 with
    // minimum 60 gives 60.
    return std::max(v, GetMinSize(rt, axis));
}

float GetFlexibleSize(const RectTransform& rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->FlexibleSize(axis);
    return 0;
}

}  // namespace eng::LayoutUtility
