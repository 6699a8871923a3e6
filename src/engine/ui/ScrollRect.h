// A view onto content larger than itself: the content moves by dragging, the scroll
// wheel, linked scrollbars or code, clamped to its bounds or springing back to them
// (elastic), with inertia after a flick. It keeps the selected element in view, so
// gamepad and keyboard navigation through a long list scrolls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;
class Scrollbar;

class ScrollRect final : public Component, public EventHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// Objects with RectTransforms; the content is a child of the viewport (the viewport
    /// defaults to this object).
    ObjectRef content;
    ObjectRef viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds (about) the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity left after one second.
    float decelerationRate = 0.135f;
    /// Layout units per notch of the scroll wheel.
    float scrollSensitivity = 40;
    bool keepSelectionVisible = true;
    UiEvent<Vec2> onValueChanged;

    /// Links a scrollbar both ways (null unlinks).
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    /// 0..1 per axis: x 0 shows the left end, y 0 the bottom and 1 the top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    uint32_t handledEvents() const override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// How far the content must move (by `delta` first) to sit inside its bounds.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    bool PointerInViewport(const PointerEventData& e, Vec2& local) const;
    void UpdateScrollbars();
    void RevealSelection();

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 prevPosition_;
    Vec2 lastNormalized_{-1, -1};
    ObjectRef hScrollbar_, vScrollbar_;
    int hListener_ = 0, vListener_ = 0;
    ObjectRef lastSelected_;
    bool updatingBars_ = false;
};

}  // namespace eng
