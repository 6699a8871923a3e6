// The look the widget factory gives new widgets: colours, font size and a rounded panel
// sprite drawn nine-sliced. Games pass their own; Default() draws its sprite in code so
// the engine needs no picture files.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace eng {

struct UiStyle {
    std::shared_ptr<Sprite> panelSprite;  // nine-sliced; null draws plain rectangles
    Color panel{0.12f, 0.13f, 0.17f, 0.96f};
    Color control{0.24f, 0.27f, 0.36f, 1};
    Color accent{0.91f, 0.63f, 0.22f, 1};
    Color text{0.95f, 0.95f, 0.92f, 1};
    Color placeholderText{0.65f, 0.66f, 0.7f, 1};
    Color track{0.08f, 0.09f, 0.12f, 1};
    float fontSize = 26;
    float rowHeight = 48;
    ColorBlock colors;

    /// Our default look, with a rounded sprite drawn into a small texture.
    static UiStyle Default();
};

}  // namespace eng
