// Draws the living particles of the ParticleEmitter on its object as camera-facing quads
// (size, rotation and colour of each particle) through the render system's batch, in the
// renderer's sorting layer and order. Simulation stays in the emitter, so headless runs
// and tests need no GL.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class ParticleEmitter;
class Texture;

class ParticleRenderer final : public Renderer {
  public:
    void Draw(RenderContext& context) override;

  private:
    std::shared_ptr<Texture> texture_;
    std::string texturePath_;
};

}  // namespace eng
