// The size of the screen the game draws to, in pixels, and its safe area. The render
// system keeps it up to date as a world service; cameras and the UI read it from there.
#pragma once

#include "engine/core/Math.h"

namespace eng {

struct Screen final {
    int width = 1280;
    int height = 720;
    /// The part not covered by notches or rounded corners; the whole screen on desktops.
    Rect safeArea{0, 0, 1280, 720};
    bool landscape() const { return width >= height; }
};

}  // namespace eng
