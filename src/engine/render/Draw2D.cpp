/*
 * Turns rectangles, quads and texts given in pass coordinates into draws of the context's sprite
 * batch. Rect goes through Quad, and Quad and Text each set the batch's clip before they add
 * anything, so the clip of one call does not carry over to the next. A clip is turned into target
 * pixels with the projection the batch has at that moment, so the projection must be in place
 * before the draw.
 */
#include "engine/render/Draw2D.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"

namespace eng {

PixelRect Draw2D::ToPixels(const eng::Rect& r) const {
    const SpriteBatch& b = ctx_.batch();
    // The matrix is column-major, and its -1..1 result is spread over the target: nx = 0 on a
    // target 800 wide gives 400.
    const auto& m = b.projection().m;
    auto toPixel = [&](Vec2 p) {
        const float nx = m[0] * p.x + m[4] * p.y + m[12];
        const float ny = m[1] * p.x + m[5] * p.y + m[13];
        return Vec2{(nx + 1) * 0.5f * static_cast<float>(b.targetWidth()),
                    (ny + 1) * 0.5f * static_cast<float>(b.targetHeight())};
    };
    // All four corners are projected, since a projection that turns or flips changes which corner
    // is lowest.
    const Vec2 corners[4] = {toPixel({r.x, r.y}), toPixel({r.xMax(), r.y}),
                             toPixel({r.xMax(), r.yMax()}), toPixel({r.x, r.yMax()})};
    const eng::Rect px = BoundsOf(corners, 4);
    // Rounding goes outwards so that partly covered pixels stay inside: 10.2 to 20.5 gives x = 10
    // and width 11.
    const int x0 = static_cast<int>(std::floor(px.x)), y0 = static_cast<int>(std::floor(px.y));
    const int x1 = static_cast<int>(std::ceil(px.xMax())),
              y1 = static_cast<int>(std::ceil(px.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Draw2D::ApplyClip(const std::optional<eng::Rect>& clip) {
    if (clip)
        ctx_.batch().SetClip(ToPixels(*clip));
    else
        ctx_.batch().SetClip(std::nullopt);
}

void Draw2D::Quad(const std::array<Vec2, 4>& c, const std::array<Vec2, 4>& uv, Color color,
                  const Texture* texture, const Material* material, std::optional<eng::Rect> clip) {
    ApplyClip(clip);
    ctx_.batch().DrawQuad(texture, material,
                          {SpriteBatch::MakeVertex(c[0], uv[0], {0, 0}, color),
                           SpriteBatch::MakeVertex(c[1], uv[1], {1, 0}, color),
                           SpriteBatch::MakeVertex(c[2], uv[2], {1, 1}, color),
                           SpriteBatch::MakeVertex(c[3], uv[3], {0, 1}, color)});
}

void Draw2D::Rect(const eng::Rect& r, Color color, const Texture* texture, const Material* material,
                  std::optional<eng::Rect> clip) {
    Quad({Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}},
         {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, color, texture, material, clip);
}

const TextLayout& Draw2D::Text(std::string_view text, const TextSettings& settings, Vec2 topLeft,
                               float scale, const Material* material, std::optional<eng::Rect> clip,
                               Color tint) {
    RenderSystem& rs = ctx_.system();
    // A copy, so that the default font can be filled in without touching the caller's settings.
    TextSettings s = settings;
    if (!s.font) s.font = rs.fonts().Default();
    const TextLayout& layout = rs.textLayouts().Get(text, s);
    ApplyClip(clip);
    EmitText(ctx_.batch(), layout, Affine2{scale, 0, 0, scale, topLeft.x, topLeft.y},
             material ? material : &rs.defaultTextMaterial(), tint);
    return layout;
}

}  // namespace eng
