// One frame of input as the interface sees it: the mouse, the touches, the navigation
// axes, submit and cancel, and typed text with editing keys. The input module fills it
// from the engine's Input each frame; tests fill it by hand and drive the same path.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class UiKey { Backspace, Delete, Left, Right, Up, Down, Home, End, Return, Escape, Tab };

struct UiTouch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin lower left
    Phase phase = Phase::Began;
};

struct UiInputFrame {
    Vec2 screenSize{1280, 720};
    bool mousePresent = true;
    Vec2 mousePosition;  // screen pixels, origin lower left
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vec2 scrollDelta;
    std::vector<UiTouch> touches;

    /// The navigation axes ("Horizontal", "Vertical"), -1..1, y up.
    Vec2 move;
    bool submitDown = false;
    bool cancelDown = false;

    /// UTF-8 text typed this frame and the editing keys that went down.
    std::string text;
    std::vector<UiKey> keys;
    bool shift = false;

    bool KeyDown(UiKey k) const {
        for (UiKey x : keys)
            if (x == k) return true;
        return false;
    }
};

}  // namespace eng
