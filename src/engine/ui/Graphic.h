// Base of every visible interface element: a colour, a tint that selectables set for
// their transitions, and whether the pointer can hit it. The final colour multiplies the
// colour, the tint and the alpha of the canvas groups above. Subclasses add their quads or
// text to the frame's draw list and may report a natural size for layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    /// Whether pointer raycasts can stop at this graphic.
    bool raycastTarget = true;

    void Awake() override;

    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }
    Color EffectiveColor() const;

    RectTransform& rectTransform() const;
    /// The nearest canvas above (or at) this element, or null.
    Canvas* canvas() const;

    /// Adds this element's look to the list (the list's last batch is this canvas's).
    virtual void Build(UiDrawList& list) = 0;
    /// True when the world point hits this graphic (inside its rect and its clip).
    virtual bool HitTest(Vec2 world) const;
    /// The size this element would like, or a negative value on an axis that has none.
    virtual Vec2 PreferredSize() const { return {-1, -1}; }

  protected:
    Graphic() = default;

  private:
    Color tint_ = Color::White();
};

}  // namespace eng
