#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// The tweens hold raw pointers into their element: a tween with a target is killed, and
// never calls its setter again, once the element's object is destroyed.

Tween MoveAnchored(Tweens& tweens, RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return tweens.Vector2(
        rect.gameObject().ref(), [r] { return r->anchoredPosition(); },
        [r](Vec2 v) { r->SetAnchoredPosition(v); }, to, duration);
}

Tween FadeColour(Tweens& tweens, Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return tweens.Colour(
        graphic.gameObject().ref(), [g] { return g->color; }, [g](Color c) { g->color = c; }, to,
        duration);
}

Tween FadeAlpha(Tweens& tweens, Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return tweens.Alpha(
        graphic.gameObject().ref(), [g] { return g->color; }, [g](Color c) { g->color = c; }, to,
        duration);
}

}  // namespace eng::ui
