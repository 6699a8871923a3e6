/*
 * Tracks hover, press and selection flags for a focusable element, derives one state from them and
 * fades a graphic's tint towards that state's colour. Pointer and selection events just set flags;
 * Update compares the resulting tint with the current fade target each time it runs, so no event
 * handler has to start a fade. Directional moves go from OnMove through Navigate to
 * FindInDirection, which follows explicit links or searches by geometry, and the element found is
 * then selected through the event system. Derived widgets reuse Navigate and PointerToLocal, and
 * call the base handlers to keep these flags right.
 */
#include "engine/ui/Selectable.h"

#include <set>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

Vec2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
        default:
            return {};
    }
}

ObjectRef LinkOf(const Navigation& n, MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return n.selectOnLeft;
        case MoveDirection::Right:
            return n.selectOnRight;
        case MoveDirection::Up:
            return n.selectOnUp;
        case MoveDirection::Down:
            return n.selectOnDown;
        default:
            return {};
    }
}

}  // namespace

void Selectable::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

RectTransform& Selectable::rectTransform() const {
    if (auto* rt = RectTransform::Of(gameObject())) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

EventSystem* Selectable::eventSystem() const {
    return world().TryGet<EventSystem>();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// Without an event system there is no reachability to ask about, so being interactable is enough.
bool Selectable::IsUsable() const {
    if (!IsInteractable()) return false;
    EventSystem* es = eventSystem();
    return !es || es->IsReachable(gameObject());
}

// The order of the tests is the priority: disabled hides the rest, a press shows over selection,
// and selection hides hovering.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = eventSystem()) es->SetSelected(&gameObject());
}

Graphic* Selectable::Target() const {
    if (GameObject* o = targetGraphic.get()) return o->GetComponent<Graphic>();
    return gameObject().GetComponent<Graphic>();
}

Color Selectable::TargetTint() const {
    Color c;
    switch (currentState()) {
        case SelectionState::Normal:
            c = colors.normal;
            break;
        case SelectionState::Highlighted:
            c = colors.highlighted;
            break;
        case SelectionState::Pressed:
            c = colors.pressed;
            break;
        case SelectionState::Selected:
            c = colors.selected;
            break;
        case SelectionState::Disabled:
            c = colors.disabled;
            break;
    }
    // The multiplier scales alpha too, so a value below 1 also makes the graphic more transparent.
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

// Both ends of the fade are set to the current tint and the fade is marked finished; otherwise the
// next Update would carry on from an old colour.
void Selectable::SnapTransition() {
    fadeFrom_ = fadeTo_ = TargetTint();
    fadeT_ = 1;
    if (transition == Transition::ColorTint)
        if (Graphic* g = Target()) g->SetTint(fadeTo_);
}

void Selectable::OnEnable() {
    SnapTransition();
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    // The event system is cleared only if it still points at this object, so a selection that has
    // already moved elsewhere survives. The flags are reset before SnapTransition because the tint
    // is derived from them.
    if (hasSelection_)
        if (EventSystem* es = eventSystem(); es && es->currentSelected() == &gameObject())
            es->SetSelected(nullptr);
    hasSelection_ = false;
    SnapTransition();
}

void Selectable::Update() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    Color want = TargetTint();
    // A new target restarts the fade from the tint the graphic shows now, so a fade interrupted
    // halfway does not jump. A duration of 0 starts at 1 and skips the division below; with 0.1 s,
    // a frame of 0.025 s advances the fade by a quarter.
    if (want != fadeTo_) {
        fadeFrom_ = g->tint();
        fadeTo_ = want;
        fadeT_ = colors.fadeDuration > 0 ? 0 : 1;
    }
    if (fadeT_ < 1) {
        fadeT_ = std::min(1.0f, fadeT_ + world().clock().unscaledDeltaTime() / colors.fadeDuration);
    }
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, fadeT_));
}

uint32_t Selectable::handledEvents() const {
    namespace e = ui_event;
    return e::PointerEnter | e::PointerExit | e::PointerDown | e::PointerUp | e::Select |
           e::Deselect | e::Move;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    // An element with navigation mode None can be pressed without taking focus from the current
    // one. The press flag is set even when not interactable, but currentState reports Disabled
    // before it looks at that flag.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    pointerDown_ = false;
}

