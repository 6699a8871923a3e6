/*
 * Turns the emitter's living particles into world-space quads for the shared batch, leaving out
 * those that are transparent, without size or outside the visible rectangle. The emitter is looked
 * up on each Draw and only read.
 */
#include "engine/particles/ParticleRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void ParticleRenderer::Draw(RenderContext& context) {
    auto* emitter = gameObject().GetComponent<ParticleEmitter>();
    if (!emitter || emitter->particleCount() == 0) return;
    // Loads only when the path has changed, not each frame; an empty path leaves the texture null.
    if (emitter->texture != texturePath_) {
        texturePath_ = emitter->texture;
        texture_ = texturePath_.empty() ? nullptr : context.system().textures().Load(texturePath_);
    }
    const Texture* tex = texture_.get();
    const Material* mat = sharedMaterial().get();
    SpriteBatch& batch = context.batch();
    const Rect& visible = context.visible();
    for (const Particle& p : emitter->GetParticles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        Vec2 c = emitter->WorldPosition(p).xy();
        float h = p.size * 0.5f;
        if (c.x + h < visible.x || c.x - h > visible.xMax() || c.y + h < visible.y ||
            c.y - h > visible.yMax())
            continue;
        float a = p.rotation * kDeg2Rad;
        // Half the quad's edges as vectors, ay being ax turned a quarter left. Size 2 at 90
        // degrees gives ax = (0, 1) and ay = (-1, 0); the corners are c plus or minus both.
        Vec2 ax = Vec2{std::cos(a), std::sin(a)} * h;
        Vec2 ay{-ax.y, ax.x};
        batch.DrawQuad(tex, mat,
                       {SpriteBatch::MakeVertex(c - ax - ay, {0, 1}, {0, 0}, p.color),
                        SpriteBatch::MakeVertex(c + ax - ay, {1, 1}, {1, 0}, p.color),
                        SpriteBatch::MakeVertex(c + ax + ay, {1, 0}, {1, 1}, p.color),
                        SpriteBatch::MakeVertex(c - ax + ay, {0, 0}, {0, 1}, p.color)});
    }
}

}  // namespace eng
