/*
 * Moves a content rect behind a viewport by changing its anchored position, in answer to drags,
 * wheel steps, scrollbars, glide and selection changes. Drag and wheel handlers propose a
 * position, CalculateOffset measures how far it would pull a content edge into view, and the
 * movement type decides whether that excess is removed, softened or kept. LateUpdate settles the
 * content while no drag is on, or samples the drag's speed for a later glide, then refreshes the
 * bars and reports a changed position. velocity_ carries the motion from frame to frame.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace eng {
namespace {

// Damped overshoot that grows ever more slowly and stays below the view size: 100 over in a view
// of 200 gives about 43.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// Steps a critically damped spring toward the target, with e approximating exp(-omega * dt); the
// caller must keep velocity between calls for a smooth path.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // An overshoot in either direction ends on the target with no speed left, so the content does
    // not swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

uint32_t ScrollRect::handledEvents() const {
    using namespace ui_event;
    return InitializeDrag | BeginDrag | Drag | EndDrag | Scroll;
}

RectTransform* ScrollRect::Content() const {
    GameObject* o = content.get();
    return o ? RectTransform::Of(*o) : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    GameObject* o = viewport.get();
    return RectTransform::Of(o ? *o : gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = Content();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    // The content's corners in the viewport's space.
    Affine2 toView = v->transform().LocalToWorld().Inverse() * c->transform().LocalToWorld();
    Rect r = c->rect();
    Vec2 a = toView.Apply({r.xMin(), r.yMin()}), b = toView.Apply({r.xMax(), r.yMax()});
    Bounds out{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    // Content smaller than the view counts as view-sized around its pivot.
    Bounds view = ViewBounds();
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float cs = axis ? out.size().y : out.size().x;
        float vs = axis ? view.size().y : view.size().x;
        // Content 100 high in a view 300 high with pivot y 1 grows by 200 downward, so it rests at
        // the top with nothing hidden.
        if (cs < vs) {
            float diff = vs - cs;
            float p = axis ? pivot.y : pivot.x;
            (axis ? out.min.y : out.min.x) -= diff * p;
            (axis ? out.max.y : out.max.x) += diff * (1 - p);
        }
    }
    return out;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds c = ContentBounds(), v = ViewBounds();
    c.min += delta;
    c.max += delta;
    if (horizontal) {
        if (c.min.x > v.min.x)
            offset.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            offset.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y)
            offset.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            offset.y = v.min.y - c.min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = Content();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) anchored.x = cur.x;
    if (!vertical) anchored.y = cur.y;
    if (anchored != cur) c->SetAnchoredPosition(anchored);
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 out;
    float dx = c.size().x - v.size().x, dy = c.size().y - v.size().y;
    // 0 is the left end and 1 the right: view 0..100 over content -50..250 gives 50 / 200 = 0.25.
    // With nothing hidden the division is skipped and the result is 0 or 1.
    out.x = dx > 0.001f ? (v.min.x - c.min.x) / dx : (v.min.x > c.min.x ? 1.0f : 0.0f);
    out.y = dy > 0.001f ? (v.min.y - c.min.y) / dy : (v.min.y > c.min.y ? 1.0f : 0.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    RectTransform* ct = Content();
    if (!ct) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    float hidden = c.size().y - v.size().y;
    // At y 1, content 300 high in a view of 0..100 gets its lower edge at -200, which puts its top
    // at 100.
    float newMin = v.min.y - Clamp01(y) * hidden;
    float delta = newMin - c.min.y;
    if (std::abs(delta) < 0.001f) return;
    Vec2 a = ct->anchoredPosition();
    ct->SetAnchoredPosition({a.x, a.y + delta});
    // Ends a glide that would otherwise carry the content off the position just set.
    velocity_.y = 0;
    UpdateScrollbars();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    RectTransform* ct = Content();
    if (!ct) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    float hidden = c.size().x - v.size().x;
    float newMin = v.min.x - Clamp01(x) * hidden;
    float delta = newMin - c.min.x;
    if (std::abs(delta) < 0.001f) return;
    Vec2 a = ct->anchoredPosition();
    ct->SetAnchoredPosition({a.x + delta, a.y});
    velocity_.x = 0;
    UpdateScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = hScrollbar_.get() ? hScrollbar_->GetComponent<Scrollbar>() : nullptr)
        old->onValueChanged.RemoveListener(hListener_);
    hScrollbar_ = bar ? bar->gameObject().ref() : ObjectRef();
    if (!bar) return;
    // The bar may outlive this component, so its listener holds a Ref and checks it instead of
    // keeping a raw pointer.
    Ref<ScrollRect> self = RefAs<ScrollRect>();
    hListener_ = bar->onValueChanged.AddListener([self](float v) {
        if (ScrollRect* s = self.get(); s && !s->updatingBars_)
            s->SetHorizontalNormalizedPosition(v);
    });
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = vScrollbar_.get() ? vScrollbar_->GetComponent<Scrollbar>() : nullptr)
        old->onValueChanged.RemoveListener(vListener_);
    vScrollbar_ = bar ? bar->gameObject().ref() : ObjectRef();
    if (!bar) return;
    Ref<ScrollRect> self = RefAs<ScrollRect>();
    vListener_ = bar->onValueChanged.AddListener([self](float v) {
        if (ScrollRect* s = self.get(); s && !s->updatingBars_) s->SetVerticalNormalizedPosition(v);
    });
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    Bounds c = ContentBounds(), v = ViewBounds();
    Vec2 n = normalizedPosition();
    // While this is set the bars' listeners ignore changes, so a bar being refreshed cannot scroll
    // the content in turn.
    updatingBars_ = true;
    if (GameObject* o = hScrollbar_.get())
        if (auto* bar = o->GetComponent<Scrollbar>()) {
            bar->SetSize(c.size().x > 0 ? Clamp01(v.size().x / c.size().x) : 1);
            bar->SetValueWithoutNotify(n.x);
        }
    if (GameObject* o = vScrollbar_.get())
        if (auto* bar = o->GetComponent<Scrollbar>()) {
            bar->SetSize(c.size().y > 0 ? Clamp01(v.size().y / c.size().y) : 1);
            bar->SetValueWithoutNotify(n.y);
        }
    updatingBars_ = false;
}

// Converts the pointer to the viewport's space; false means there is no viewport rect, not that
// the pointer is outside it. Without a canvas, screen coordinates are taken as world ones.
bool ScrollRect::PointerInViewport(const PointerEventData& e, Vec2& local) const {
    RectTransform* v = Viewport();
    if (!v) return false;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    Vec2 world = canvas ? canvas->ScreenToWorld(e.position) : e.position;
    // Local to the viewport's parent space of the content (the viewport itself).
    local = v->transform().InverseTransformPoint(world);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = Content();
    if (e.button != 0 || !c || !PointerInViewport(e, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = Content();
    Vec2 local;
    if (!dragging_ || !c || !PointerInViewport(e, local)) return;
    // Measured from the start of the drag, not from the last event, so edge corrections do not add
    // up and the content meets the pointer again on the way back.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Bounds v = ViewBounds();
        // Adding offset put the content at its edge; this gives part of the overshoot back.
        // Pulling 100 past the left edge of a view 200 wide has offset -100 and leaves a gap of
        // about 43.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = Content();
    if (!c) return;
    Vec2 d{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        // With one free axis the stronger of the two deltas drives it, so a sideways swipe also
        // scrolls a vertical list.
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = -d.y;
        d.y = 0;
    }
    Vec2 pos = c->anchoredPosition() + Vec2{-d.x, d.y} * scrollSensitivity;
    // Wheel steps stop hard at the edge, in elastic mode too.
    if (movementType != MovementType::Unrestricted)
        pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
    UpdateScrollbars();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RevealSelection() {
    EventSystem* es = world().TryGet<EventSystem>();
    RectTransform* c = Content();
    RectTransform* v = Viewport();
    if (!es || !c || !v) return;
    GameObject* sel = es->currentSelected();
    ObjectRef ref = sel ? sel->ref() : ObjectRef();
    // Acts once per selection change, so the user can then scroll the selected item out of view.
    if (ref == lastSelected_) return;
    lastSelected_ = ref;
    if (!sel || !sel->transform().IsChildOf(c->transform()) || sel == &c->gameObject()) return;
    auto* srt = RectTransform::Of(*sel);
    if (!srt) return;
    Affine2 toView = v->transform().LocalToWorld().Inverse();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 w : srt->GetWorldCorners()) {
        Vec2 p = toView.Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Bounds view = ViewBounds();
    Vec2 d;
    if (vertical) {
        // When an item sticks out at both ends, its top is lined up here and its left side in the
        // horizontal case.
        if (hi.y > view.max.y)
            d.y = view.max.y - hi.y;
        else if (lo.y < view.min.y)
            d.y = view.min.y - lo.y;
    }
    if (horizontal) {
        if (lo.x < view.min.x)
            d.x = view.min.x - lo.x;
        else if (hi.x > view.max.x)
            d.x = view.max.x - hi.x;
    }
    if (d != Vec2{}) {
        SetContentPosition(c->anchoredPosition() + d);
        velocity_ = {};
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content();
    if (!c) return;
    float dt = world().clock().unscaledDeltaTime();
    if (keepSelectionVisible) RevealSelection();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? pos.y : pos.x;
            float& vel = axis ? velocity_.y : velocity_.x;
            float off = axis ? offset.y : offset.x;
            // Outside the bounds the spring takes over from inertia but inherits its speed, so a
            // fling runs past the edge and eases back.
            if (movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, vel, elasticity, dt);
                if (std::abs(vel) < 1) vel = 0;
            } else if (inertia) {
                // Raising the rate to dt keeps the slowdown independent of the frame rate: a rate
                // of 0.25 leaves half the speed after 0.5 seconds.
                vel *= std::pow(decelerationRate, dt);
                if (std::abs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 now = c->anchoredPosition();
        Vec2 v = (now - prevPosition_) / dt;
        // Blends in each frame's speed, 20 percent of it at dt 0.02, so one uneven frame before
        // release does not set the whole glide.
        velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = c->anchoredPosition();
    Vec2 n = normalizedPosition();
    UpdateScrollbars();
    // lastNormalized_ moves only when a change is reported, so slow drift adds up until it passes
    // the threshold.
    if (std::abs(n.x - lastNormalized_.x) > 1e-4f || std::abs(n.y - lastNormalized_.y) > 1e-4f) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace eng
