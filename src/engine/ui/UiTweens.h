// Tweens of interface elements: the anchored position of a rect transform, and the colour
// or alpha of a graphic. They go through the element's own setters, so the rectangle and
// its children stay in step, and each tween dies with its element.
//   eng::ui::MoveAnchored(tweens, panel, {0, -40}, 0.25f).From(/*relative=*/true);
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Graphic;
class RectTransform;
class Tweens;

namespace ui {

Tween MoveAnchored(Tweens& tweens, RectTransform& rect, Vec2 to, float duration);
Tween FadeColour(Tweens& tweens, Graphic& graphic, Color to, float duration);
Tween FadeAlpha(Tweens& tweens, Graphic& graphic, float to, float duration);

}  // namespace ui
}  // namespace eng
