/*
 * Keeps a number within a range and shows it by anchoring an optional fill and an optional handle.
 * Presses and drags go to UpdateDrag, which turns the pointer position into a share of the
 * handle's parent, while directional moves step the value. Set clamps, rounds and stores the
 * value, redraws, and then notifies if it changed; UpdateVisuals maps the value back to a share
 * through normalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

uint32_t Slider::handledEvents() const {
    return Selectable::handledEvents() | ui_event::Drag | ui_event::InitializeDrag;
}

bool Slider::horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}
bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Fits the current value into the new range and notifies if that moved it: 8 in a new range of
    // 0 to 5 becomes 5.
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // A range with equal ends has no length to divide by, so it counts as empty.
    if (std::abs(max_ - min_) < 1e-9f) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

float Slider::stepSize() const {
    return wholeNumbers ? 1.0f : (max_ - min_) * 0.1f;
}

void Slider::Set(float v, bool notify) {
    // The ends may be given in either order, and std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (GameObject* o = fillRect.get())
        if (auto* rt = RectTransform::Of(*o)) {
            Vec2 mn{0, 0}, mx{1, 1};
            // The fill grows from the end where the value is lowest. At a share of 0.3 it covers 0
            // to 0.3, or 0.7 to 1 when reversed.
            if (reversed())
                (axis == 0 ? mn.x : mn.y) = 1 - t;
            else
                (axis == 0 ? mx.x : mx.y) = t;
            rt->SetAnchors(mn, mx);
        }
    if (GameObject* o = handleRect.get())
        if (auto* rt = RectTransform::Of(*o)) {
            // Both anchors meet at one point along the axis, so the handle marks a position and
            // does not stretch with the value.
            float p = reversed() ? 1 - t : t;
            Vec2 mn{0, 0}, mx{1, 1};
            (axis == 0 ? mn.x : mn.y) = p;
            (axis == 0 ? mx.x : mx.y) = p;
            rt->SetAnchors(mn, mx);
        }
}

// Measures along the handle's parent, or this object if there is none. No grab offset is kept, so
// the value goes straight to the pointer: 50 along a length of 200 gives 0.25, or 0.75 when
// reversed.
void Slider::UpdateDrag(const PointerEventData& e) {
    const RectTransform* area = &rectTransform();
    if (GameObject* h = handleRect.get())
        if (GameObject* p = h->parent())
            if (auto* rt = RectTransform::Of(*p)) area = rt;
    Vec2 local;
    if (!PointerToLocal(e, *area, local)) return;
    Rect r = area->rect();
    float len = horizontal() ? r.w : r.h;
    if (len <= 0) return;
    float t = horizontal() ? (local.x - r.xMin()) / len : (local.y - r.yMin()) / len;
    t = Clamp01(t);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsInteractable()) return Navigate(e);
    bool alongX = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    // Moves across the slider's axis change focus; moves along it change the value and are used up
    // even at the ends of the range.
    if (alongX != horizontal()) return Navigate(e);
    bool forward = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    if (reversed()) forward = !forward;
    SetValue(value_ + (forward ? stepSize() : -stepSize()));
    e.used = true;
}

}  // namespace eng
