/*
 * Corrects or replaces the normal selection movement for pad play. PreventBoardLeavingHack and
 * InputFixTest remember an earlier selection and use it to judge the event system's current one.
 * MultipleJoysticksManager instead moves its own cursor, Player1.CurrentObject, along the
 * navigation links and uses the event system only to click. Its Update wakes the cursor, moves it,
 * clicks and then places the indicator, in that order.
 */
#include "shell/input/GamepadHelpers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"

namespace grusk {

namespace {
eng::GameObject* ObjectOf(eng::Selectable* s) {
    return s ? &s->gameObject() : nullptr;
}

/// The centre of an element: its rectangle's in the world, else its position.
eng::Vec3 CentreOf(const eng::GameObject& obj) {
    if (auto* rt = eng::RectTransform::Of(obj)) {
        const eng::Vec2 c = rt->worldRect().center();
        // The rectangle is flat, so the depth comes from the transform.
        return {c.x, c.y, obj.transform().position().z};
    }
    return obj.transform().position();
}
}  // namespace

void PreventBoardLeavingHack::Update() {
    auto* es = world().TryGet<eng::EventSystem>();
    if (!es || !chainBeingDrawn || !chainBeingDrawn()) return;
    eng::GameObject* sel = es->currentSelected();
    // While a chain is drawn, a selection that is empty or off the board goes back to the last
    // tile seen. `previous` is written only for a board tile, so this never returns to a button.
    // With no `isBoardTile` set, nothing counts as a tile.
    if (!sel || !(isBoardTile && isBoardTile(*sel))) {
        if (eng::GameObject* back = previous.get()) es->SetSelected(back);
    } else {
        previous = sel->ref();
    }
}

void InputFixTest::Update() {
    auto* es = world().TryGet<eng::EventSystem>();
    auto* in = world().TryGet<eng::Input>();
    if (!es || !in) return;
    eng::GameObject* sel = es->currentSelected();
    eng::GameObject* before = previousSelected_.get();
    // Only up and right together are handled, each above 0.1, and only once there is an earlier
    // selection to compare with.
    if (before && in->GetAxis("Vertical") > 0.1f && in->GetAxis("Horizontal") > 0.1f) {
        eng::Log::Info("Both Pressed, so check for a diagonal move");
        // The selection has just moved upwards; from the new element the code takes the right
        // neighbour and then that one's upper neighbour. If either link is missing, the ordinary
        // move stands.
        if (sel && sel != before && CentreOf(*sel).y > CentreOf(*before).y) {
            auto* s = sel->GetComponent<eng::Selectable>();
            eng::Selectable* right = s ? s->FindSelectableOnRight() : nullptr;
            eng::Selectable* up = right ? right->FindSelectableOnUp() : nullptr;
            if (up) {
                es->SetSelected(&up->gameObject());
                in->ResetInputAxes();
                eng::Log::Info("Moving to the right now!");
            }
        }
    }
    // Read again because the diagonal step may have moved it; the next frame must compare with
    // where the selection ended up.
    sel = es->currentSelected();
    previousSelected_ = sel ? sel->ref() : eng::ObjectRef{};
}

// A name that is empty or not set up as a virtual input reads as 0, so a player may leave some
// inputs unassigned.
float MultipleJoysticksManager::Axis(const std::string& name) const {
    auto* in = world().TryGet<eng::Input>();
    return in && !name.empty() && in->HasVirtual(name) ? in->GetAxis(name) : 0.0f;
}

bool MultipleJoysticksManager::Down(const std::string& name) const {
    auto* in = world().TryGet<eng::Input>();
    return in && !name.empty() && in->HasVirtual(name) && in->GetButtonDown(name);
}

void MultipleJoysticksManager::Start() {
    auto* in = world().TryGet<eng::Input>();
    numberOfJoysticks = in ? static_cast<int>(in->GetJoystickNames().size()) : 0;
    eng::Log::Info("Number of Joysticks: " + std::to_string(numberOfJoysticks));
}

// Null clears the cursor, and a running Update then falls back to FirstSelectedObject.
void MultipleJoysticksManager::SetCurrentObject(eng::GameObject* obj) {
    Player1.CurrentObject = obj ? obj->ref() : eng::ObjectRef{};
}

// With no current object nothing is pushed, so a later restore may return to an older entry.
void MultipleJoysticksManager::StorePreviousObject() {
    if (Player1.CurrentObject.get()) Player1.PreviousStack.push_back(Player1.CurrentObject);
}

// Last in, first out: after storing A and then B, two calls give B and then A. An empty stack
// leaves the cursor where it is.
void MultipleJoysticksManager::SetCurrentObjectToStoredPrevious() {
    if (Player1.PreviousStack.empty()) return;
    Player1.CurrentObject = Player1.PreviousStack.back();
    Player1.PreviousStack.pop_back();
}

void MultipleJoysticksManager::MoveIndicator() {
    eng::GameObject* ind = Player1.Indicator.get();
    if (!ind) return;
    eng::GameObject* cur = Player1.CurrentObject.get();
    ind->transform().SetPosition(cur ? CentreOf(*cur) : eng::Vec3{1000, 1000, 1000});
}

void MultipleJoysticksManager::EnableController() {
    auto* in = world().TryGet<eng::Input>();
    const std::vector<std::string> names = in ? in->GetJoystickNames() : std::vector<std::string>{};
    for (const std::string& n : names) eng::Log::Info("Found Joystick: " + n);
    // Id is a zero-based index into the joystick list: with one joystick connected, Id 0 passes
    // and Id 1 returns with ControllerMode still off.
    if (Player1.Id < 0 || static_cast<size_t>(Player1.Id) >= names.size()) return;
    eng::Log::Info("Mine is: " + names[static_cast<size_t>(Player1.Id)]);
    Player1.ControllerMode = true;
    MoveIndicator();
}

void MultipleJoysticksManager::Update() {
    PlayerData& p = Player1;
    auto* in = world().TryGet<eng::Input>();
    if (!in) return;
    // The cursor stays off until one of the three fire buttons goes down while a joystick is
    // listed.
    if (!p.ControllerMode) {
        if (in->GetJoystickNames().empty() || !(Down(p.Fire1) || Down(p.Fire2) || Down(p.Fire3)))
            return;
        EnableController();
        in->ResetInputAxes();
        // A joystick beyond this player's index leaves the cursor off.
        if (!p.ControllerMode) return;
    }
    // For vertical moves `right` stands for up, so one flag carries the positive direction of both
    // axes.
    auto link = [&](bool right, bool vertical) -> eng::GameObject* {
        eng::GameObject* cur = p.CurrentObject.get();
        auto* s = cur ? cur->GetComponent<eng::Selectable>() : nullptr;
        if (!s) return nullptr;
        if (vertical) return ObjectOf(right ? s->FindSelectableOnUp() : s->FindSelectableOnDown());
        return ObjectOf(right ? s->FindSelectableOnRight() : s->FindSelectableOnLeft());
    };
    // The stick has priority; the DPad axis counts only while the stick reads exactly 0.
    const float h = Axis(p.Horizontal) != 0 ? Axis(p.Horizontal) : Axis(p.DPadX);
    if (!p.MovedHorizontally) {
        if (h != 0) {
            if (eng::GameObject* to = link(h > 0, false)) {
                eng::Log::Info(std::string(h > 0 ? "Moved right " : "Moved left ") + to->name());
                p.CurrentObject = to->ref();
            }
            // Set even when there was no neighbour, so each push gives one attempt. Values of 0.3,
            // 0.8, 0 and -1 give one step right, a release, then one step left.
            p.MovedHorizontally = true;
        }
    } else if (Axis(p.Horizontal) == 0 && Axis(p.DPadX) == 0) {
        p.MovedHorizontally = false;
    }
    const float v = Axis(p.Vertical) != 0 ? Axis(p.Vertical) : Axis(p.DPadY);
    if (!p.MovedVertically) {
        if (v != 0) {
            eng::GameObject* cur = p.CurrentObject.get();
            // Pushing up lowers the value by 0.1 and pushing down raises it, within 0 to 1: down
            // from 0.95 stops at 1.
            if (auto* bar = cur ? cur->GetComponent<eng::Scrollbar>() : nullptr) {
                // A scrollbar scrolls instead of handing the cursor on.
                bar->SetValue(std::clamp(bar->value() + (v > 0 ? -0.1f : 0.1f), 0.0f, 1.0f));
            } else if (eng::GameObject* to = link(v > 0, true)) {
                eng::Log::Info(std::string(v > 0 ? "Moved up " : "Moved down ") + to->name());
                p.CurrentObject = to->ref();
            }
            p.MovedVertically = true;
        }
    } else if (Axis(p.Vertical) == 0 && Axis(p.DPadY) == 0) {
        p.MovedVertically = false;
    }
    // Comes after the moves, so a press in the same frame clicks the element just reached.
    if (Down(p.Fire1))
        if (eng::GameObject* cur = p.CurrentObject.get())
            if (auto* es = world().TryGet<eng::EventSystem>()) es->SimulateClick(*cur);
    // Checked after the click, which may have removed the current object. A first object that is
    // not interactable leaves the cursor empty, and the next Update tries again.
    if (!p.CurrentObject.get())
        if (eng::GameObject* first = p.FirstSelectedObject.get()) {
            auto* s = first->GetComponent<eng::Selectable>();
            if (s && s->IsInteractable()) p.CurrentObject = first->ref();
        }
    MoveIndicator();
}

void TabFocus::Start() {
    // Looked up once, so it is null if the world has no event system at this moment.
    system_ = world().TryGet<eng::EventSystem>();
}

}  // namespace grusk
