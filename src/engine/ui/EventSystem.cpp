/*
 * Turns each frame's input into events for interface objects. Process fits the canvases, rebuilds
 * the layouts and prunes the screens before it handles pointers and then navigation, so hit tests
 * work on current rects. Raycasts and drawing share the list of graphics that CollectGraphics
 * caches. The stack of open screens decides, through TopModal and IsReachable, what a modal screen
 * shuts off. Selection, screens and pointer targets are kept as handles, because a handler may
 * destroy objects between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandler.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"

namespace eng {

namespace ev = ui_event;
using ExecuteEvents::Execute;
using ExecuteEvents::ExecuteHierarchy;
using ExecuteEvents::FindHandler;

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// The component is looked up afresh through the handle; null means the object is gone or has no
// UiScreen.
UiScreen* ScreenOf(const ObjectRef& r) {
    GameObject* o = r.get();
    return o ? o->GetComponent<UiScreen>() : nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

// --- selection -----------------------------------------------------------------------

void EventSystem::SetSelected(GameObject* object) {
    // OnDeselect or OnSelect may call back into this method. Such a nested change is refused, as
    // it would put selected_ and the notifications out of step.
    if (selecting_) {
        Log::Warn("interface: selection changed while a selection was being made; ignored");
        return;
    }
    GameObject* old = selected_.get();
    if (old == object) return;
    selecting_ = true;
    if (old) Execute(old, ev::Deselect, [](EventHandler& h) { h.OnDeselect(); });
    // Changed between the two events, so OnDeselect still finds the old object selected and
    // OnSelect the new one.
    selected_ = object ? object->ref() : ObjectRef();
    if (object) Execute(object, ev::Select, [](EventHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

// Gives a first move something to land on: firstSelected if it is usable, else the result of a
// scan over the selectables, or null if none qualifies.
Selectable* EventSystem::FallbackSelection() const {
    if (GameObject* f = firstSelected.get())
        if (auto* s = f->GetComponent<Selectable>(); s && s->IsUsable()) return s;
    // Otherwise the usable element nearest the top left, so keys work from nothing.
    Selectable* best = nullptr;
    Vec2 bestPos;
    for (Selectable* s : world_.FindObjectsOfType<Selectable>()) {
        if (!s->IsUsable() || s->navigation.mode == Navigation::Mode::None) continue;
        Rect r = s->rectTransform().worldRect();
        Vec2 p{r.xMin(), r.yMax()};
        // Tops within 0.5 of the best count as the same row, where the smaller x wins. With a best
        // at x 300, top 100, an element at x 20, top 99.8 replaces it.
        if (!best || p.y > bestPos.y + 0.5f ||
            (std::abs(p.y - bestPos.y) <= 0.5f && p.x < bestPos.x)) {
            best = s;
            bestPos = p;
        }
    }
    return best;
}

// --- consumed presses ----------------------------------------------------------------

void EventSystem::ConsumePress(std::string_view name) {
    // Only the frame number is stored for a name, so the mark lapses by itself when the next frame
    // starts and nothing has to be reset.
    auto it = consumed_.find(name);
    if (it == consumed_.end())
        consumed_.emplace(std::string(name), world_.clock().frameCount());
    else
        it->second = world_.clock().frameCount();
}

bool EventSystem::IsPressConsumed(std::string_view name) const {
    auto it = consumed_.find(name);
    return it != consumed_.end() && it->second == world_.clock().frameCount();
}

// Claims a press for one caller: a second call with the same name in the same frame returns false.
// It also returns false while no pressQuery is set.
bool EventSystem::TakePress(std::string_view name) {
    if (!pressQuery || !pressQuery(name) || IsPressConsumed(name)) return false;
    ConsumePress(name);
    return true;
}

// --- screens -------------------------------------------------------------------------

void EventSystem::PruneScreens() {
    // Catches screens that were destroyed or disabled without passing through CloseScreen.
    std::erase_if(screens_, [](const ObjectRef& r) {
        UiScreen* s = ScreenOf(r);
        return !s || !s->isActiveAndEnabled();
    });
}

void EventSystem::OpenScreen(UiScreen& screen) {
    ObjectRef ref = screen.gameObject().ref();
    // The order of screens_ is the stacking order with the top last, so opening a listed screen
    // again moves it up instead of entering it twice.
    std::erase(screens_, ref);
    screens_.push_back(ref);
    if (!screen.modal) return;
    // Must be stored before the selection changes below; CloseScreen tries to give it back.
    screen.previousSelection_ = selected_;
    GameObject* first = screen.firstSelected.get();
    auto* s = first ? first->GetComponent<Selectable>() : nullptr;
    if (s && s->IsUsable()) {
        SetSelected(first);
    } else if (GameObject* cur = selected_.get(); cur && !IsReachable(*cur)) {
        // The screen named nothing usable and the old selection now lies beneath it, so it is
        // dropped to keep the keys from operating it.
        SetSelected(nullptr);
    }
}

void EventSystem::CloseScreen(UiScreen& screen) {
    ObjectRef ref = screen.gameObject().ref();
    auto it = std::find(screens_.begin(), screens_.end(), ref);
    // A screen that is not listed, because it was closed or pruned before, leaves the selection
    // alone.
    if (it == screens_.end()) return;
    screens_.erase(it);
    if (!screen.modal) return;
    // The screen has been erased above, so IsReachable judges by those that remain. The earlier
    // selection returns only if the current one is gone, inside the closing screen or out of
    // reach; a selection that has moved to a reachable place is kept.
    GameObject* cur = selected_.get();
    bool lost = !cur || cur->transform().IsChildOf(screen.transform()) || !IsReachable(*cur);
    if (!lost) return;
    GameObject* prev = screen.previousSelection_.get();
    auto* s = prev ? prev->GetComponent<Selectable>() : nullptr;
    SetSelected(s && s->IsUsable() ? prev : nullptr);
}

UiScreen* EventSystem::topScreen() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if (UiScreen* s = ScreenOf(*it); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Index in screens_ of the highest active modal screen, or -1 for none. Non-modal screens above it
// do not change the result.
int EventSystem::TopModal() const {
    int topModal = -1;
    for (int i = 0; i < static_cast<int>(screens_.size()); ++i)
        if (UiScreen* s = ScreenOf(screens_[i]); s && s->isActiveAndEnabled() && s->modal)
            topModal = i;
    return topModal;
}

bool EventSystem::IsReachable(const GameObject& object) const {
    return IsReachableBelow(object, TopModal());
}

// The nearest listed screen at or above the object decides. With screens A, B, C and B modal
// (index 1), objects in B and C are reachable, while those in A or in no screen are not. The index
// is a parameter so that Raycast finds it once instead of for each graphic.
bool EventSystem::IsReachableBelow(const GameObject& object, int topModal) const {
    if (topModal < 0) return true;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->GetComponent<UiScreen>()) continue;
        auto it = std::find(screens_.begin(), screens_.end(), o->ref());
        if (it != screens_.end()) return static_cast<int>(it - screens_.begin()) >= topModal;
    }
    return false;
}

// --- canvases and raycasts -----------------------------------------------------------

void EventSystem::FitCanvases(Vec2 screen) {
    for (Canvas* c : world_.FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->FitToScreen(screen);
}

const std::vector<EventSystem::CanvasGraphics>& EventSystem::CollectGraphics() const {
    // Asked by each raycast and each draw: the walk is redone only when what it depends on
    // changed. The graphics' own looks are read again by every draw.
    const std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
    // The sorting fields can be assigned directly, as Dropdown does, so they are compared by value
    // alongside the structure version.
    sortingNow_.clear();
    for (const Canvas* c : canvases)
        sortingNow_.push_back({c, c->overrideSorting, c->sortingOrder});
    if (graphicsVersion_ == world_.structureVersion() && sortingNow_ == graphicsSorting_)
        return graphics_;
    graphicsVersion_ = world_.structureVersion();
    // Swapped rather than copied, so both vectors keep their storage for the next comparison.
    graphicsSorting_.swap(sortingNow_);

    std::vector<CanvasGraphics>& out = graphics_;
    out.clear();
    // Only canvases that sort on their own get an entry; the walk below collects a nested canvas
    // without its own order into the one around it.
    for (Canvas* c : canvases)
        if (&c->sortingCanvas() == c) out.push_back({c, {}});
    // Stable, so canvases of equal order stay in the sequence in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const CanvasGraphics& a, const CanvasGraphics& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (CanvasGraphics& cg : out) {
        // The lambda receives itself as `self` because it cannot name itself. It takes an object
        // before its children, which gives back-to-front order, and an inactive object cuts off
        // its whole subtree.
        auto walk = [&](auto& self, GameObject& o) -> void {
            if (!o.activeSelf() || o.isDestroyed()) return;
            if (&o != &cg.canvas->gameObject())
                if (auto* nested = o.GetComponent<Canvas>();
                    nested && nested->isActiveAndEnabled() && &nested->sortingCanvas() == nested)
                    return;  // drawn in its own order
            o.ForEachComponent<Graphic>([&](Graphic& g) {
                if (g.isActiveAndEnabled()) cg.graphics.push_back(&g);
            });
            for (Transform* child : o.transform().children()) self(self, child->gameObject());
        };
        walk(walk, cg.canvas->gameObject());
    }
    return out;
}

// Runs through canvases and graphics from the last drawn to the first, so the first accepted hit
// is the topmost. With `all` null the search ends there; otherwise the hits are appended, topmost
// first, and the topmost is still the result.
std::optional<EventSystem::Hit> EventSystem::Raycast(Vec2 screen, std::vector<Hit>* all) const {
    const int topModal = TopModal();
    const auto& canvases = CollectGraphics();
    std::optional<Hit> first;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // Converted once per canvas, since each canvas maps the screen to world points itself.
        Vec2 world = c->canvas->ScreenToWorld(screen);
        for (auto g = c->graphics.rbegin(); g != c->graphics.rend(); ++g) {
            Graphic* gr = *g;
            const GameObject& o = gr->gameObject();
            if (!gr->raycastTarget || !CanvasGroup::BlocksRaycasts(o) ||
                !IsReachableBelow(o, topModal))
                continue;
            if (!gr->HitTest(world)) continue;
            const Hit hit{gr, c->canvas, world};
            if (!first) first = hit;
            if (!all) return first;
            all->push_back(hit);
        }
    }
    return first;
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<Hit> hits;
    Raycast(screen, &hits);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    const auto hit = Raycast(screen, nullptr);
    return hit ? &hit->graphic->gameObject() : nullptr;
}

// Answers from the pointer's latest raycast, not a new one. A finger that has lifted has no entry
// and gives false.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerCurrentRaycast.get() != nullptr;
}

UiDrawList EventSystem::BuildDrawList() const {
    UiDrawList list;
    BuildDrawList(list);
    return list;
}

void EventSystem::BuildDrawList(UiDrawList& list) const {
    const auto& canvases = CollectGraphics();
    // Batches and their item vectors are reused, so a steady frame grows nothing.
    list.canvases.resize(canvases.size());
    for (size_t i = 0; i < canvases.size(); ++i) {
        UiCanvasBatch& batch = list.canvases[i];
        // Set on each build, since a reused batch may have stood for another canvas before.
        batch.canvas = canvases[i].canvas;
        batch.items.clear();
    }
    for (size_t i = 0; i < canvases.size(); ++i) {
        list.open = i;
        for (Graphic* g : canvases[i].graphics) g->Build(list);
    }
    list.open = UiDrawList::kLast;
}

// --- pointers ------------------------------------------------------------------------

void EventSystem::UpdateHover(PointerState& p, GameObject* target) {
    // The chain holds the target and all its ancestors. Moving from a button's label to the button
    // itself therefore exits only the label, and the button gets no exit and second enter.
    std::vector<ObjectRef> chain;
    for (GameObject* o = target; o; o = o->parent()) chain.push_back(o->ref());
    auto contains = [](const std::vector<ObjectRef>& v, const ObjectRef& r) {
        return std::find(v.begin(), v.end(), r) != v.end();
    };
    // Works on a copy so that the loop stays valid if a handler's reaction alters p.hovered. Exits
    // go out before enters, each from the innermost object outwards.
    for (const ObjectRef& r : std::vector<ObjectRef>(p.hovered))
        if (!contains(chain, r))
            Execute(r.get(), ev::PointerExit, [&](EventHandler& h) { h.OnPointerExit(p.data); });
    for (const ObjectRef& r : chain)
        if (!contains(p.hovered, r))
            Execute(r.get(), ev::PointerEnter, [&](EventHandler& h) { h.OnPointerEnter(p.data); });
    p.hovered = std::move(chain);
    p.data.pointerEnter = target ? target->ref() : ObjectRef();
}

void EventSystem::ExitAll(PointerState& p) {
    // A null target makes an empty chain, so whatever was hovered gets its exit.
    UpdateHover(p, nullptr);
}

void EventSystem::PressPointer(PointerState& p, GameObject* target) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.used = false;
    // Reset for each press, because a drag handler may have cleared it last time; it can do so
    // again in OnInitializePotentialDrag, before movement is tested.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pressWorldPosition = d.worldPosition;
    // Pressing anything but the selected element's own handler drops the selection.
    GameObject* selectHandler = FindHandler(target, ev::Select);
    if (selectHandler != selected_.get()) SetSelected(nullptr);
    GameObject* press =
        ExecuteHierarchy(target, ev::PointerDown, [&](EventHandler& h) { h.OnPointerDown(d); });
    // When nobody handles the down event, the nearest click handler counts as pressed, so an
    // object that only listens for clicks can still be clicked.
    if (!press) press = FindHandler(target, ev::PointerClick);
    double now = world_.clock().unscaledTime();
    if (press && d.pointerPress.get() == press && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = press ? press->ref() : ObjectRef();
    d.rawPointerPress = target ? target->ref() : ObjectRef();
    // This may be another object than the pressed one: on a button in a scroll view, the button
    // can take the press while the view stands by for the drag.
    GameObject* drag = FindHandler(target, ev::Drag);
    d.pointerDrag = drag ? drag->ref() : ObjectRef();
    if (drag)
        Execute(drag, ev::InitializeDrag, [&](EventHandler& h) { h.OnInitializePotentialDrag(d); });
    p.pressed = true;
}

void EventSystem::ReleasePointer(PointerState& p, GameObject* target) {
    PointerEventData& d = p.data;
    GameObject* press = d.pointerPress.get();
    Execute(press, ev::PointerUp, [&](EventHandler& h) { h.OnPointerUp(d); });
    // A click needs the release to lead to the same object that took the press. If a drag took the
    // press away in ProcessPointer, eligibleForClick is already false.
    GameObject* clickHandler = FindHandler(target, ev::PointerClick);
    if (press && press == clickHandler && d.eligibleForClick)
        Execute(press, ev::PointerClick, [&](EventHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute(drag, ev::EndDrag, [&](EventHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the handlers have run, since they receive this data and may read who was
    // pressed or dragged.
    d.pointerPress = {};
    d.rawPointerPress = {};
    d.pointerDrag = {};
    d.eligibleForClick = false;
    d.dragging = false;
    p.pressed = false;
}

// Advances one pointer by a frame: hit test, hover, press, drag, release, scroll. Press comes
// before release, so a `down` and `up` in the same frame still make a complete click.
void EventSystem::ProcessPointer(PointerState& p, Vec2 position, bool down, bool up, Vec2 scroll) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    d.scrollDelta = scroll;
    const auto hit = Raycast(position, nullptr);
    GameObject* target = hit ? &hit->graphic->gameObject() : nullptr;
    d.pointerCurrentRaycast = target ? target->ref() : ObjectRef();
    // Without a hit there is no canvas to convert with, so the screen position is used.
    d.worldPosition = hit ? hit->world : position;
    UpdateHover(p, target);

    if (down && !p.pressed) PressPointer(p, target);
    if (p.pressed) {
        GameObject* drag = d.pointerDrag.get();
        if (drag && !d.dragging) {
            // Measured from the press and not from the last frame, so slow movement adds up. With
            // a threshold of 10, steps of 3 pixels start the drag on the fourth frame, at 12.
            Vec2 moved = d.position - d.pressPosition;
            if (!d.useDragThreshold || moved.Length() >= dragThreshold) {
                Execute(drag, ev::BeginDrag, [&](EventHandler& h) { h.OnBeginDrag(d); });
                d.dragging = true;
                // The press becomes the drag: whoever took the press is let go.
                if (GameObject* press = d.pointerPress.get(); press && press != drag) {
                    Execute(press, ev::PointerUp, [&](EventHandler& h) { h.OnPointerUp(d); });
                    d.eligibleForClick = false;
                    d.pointerPress = {};
                    d.rawPointerPress = {};
                }
            }
        }
        // The frame that begins the drag also delivers its movement here, while a pointer at rest
        // sends nothing.
        if (drag && d.dragging && d.delta != Vec2{})
            Execute(drag, ev::Drag, [&](EventHandler& h) { h.OnDrag(d); });
    }
    // Comes after the drag step, so the last movement reaches OnDrag before OnEndDrag.
    if (up && p.pressed) ReleasePointer(p, target);
    if (scroll != Vec2{})
        ExecuteHierarchy(target, ev::Scroll, [&](EventHandler& h) { h.OnScroll(d); });
}

// --- frame ---------------------------------------------------------------------------

void EventSystem::Process(const UiInputFrame& frame) {
    frame_ = frame;
    // Canvas sizes feed the layouts and the layouts set the rects used for hit tests, so these
    // steps must stay in this order and ahead of the pointers.
    FitCanvases(frame.screenSize);
    LayoutRebuilder::RebuildAll(world_);
    PruneScreens();

    // A frame with touches skips the mouse, so the same gesture is not handled a second time
    // through it.
    if (frame.touches.empty() && frame.mousePresent) {
        PointerState& m = pointers_[-1];
        m.data.pointerId = -1;
        ProcessPointer(m, frame.mousePosition, frame.mouseDown[0], frame.mouseUp[0],
                       frame.scrollDelta);
    } else if (auto it = pointers_.find(-1); it != pointers_.end() && !frame.mousePresent) {
        // The mouse is gone: a held press is released with no target, so its handlers still get
        // their up event and the end of a drag.
        if (it->second.pressed) ReleasePointer(it->second, nullptr);
        ExitAll(it->second);
        pointers_.erase(it);
    }
    for (const UiTouch& t : frame.touches) {
        PointerState& p = pointers_[t.fingerId];
        p.data.pointerId = t.fingerId;
        bool began = t.phase == UiTouch::Phase::Began;
        bool ended = t.phase == UiTouch::Phase::Ended || t.phase == UiTouch::Phase::Canceled;
        if (began) p.data.position = t.position;  // no delta from a stale finger
        ProcessPointer(p, t.position, began, ended, {});
        if (ended) {
            // `p` refers into pointers_ and is dead after the erase, so the exits must be sent
            // first.
            ExitAll(p);
            pointers_.erase(t.fingerId);
        }
    }
    ProcessNavigation();
}

void EventSystem::ProcessNavigation() {
    GameObject* sel = selected_.get();
    // Only the local pointer is cleared. selected_ keeps the object, which works again once it is
    // active and reachable, unless a move has picked another by then.
    if (sel && (!sel->activeInHierarchy() || !IsReachable(*sel))) sel = nullptr;

    if (sel) {
        bool capture = false;
        for (auto& c : sel->components())
            if (auto* h = dynamic_cast<EventHandler*>(c.get()); h && c->isActiveAndEnabled())
                capture = capture || h->capturesKeyboard();
        if (capture) {
            // While the element captures the keyboard, it gets the whole frame and the return
            // skips moves, submit and cancel. Clearing heldDir_ lets the first move afterwards
            // fire at once.
            Execute(sel, ev::UpdateSelected, [&](EventHandler& h) { h.OnUpdateSelected(frame_); });
            heldDir_ = MoveDirection::None;
            return;
        }
    }
    if (!sendNavigationEvents) return;

    Vec2 mv = frame_.move;
    // Arrow keys count only while the move vector is exactly zero. With opposite keys down
    // together, right and down win because they are tested last.
    if (mv == Vec2{}) {
        if (frame_.KeyDown(UiKey::Left)) mv.x = -1;
        if (frame_.KeyDown(UiKey::Right)) mv.x = 1;
        if (frame_.KeyDown(UiKey::Up)) mv.y = 1;
        if (frame_.KeyDown(UiKey::Down)) mv.y = -1;
    }
    MoveDirection dir = MoveDirection::None;
    // The longer axis picks the direction and a tie goes to the horizontal: with a dead zone of
    // 0.5, {0.8, -0.6} is Right and {0.3, 0.2} is None.
    if (std::abs(mv.x) >= std::abs(mv.y)) {
        if (mv.x > moveDeadZone) dir = MoveDirection::Right;
        if (mv.x < -moveDeadZone) dir = MoveDirection::Left;
    } else {
        if (mv.y > moveDeadZone) dir = MoveDirection::Up;
        if (mv.y < -moveDeadZone) dir = MoveDirection::Down;
    }
    // Unscaled time keeps the repeat pace when game time is slowed or stopped.
    double now = world_.clock().unscaledTime();
    bool fire = false;
    if (dir != MoveDirection::None) {
        // A new direction fires at once and then waits for repeatDelay, later repeats for
        // repeatRate. With 0.5 and 0.1, a direction held from time 0 fires at 0, 0.5 and 0.6, or
        // on the first frame after each.
        if (dir != heldDir_) {
            fire = true;
            nextRepeat_ = now + repeatDelay;
        } else if (now >= nextRepeat_) {
            fire = true;
            nextRepeat_ = now + repeatRate;
        }
    }
    heldDir_ = dir;
    if (fire) {
        // With nothing usable selected, the first move only makes a selection; the next one moves
        // on from it.
        if (!sel) {
            if (Selectable* s = FallbackSelection()) SetSelected(&s->gameObject());
        } else {
            AxisEventData e;
            e.moveDir = dir;
            e.moveVector = mv;
            ExecuteHierarchy(sel, ev::Move, [&](EventHandler& h) { h.OnMove(e); });
        }
        // Read again because the move may have changed the selection, and a submit in the same
        // frame belongs to the new one.
        sel = selected_.get();
    }

    if (frame_.submitDown && sel && !IsPressConsumed(submitButton)) {
        // Consumed only if a handler was found, so otherwise the press stays available to
        // TakePress in this frame.
        if (ExecuteHierarchy(sel, ev::Submit, [](EventHandler& h) { h.OnSubmit(); }))
            ConsumePress(submitButton);
    }
    if (frame_.cancelDown && !IsPressConsumed(cancelButton)) {
        // The submit above may have changed the selection. Cancel goes to the selected object and
        // its parents first, and to the top screen's onCancel only if none of them handles it.
        sel = selected_.get();
        bool handled = sel && sel->activeInHierarchy() &&
                       ExecuteHierarchy(sel, ev::Cancel, [](EventHandler& h) { h.OnCancel(); });
        if (!handled)
            if (UiScreen* top = topScreen(); top && top->onCancel) {
                // Called through a copy, because the callback may destroy the screen that owns the
                // original.
                auto fn = top->onCancel;
                fn();
                handled = true;
            }
        if (handled) ConsumePress(cancelButton);
    }
}

// --- synthetic clicks ----------------------------------------------------------------

bool EventSystem::SimulateClick(GameObject& target) {
    if (!target.activeInHierarchy() || !IsReachable(target)) return false;
    // A local state with its own id leaves the real pointers' press and hover untouched. No
    // raycast is made, so graphics lying over the target do not stop the click. The result true
    // means that the target could be clicked, not that a handler reacted.
    PointerState p;
    p.data.pointerId = -2;
    Vec2 world = target.transform().position().xy();
    // The centre is used because a rect's position is its pivot, which may lie on an edge.
    if (auto* rt = RectTransform::Of(target)) world = rt->worldRect().center();
    Canvas* c = target.GetComponentInParent<Canvas>();
    p.data.worldPosition = world;
    p.data.position = c ? c->WorldToScreen(world) : world;
    PressPointer(p, &target);
    ReleasePointer(p, &target);
    return true;
}

// Passes on the graphic that was hit, such as a label; the press and release find the handler
// above it.
bool EventSystem::ClickAt(Vec2 screen) {
    GameObject* top = RaycastTop(screen);
    return top && SimulateClick(*top);
}

}  // namespace eng