void Selectable::OnSelect() {
    hasSelection_ = true;
}
void Selectable::OnDeselect() {
    hasSelection_ = false;
}

void Selectable::OnMove(AxisEventData& e) {
    Navigate(e);
}

void Selectable::Navigate(AxisEventData& e) {
    Selectable* next = FindInDirection(e.moveDir);
    // The event stays unmarked when focus has nowhere to go.
    if (next && next != this) {
        next->Select();
        e.used = true;
    }
}

// Horizontal and Vertical modes limit which directions work, not which elements can be found: the
// geometric search may still land on one that is off the axis. Explicit links are read in Explicit
// mode alone.
Selectable* Selectable::FindInDirection(MoveDirection dir) const {
    Vec2 v = DirectionVector(dir);
    if (v == Vec2{}) return nullptr;
    using Mode = Navigation::Mode;
    switch (navigation.mode) {
        case Mode::None:
            return nullptr;
        case Mode::Horizontal:
            return v.x != 0 ? FindGeometric(v) : nullptr;
        case Mode::Vertical:
            return v.y != 0 ? FindGeometric(v) : nullptr;
        case Mode::Automatic:
            return FindGeometric(v);
        case Mode::Explicit:
            break;
    }
    // Follow the links, skipping unusable elements by their own links the same way.
    std::set<const Selectable*> seen{this};
    const Selectable* at = this;
    while (true) {
        GameObject* o = LinkOf(at->navigation, dir).get();
        Selectable* s = o ? o->GetComponent<Selectable>() : nullptr;
        // Tested before the `seen` check, because `seen` already holds this element. A chain of
        // unusable elements that leads back here also ends the move, without the geometric
        // fallback.
        if (s == this) return nullptr;  // a link to itself: stay
        // An unset link, or a loop among unusable elements, ends the walk; without the set such a
        // loop would never finish.
        if (!s || !seen.insert(s).second) break;
        if (s->IsUsable()) return s;
        // An unusable element in another mode has no links to follow, so the search falls back to
        // geometry, measured from this element and not from the one reached.
        if (s->navigation.mode != Mode::Explicit) break;
        at = s;
    }
    return navigation.fallback ? FindGeometric(v) : nullptr;
}

Selectable* Selectable::FindSelectable(Vec2 dir) const {
    return FindGeometric(dir.Normalized());
}

Selectable* Selectable::FindGeometric(Vec2 dir) const {
    // The nearest usable element ahead: score = projection on the direction divided by the
    // squared distance, measured from the edge of this rect facing the direction.
    Rect own = rectTransform().worldRect();
    Vec2 from = own.center() + Vec2{dir.x * own.w * 0.5f, dir.y * own.h * 0.5f};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : world().FindObjectsOfType<Selectable>()) {
        if (s == this || !s->IsUsable() || s->navigation.mode == Navigation::Mode::None) continue;
        Vec2 to = s->rectTransform().worldRect().center() - from;
        float dot = dir.Dot(to);
        // Skips what lies behind or exactly sideways. It also drops a centre that coincides with
        // the start point, which would divide by zero below.
        if (dot <= 0) continue;
        // Nearness can outweigh alignment. Looking right, an element at offset (200, 0) scores 200
        // / 40000 = 0.005, while one at (50, 50) scores 50 / 5000 = 0.01 and wins. On a tie the
        // one found first stays.
        float score = dot / to.Dot(to);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// The canvas is looked up from this widget, not from `rect`; with no canvas the pointer position
// is taken as world space directly. A transform with a determinant near zero, such as a scale of 0
// on one axis, cannot be inverted, so the call fails and leaves `local` untouched.
bool Selectable::PointerToLocal(const PointerEventData& e, const RectTransform& rect,
                                Vec2& local) const {
    Canvas* c = gameObject().GetComponentInParent<Canvas>();
    Vec2 world = c ? c->ScreenToWorld(e.position) : e.position;
    Affine2 m = rect.transform().LocalToWorld();
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(world);
    return true;
}

}  // namespace eng
