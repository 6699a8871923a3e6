// Draws a sprite at its object's transform: tint and alpha, flips, the sprite's pivot, and
// either the picture at its own size or nine-sliced to `size` (panels whose borders keep
// their width).
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer final : public Renderer {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    /// World size used when sliced.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    /// World rectangle the sprite covers (axis-aligned around its rotated corners).
    Rect bounds() const;
    void Draw(RenderContext& context) override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

/// Emits a sprite into a batch: `local` is the quad in the sprite's own units before
/// `toWorld`; nine-slices when `sliced` and the sprite has borders.
void EmitSprite(SpriteBatch& batch, const Sprite& sprite, const Material* material,
                const Affine2& toWorld, Vec2 size, bool sliced, Color color, bool flipX,
                bool flipY);

}  // namespace eng
