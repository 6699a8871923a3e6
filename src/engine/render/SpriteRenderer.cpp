/*
 * Turns a sprite into one quad or up to nine, laid out in local units around its pivot and mapped
 * to world space as the corners enter the batch. Draw culls with bounds() and then calls
 * EmitSprite; both pick the size by the same rule, so the culled rectangle and the drawn shape
 * agree. EmitSprite takes all it needs as arguments, so a sprite can be drawn without a renderer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace eng {
namespace {

// One quad from local (x0,y0)-(x1,y1) with texture rect (u0,v0 top-left)-(u1,v1).
void Quad(SpriteBatch& batch, const Texture* tex, const Material* mat, const Affine2& m, float x0,
          float y0, float x1, float y1, float u0, float vTop, float u1, float vBottom, Vec2 l0,
          Vec2 l1, Color c) {
    batch.DrawQuad(tex, mat,
                   {SpriteBatch::MakeVertex(m.Apply({x0, y0}), {u0, vBottom}, {l0.x, l0.y}, c),
                    SpriteBatch::MakeVertex(m.Apply({x1, y0}), {u1, vBottom}, {l1.x, l0.y}, c),
                    SpriteBatch::MakeVertex(m.Apply({x1, y1}), {u1, vTop}, {l1.x, l1.y}, c),
                    SpriteBatch::MakeVertex(m.Apply({x0, y1}), {u0, vTop}, {l0.x, l1.y}, c)});
}

}  // namespace

void EmitSprite(SpriteBatch& batch, const Sprite& sprite, const Material* material,
                const Affine2& toWorld, Vec2 size, bool sliced, Color color, bool flipX,
                bool flipY) {
    const Texture* tex = sprite.texture.get();
    const Rect uv = sprite.uv();
    float u0 = uv.x, u1 = uv.x + uv.w, vt = uv.y, vb = uv.y + uv.h;
    // Swapping texture edges mirrors the picture and leaves the corners where they are, so flips
    // play no part in bounds().
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vt, vb);
    // The pivot is a fraction of the size: 0.5 with a width of 4 puts x0 at -2 and x1 at 2.
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    if (!sliced || sprite.border.empty()) {
        Quad(batch, tex, material, toWorld, x0, y0, x1, y1, u0, vt, u1, vb, {0, 0}, {1, 1}, color);
        return;
    }
    // Nine-slice: borders keep their world width (pixels / pixelsPerUnit), shrinking
    // together when the panel is smaller than both borders.
    const float ppu = sprite.pixelsPerUnit;
    float bl = sprite.border.left / ppu, br = sprite.border.right / ppu;
    float bb = sprite.border.bottom / ppu, bt = sprite.border.top / ppu;
    // Borders of 3 and 1 in a width of 2 give k = 0.5, so they become 1.5 and 0.5 and the middle
    // column has no width left. The second test keeps a zero sum from being divided by.
    if (bl + br > size.x && bl + br > 0) {
        const float k = size.x / (bl + br);
        bl *= k, br *= k;
    }
    if (bb + bt > size.y && bb + bt > 0) {
        const float k = size.y / (bb + bt);
        bb *= k, bt *= k;
    }
    const float tw = tex && tex->width() ? static_cast<float>(tex->width()) : 1.0f;
    const float th = tex && tex->height() ? static_cast<float>(tex->height()) : 1.0f;
    // After a flip the texture edges run the other way, so the step from an edge inwards changes
    // sign.
    const float du0 = sprite.border.left / tw * (flipX ? -1.0f : 1.0f);
    const float du1 = sprite.border.right / tw * (flipX ? -1.0f : 1.0f);
    const float dvt = sprite.border.top / th * (flipY ? -1.0f : 1.0f);
    const float dvb = sprite.border.bottom / th * (flipY ? -1.0f : 1.0f);
    const float xs[4] = {x0, x0 + bl, x1 - br, x1};
    const float ys[4] = {y0, y0 + bb, y1 - bt, y1};
    const float us[4] = {u0, u0 + du0, u1 - du1, u1};
    const float vs[4] = {vb, vb - dvb, vt + dvt, vt};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Cells without area are skipped, which also keeps a zero size from being divided by
            // below.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // Local coordinates run from 0 to 1 over the whole panel, not over each cell, to match
            // what the single quad gets.
            const Vec2 l0{(xs[i] - x0) / size.x, (ys[j] - y0) / size.y};
            const Vec2 l1{(xs[i + 1] - x0) / size.x, (ys[j + 1] - y0) / size.y};
            Quad(batch, tex, material, toWorld, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i],
                 vs[j + 1], us[i + 1], vs[j], l0, l1, color);
        }
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    const Vec2 s = drawMode_ == SpriteDrawMode::Sliced ? size_ : sprite_->worldSize();
    const float x0 = -sprite_->pivot.x * s.x, y0 = -sprite_->pivot.y * s.y;
    const Affine2 m = transform().LocalToWorld();
    // All four corners are needed, since under rotation any of them can be the outermost.
    const Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x0 + s.x, y0}), m.Apply({x0 + s.x, y0 + s.y}),
                       m.Apply({x0, y0 + s.y})};
    return BoundsOf(p, 4);
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || color_.a <= 0) return;
    if (!context.IsVisible(bounds())) return;
    const bool sliced = drawMode_ == SpriteDrawMode::Sliced;
    EmitSprite(context.batch(), *sprite_, sharedMaterial().get(), transform().LocalToWorld(),
               sliced ? size_ : sprite_->worldSize(), sliced, color_, flipX_, flipY_);
}

}  // namespace eng
