// A sprite that draws no colour but marks where renderers set to "visible inside mask"
// show (and "outside mask" hide). Pixels of the sprite whose alpha is below `alphaCutoff`
// do not count. Every active mask seen by a camera applies to that camera's renderers.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

class RenderContext;

class SpriteMask final : public Component {
  public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    uint32_t renderLayers = 1;

    /// Writes the mask's shape into the stencil; the batch must be in WriteMask mode.
    void DrawMask(RenderContext& context);
};

}  // namespace eng
