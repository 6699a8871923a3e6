/*
 * Builds one BoardInput per Read from mouse, touch, buttons and axes, and moves the board cursor
 * as a side effect. Read carries state from call to call: whether a push is still held, whether a
 * press belongs to the interface, and which device is in use. It is meant to run once a frame, as
 * the pressed and released values are edges. LateUpdate then places the cursor sprite that Start
 * made on whatever GetFocus returns.
 */
#include "scene/EngineBoardInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/EventSystem.h"
#include "online/ConsoleHooks.h"
#include "scene/ShapesManager.h"
#include "tile/Shape.h"

namespace grusk {

void EngineBoardInput::Start() {
    auto& go = world().CreateObject("Board cursor");
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    r.SetSortingOrder(20);
    if (auto* cache = world().TryGet<eng::TextureCache>()) {
        auto tex = cache->LoadSvg("Cursors/board", 128, 128);
        // The divisor follows the width the texture really has: 128 pixels give 100.
        r.SetSprite(eng::Sprite::FromTexture(tex, static_cast<float>(tex->width()) / 1.28f));
    }
    go.SetActive(false);
    cursor_ = go.ref();
}

eng::GameObject* EngineBoardInput::GetFocus() const {
    if (PadElsewhere()) return nullptr;
    // An explicit focus holds in pointer play too; the fallback to the cursor's cell is for
    // gamepad play only.
    if (eng::GameObject* f = focus_.get(); f && !f->isDestroyed()) return f;
    if (!gamepad_) return nullptr;
    const ShapesManager* sm = board.get();
    return sm ? sm->ObjectOf(sm->shapes(cursorRow, cursorColumn)) : nullptr;
}

void EngineBoardInput::SetFocus(eng::GameObject* object) {
    focus_ = object ? object->ref() : eng::ObjectRef{};
    const ShapesManager* sm = board.get();
    // An object that is no tile of the board can still take the focus, but the cursor's cell stays
    // where it was.
    if (const Shape* s = sm ? sm->ShapeOf(object) : nullptr) {
        cursorRow = s->Row;
        cursorColumn = s->Column;
    }
}

void EngineBoardInput::TakePadBack() {
    gamepad_ = true;
    // A move by nothing focuses the tile now on the cursor's cell, which may have changed while
    // the pad was away.
    MoveCursor(0, 0);
}

void EngineBoardInput::MoveCursor(int dRow, int dColumn) {
    cursorRow = std::clamp(cursorRow + dRow, 0, ShapesArray::Rows - 1);
    cursorColumn = std::clamp(cursorColumn + dColumn, 0, ShapesArray::Columns - 1);
    const ShapesManager* sm = board.get();
    // Over a cell without a tile object the cursor's cell still moves, while focus_ keeps its
    // former target.
    if (eng::GameObject* go = sm ? sm->ObjectOf(sm->shapes(cursorRow, cursorColumn)) : nullptr)
        focus_ = go->ref();
}

BoardInput EngineBoardInput::Read() {
    BoardInput in;
    auto* input = world().TryGet<eng::Input>();
    // Without an input service the result is a default BoardInput, and the held states stay as
    // they are.
    if (!input) return in;
    eng::Camera* cam = eng::Camera::Main(world());
    auto toWorld = [cam](eng::Vec2 screen) {
        return cam ? cam->ScreenToWorldPoint(screen).xy() : screen;
    };

    in.primaryPressed = input->GetMouseButtonDown(0);
    in.primaryHeld = input->GetMouseButton(0);
    in.primaryReleased = input->GetMouseButtonUp(0);
    in.secondaryPressed = input->GetMouseButtonDown(1);
    in.middlePressed = input->GetMouseButtonDown(2);
    in.pointerWorld = toWorld(input->mousePosition());
    for (int i = 0; i < input->touchCount(); ++i) {
        const eng::Touch& t = input->GetTouch(i);
        in.touchesWorld.push_back(toWorld(t.position));
        // Touch is merged into the mouse's flags with |=, so a mouse press in the same frame is
        // not lost. Further fingers only add to touchesWorld.
        if (i == 0) {  // the first finger is the primary button
            in.pointerWorld = in.touchesWorld.back();
            in.primaryPressed |= t.phase == eng::TouchPhase::Began;
            in.primaryReleased |=
                t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
            in.primaryHeld |=
                t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled;
        }
    }
    if (in.primaryPressed) {
        const auto* es = world().TryGet<eng::EventSystem>();
        const eng::Vec2 at =
            input->touchCount() > 0 ? input->GetTouch(0).position : input->mousePosition();
        // The owner of a press is settled once, on the frame it begins. A press that starts on the
        // board stays with the board even when it is dragged over a panel.
        pressOnInterface_ = es && es->RaycastTop(at) != nullptr;
    }
    if (pressOnInterface_) {
        // The mark is lifted on release, but the flags are still cleared below, so the board does
        // not see that release either.
        if (!in.primaryHeld || in.primaryReleased) pressOnInterface_ = false;
        in.primaryPressed = in.primaryHeld = in.primaryReleased = false;
    }
    // A console port's input layer adds its presses through the console flags.
    in.fire1Pressed = input->GetButtonDown("Fire1") || SwitchHacks::FIRE1_DOWN;
    in.fire1Held = input->GetButton("Fire1") || SwitchHacks::FIRE1_PRESSED;
    in.fire1Released = input->GetButtonUp("Fire1") || SwitchHacks::FIRE1_UP;
    in.fire2Pressed = input->GetButtonDown("Fire2") || SwitchHacks::FIRE2_DOWN;
    in.fire3Pressed = input->GetButtonDown("Fire3") || SwitchHacks::FIRE3_DOWN;
    in.fire3Held = input->GetButton("Fire3") || SwitchHacks::FIRE3_PRESSED;
    in.cancelPressed = input->GetButtonDown("Cancel");
    in.escapePressed = input->GetKeyDown("escape");
    in.f1Pressed = input->GetKeyDown("f1");

    // The cursor steps once per push of the stick or arrow key.
    float h = input->GetAxis("Horizontal"), v = input->GetAxis("Vertical");
    bool pushed = std::fabs(h) > 0.5f || std::fabs(v) > 0.5f;
    if (PadElsewhere()) {
        // The HUD reads the pad; a push held on the way back does not step the cursor.
        axisHeld_ = pushed;
        // Only the pad's buttons are cleared; pointer, touch, escape and F1 still reach the
        // caller.
        in.fire1Pressed = in.fire1Held = in.fire1Released = in.fire2Pressed = false;
        in.fire3Pressed = in.fire3Held = in.cancelPressed = false;
        return in;
    }
    const ShapesManager* sm = board.get();
    // leaveUp comes last because calling it may hand the pad over, so every other condition must
    // hold first. It asks for a fresh push with a focus on the top row and no chain being drawn.
    if (pushed && !axisHeld_ && focus_.get() && v > 0.5f && cursorRow == ShapesArray::Rows - 1 &&
        sm && sm->GetState() != GameState::SelectionStarted && leaveUp && leaveUp(cursorColumn)) {
        // The push is marked as held, so it does not count as a fresh one on the next Read.
        axisHeld_ = pushed;
        return in;
    }
    if (pushed && !axisHeld_) {
        gamepad_ = true;
        // The first push without a focus only brings the cursor up on its current cell; the next
        // one moves it. A diagonal push past 0.5 on both axes steps a row and a column at once.
        if (!focus_.get())
            MoveCursor(0, 0);
        else
            MoveCursor(std::fabs(v) > 0.5f ? (v > 0 ? 1 : -1) : 0,
                       std::fabs(h) > 0.5f ? (h > 0 ? 1 : -1) : 0);
    }
    axisHeld_ = pushed;
    // A press with nothing focused first gives the focus to the cursor's tile, so this same press
    // already has something to act on.
    if (in.fire1Pressed && !GetFocus()) {
        gamepad_ = true;
        MoveCursor(0, 0);
    }
    // Placed last, so a pointer press wins over a pad push in the same frame. A primary press on
    // the interface was cleared above and does not end gamepad play.
    if (in.primaryPressed || input->GetMouseButtonDown(1)) gamepad_ = false;
    return in;
}

void EngineBoardInput::LateUpdate() {
    eng::GameObject* cursor = cursor_.get();
    if (!cursor) return;
    eng::GameObject* focus = GetFocus();
    // PadElsewhere is also checked inside GetFocus, which then returns null, so the sprite is
    // hidden and keeps its last position.
    cursor->SetActive(gamepad_ && focus && !PadElsewhere());
    if (focus) cursor->transform().SetPosition(focus->transform().position());
}

}  // namespace grusk
