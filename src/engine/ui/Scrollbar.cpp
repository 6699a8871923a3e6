/*
 * Turns presses, drags and directional moves into a value from 0 to 1 and places the handle by
 * anchoring it to a stretch of its parent. Pointer input reaches DragTo from OnPointerDown or
 * OnDrag, directional input goes through OnMove, and both end in Set, which clamps, snaps, redraws
 * and then notifies. A press has to come before the drag, because it stores the grab offset that
 * DragTo subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

uint32_t Scrollbar::handledEvents() const {
    return Selectable::handledEvents() | ui_event::BeginDrag | ui_event::Drag |
           ui_event::InitializeDrag;
}

bool Scrollbar::horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}
bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // With 5 steps the stops are 0.25 apart: 0.6 becomes round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // The value is stored before listeners run, so a listener that sets the same value again
    // triggers no second call.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    GameObject* o = handleRect.get();
    auto* rt = o ? RectTransform::Of(*o) : nullptr;
    if (!rt) return;
    // The value moves the handle over the part of the track it does not cover. Value 0.25 and size
    // 0.2 give start 0.2; reversed, 1 - 0.2 - 0.2 = 0.6, so the handle spans 0.6 to 0.8.
    float start = value_ * (1 - size_);
    if (reversed()) start = 1 - start - size_;
    Vec2 mn{0, 0}, mx{1, 1};
    if (horizontal()) {
        mn.x = start;
        mx.x = start + size_;
    } else {
        mn.y = start;
        mx.y = start + size_;
    }
    rt->SetAnchors(mn, mx);
}

const RectTransform* Scrollbar::Track() const {
    if (GameObject* h = handleRect.get())
        if (GameObject* p = h->parent())
            if (auto* rt = RectTransform::Of(*p)) return rt;
    return &rectTransform();
}

void Scrollbar::DragTo(const PointerEventData& e) {
    const RectTransform* track = Track();
    Vec2 local;
    if (!PointerToLocal(e, *track, local)) return;
    Rect r = track->rect();
    float len = horizontal() ? r.w : r.h;
    float handleLen = len * size_;
    float free = len - handleLen;
    // A handle as long as the track has nowhere to go, and the division below needs a positive
    // length.
    if (free <= 0) return;
    float along = (horizontal() ? local.x - r.xMin() : local.y - r.yMin()) - grabOffset_;
    // Half a handle is taken off because `along` is where the handle's centre should be. On a
    // track of 200 with size 0.2, a centre at 100 gives (100 - 20) / 160 = 0.5.
    float t = Clamp01((along - handleLen * 0.5f) / free);
    SetValue(reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    grabOffset_ = 0;
    // On the handle: keep the grab point under the pointer; on the track: jump there.
    GameObject* h = handleRect.get();
    auto* hrt = h ? RectTransform::Of(*h) : nullptr;
    Vec2 local;
    if (hrt && PointerToLocal(e, *hrt, local) && hrt->rect().Contains(local)) {
        Rect hr = hrt->rect();
        grabOffset_ = horizontal() ? local.x - hr.center().x : local.y - hr.center().y;
        return;
    }
    DragTo(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) DragTo(e);
}

void Scrollbar::OnMove(AxisEventData& e) {
    if (!IsInteractable()) return Navigate(e);
    bool alongX = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    if (alongX != horizontal()) return Navigate(e);
    bool forward = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    if (reversed()) forward = !forward;
    float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : 0.1f;
    SetValue(value_ + (forward ? step : -step));
    // Marked used even when the value is already at an end, so focus does not leave the bar along
    // its own axis.
    e.used = true;
}

}  // namespace eng
