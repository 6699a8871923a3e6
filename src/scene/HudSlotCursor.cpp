/*
 * Moves a highlight over a fixed table of HUD slots while the gamepad belongs to them. `current_`
 * decides who has the pad: a slot index means this component, -1 the board. Enter takes the pad,
 * Update handles one action a frame (leave, press or move), and Leave clears the tooltip and
 * highlight before it calls `backToBoard`. The `slots` array and the rows of the move table both
 * follow the order of the `Slot` enum, so a new slot has to be added to all three.
 */
#include "scene/HudSlotCursor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/DynamicToolTip.h"
#include "shell/menus/ToolTipManager.h"

namespace grusk {

namespace {
using S = HudSlotCursor;
constexpr int kB = HudSlotCursor::kBoard;

// Up, down, left and right from each slot, in the order of `Slot`.
constexpr int kMoves[S::kSlotCount][4] = {
    {S::Shoes, S::SkillBottomLeft, S::SkillTopLeft, S::SkillTopRight},       // skill 0
    {S::Explosive, S::SkillBottomRight, S::SkillTopLeft, S::SkillTopRight},  // skill 1
    {S::SkillTopLeft, kB, S::SkillBottomLeft, S::SkillBottomRight},          // skill 2
    {S::SkillTopRight, kB, S::SkillBottomLeft, S::SkillBottomRight},         // skill 3
    {S::Potion, S::Explosive, S::Shield, S::Potion},                         // potion
    {S::Potion, S::SkillTopRight, S::Pet, S::Explosive},                     // explosive
    {S::Weapon, S::Helmet, S::Weapon, S::Armor},                             // weapon
    {S::Armor, S::Shoes, S::Weapon, S::Shield},                              // armour
    {S::Shield, S::Pet, S::Armor, S::Potion},                                // off-hand
    {S::Weapon, S::SkillTopLeft, S::Helmet, S::Shoes},                       // helmet
    {S::Armor, S::SkillTopLeft, S::Helmet, S::Pet},                          // shoes
    {S::Shield, S::SkillTopLeft, S::Shoes, S::Explosive},                    // pet
};
}  // namespace

int HudSlotCursor::Next(int from, Push push) {
    if (from < 0 || from >= kSlotCount) return kBoard;
    // The row is the slot and the column the push, so `Push` must keep the order of the table's
    // columns. Potion pushed up gives Potion again, which Update takes as no move.
    return kMoves[from][static_cast<int>(push)];
}

int HudSlotCursor::EntryFromBoard(int column, int columns) {
    // Integer division gives the middle column of an odd board to the right side: of 7 columns, 0
    // to 2 lead to the skills and 3 to 6 to the consumables.
    return column < columns / 2 ? SkillBottomRight : Explosive;
}

void HudSlotCursor::Start() {
    if (eng::GameObject* h = highlight.get()) h->SetActive(false);
}

void HudSlotCursor::OnDisable() {
    if (HasPad()) Leave();
}

void HudSlotCursor::Enter(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    // Makes Update skip one run; otherwise the push that entered could count twice and carry the
    // cursor from Explosive on to Potion.
    entering_ = true;
    MoveTo(slot);
}

bool HudSlotCursor::HadPadThisFrame() const {
    return HasPad() || leftOnFrame_ == world().clock().frameCount();
}

void HudSlotCursor::Leave() {
    HideTip();
    // Cleared before `backToBoard` runs, so the callback already finds HasPad() false.
    current_ = -1;
    leftOnFrame_ = world().clock().frameCount();
    if (eng::GameObject* h = highlight.get()) h->SetActive(false);
    if (backToBoard) backToBoard();
}

void HudSlotCursor::MoveTo(int slot) {
    current_ = slot;
    eng::GameObject* target = slots[slot].get();
    eng::GameObject* h = highlight.get();
    if (h && target) {
        auto* to = eng::RectTransform::Of(*target);
        auto* rt = eng::RectTransform::Of(*h);
        if (to && rt) {
            // The copied position matches only while the highlight has the same parent, anchors
            // and pivot as the slots.
            rt->SetAnchoredPosition(to->anchoredPosition());
            rt->SetSizeDelta(to->sizeDelta() + eng::Vec2{12, 12});
        }
        h->SetActive(true);
    }
    ShowTip();
}

void HudSlotCursor::ShowTip() {
    ToolTipManager* m = tips.get();
    eng::GameObject* target = current_ >= 0 ? slots[current_].get() : nullptr;
    if (!m) return;
    auto* tip = target ? target->GetComponent<DynamicToolTip>() : nullptr;
    const std::string text = tip ? tip->GetText() : std::string();
    if (text.empty()) {
        m->HideToolTip();
        return;
    }
    // The box stands where a pointer resting on the slot would have it.
    m->pointerPosition = [&w = world(), ref = target->ref()] {
        // Looks the slot up through its handle on each call, since the function outlives this one;
        // a destroyed slot gives the zero point.
        eng::Camera* cam = eng::Camera::Main(w);
        eng::GameObject* go = ref.get();
        return cam && go ? cam->WorldToScreenPoint(go->transform().position()) : eng::Vec2{};
    };
    m->ShowToolTip(text);
}

void HudSlotCursor::HideTip() {
    if (ToolTipManager* m = tips.get()) {
        m->HideToolTip();
        m->pointerPosition = nullptr;
    }
}

void HudSlotCursor::Update() {
    if (!HasPad()) return;
    if (entering_) {
        entering_ = false;
        return;
    }
    const GamepadState& pad = GamepadState::Of(world());
    if (pad.pressedB) {
        Leave();
        return;
    }
    if (pad.pressedA) {
        if (eng::GameObject* go = slots[current_].get())
            if (auto* b = go->GetComponent<eng::Button>()) b->Press();
        // What the press did (a skill used, a potion drunk) shows in the tooltip now.
        if (HasPad()) ShowTip();
        return;
    }
    // At most one step a frame: with several directions set, up wins over down, then left, then
    // right.
    int next = current_;
    if (pad.up)
        next = Next(next, Push::Up);
    else if (pad.down)
        next = Next(next, Push::Down);
    else if (pad.left)
        next = Next(next, Push::Left);
    else if (pad.right)
        next = Next(next, Push::Right);
    if (next == kBoard)
        Leave();
    else if (next != current_)
        MoveTo(next);
}

}  // namespace grusk
