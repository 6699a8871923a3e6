// A small 2D mesh: triangles with vertex colours and texture coordinates, drawn by a
// MeshRenderer at its object's transform (screen transitions, custom shapes).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

struct Mesh final {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    /// A w x h rectangle centred on the origin with uv 0..1 (v from the top); `flipV` for
    /// showing a render texture, whose rows run bottom-up.
    static std::shared_ptr<Mesh> Quad(float w, float h, bool flipV = false);
};

class MeshRenderer final : public Renderer {
  public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    Color color = Color::White();

    void Draw(RenderContext& context) override;
};

}  // namespace eng
