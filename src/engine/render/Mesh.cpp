/*
 * Builds rectangles and draws meshes by moving their vertices to world space on the CPU, then
 * passing them to the sprite batch with the mesh's own indices.
 */
#include "engine/render/Mesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace eng {

std::shared_ptr<Mesh> Mesh::Quad(float w, float h, bool flipV) {
    auto m = std::make_shared<Mesh>();
    const float x = w / 2, y = h / 2;
    // By default the bottom corners get v = 1 and the top ones v = 0; flipV swaps the two.
    const float vb = flipV ? 0.0f : 1.0f, vt = 1.0f - vb;
    m->vertices = {{{-x, -y}, {0, vb}}, {{x, -y}, {1, vb}}, {{x, y}, {1, vt}}, {{-x, y}, {0, vt}}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

void MeshRenderer::Draw(RenderContext& context) {
    if (!mesh || mesh->indices.empty()) return;
    thread_local std::vector<Vertex> out;
    out.clear();
    const Affine2 m = transform().LocalToWorld();
    // One output vertex per mesh vertex, in the same order, keeps the mesh's indices valid for the
    // transformed copy.
    for (const MeshVertex& v : mesh->vertices)
        out.push_back(SpriteBatch::MakeVertex(m.Apply(v.position), v.uv, {v.uv.x, 1 - v.uv.y},
                                              v.color * color));
    const Material* mat = sharedMaterial().get();
    const Texture* tex = texture ? texture.get() : nullptr;
    context.batch().DrawTriangles(tex, mat, out.data(), out.size(), mesh->indices.data(),
                                  mesh->indices.size());
}

}  // namespace eng
