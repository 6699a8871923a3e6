// One frame of the player's input as the game scene reads it, and the source that fills
// it. The presentation fills it from the engine's input (mouse, touch, keys, gamepad) and
// the UI focus; tests fill it from a script, through the same path a player uses.
// "Pressed" and "released" mean in this frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace grusk {

struct BoardInput final {
    // Pointer button 0 (also a touch), 1 and 2.
    bool primaryPressed = false, primaryHeld = false, primaryReleased = false;
    bool secondaryPressed = false;
    bool middlePressed = false;
    /// Where the pointer is, in world units.
    eng::Vec2 pointerWorld{};
    /// Where each touch is, in world units (touch 0 first).
    std::vector<eng::Vec2> touchesWorld;
    // Virtual buttons fed by the gamepad and keyboard mappings.
    bool fire1Pressed = false, fire1Held = false, fire1Released = false;
    bool fire2Pressed = false;
    bool fire3Pressed = false, fire3Held = false;
    bool cancelPressed = false;
    bool escapePressed = false;
    bool f1Pressed = false;
};

class BoardInputSource {
  public:
    virtual ~BoardInputSource() = default;
    /// This frame's input.
    virtual BoardInput Read() = 0;
    /// The UI's current selection, which doubles as the gamepad's cursor on the board.
    virtual eng::GameObject* GetFocus() const = 0;
    virtual void SetFocus(eng::GameObject* object) = 0;
    /// Gamepad play is on (the focus is shown and drives the board).
    virtual bool GamePadEnabled() const { return false; }
};

}  // namespace grusk
