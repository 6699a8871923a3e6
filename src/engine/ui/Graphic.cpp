/*
 * Gives graphics their rect, their final colour and a pointer test that respects clipping.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

// Adds a missing RectTransform on demand, so callers get a valid reference even before Awake has
// run.
RectTransform& Graphic::rectTransform() const {
    if (auto* rt = RectTransform::Of(gameObject())) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::HitTest(Vec2 world) const {
    if (!rectTransform().ContainsWorldPoint(world)) return false;
    // No clip means nothing cuts this graphic, so the rect test alone decides.
    auto clip = RectMask2D::ClipFor(gameObject());
    return !clip || clip->Contains(world);
}

}  // namespace eng
