/*
 * Turns one image component into quads for the UI draw list. Build packs the world transform,
 * colour, texture, sprite UV rectangle and clip into an Emitter, then picks a path by type: one
 * quad, nine-slice, a straight cut or a radial fan. These paths work in local coordinates paired
 * with 0..1 sprite fractions and leave the mapping to world and texture space to Emitter::Poly.
 * Without a sprite the same geometry is drawn with no texture.
 */
#include "engine/ui/UiImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Emits quads given in local space with texture points as fractions of the sprite (x to
// the right, y up from the sprite's bottom).
struct Emitter {
    UiDrawList& list;
    Affine2 toWorld;
    Color color;
    std::shared_ptr<Texture> texture;
    Rect spriteUv;  // the sprite's texture rectangle, y from the texture's top
    std::optional<Rect> clip;

    Vec2 Tex(Vec2 f) const {
        // Flips y: f.y = 0 gives spriteUv.y + spriteUv.h, the sprite's lower edge, and f.y = 1
        // gives spriteUv.y, its upper edge.
        return {spriteUv.x + spriteUv.w * f.x, spriteUv.y + spriteUv.h * (1 - f.y)};
    }
    void Poly(const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& f) {
        UiQuad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = toWorld.Apply(p[i]);
            q.uvs[i] = Tex(f[i]);
        }
        q.color = color;
        q.texture = texture;
        q.clip = clip;
        list.AddQuad(std::move(q));
    }
    void Quad(Rect local, Rect f) {
        // Pieces without area are dropped here, so BuildSliced can pass the empty column of a
        // missing border unchecked.
        if (local.w <= 0 || local.h <= 0) return;
        // Corners run lower-left, upper-left, upper-right, lower-right; UiRenderer::Draw reorders
        // them on that assumption.
        Poly({Vec2{local.xMin(), local.yMin()}, Vec2{local.xMin(), local.yMax()},
              Vec2{local.xMax(), local.yMax()}, Vec2{local.xMax(), local.yMin()}},
             {Vec2{f.xMin(), f.yMin()}, Vec2{f.xMin(), f.yMax()}, Vec2{f.xMax(), f.yMax()},
              Vec2{f.xMax(), f.yMin()}});
    }
};

// Cuts a part out of r by fractions of its size. For x = 10, w = 200 and fractions 0.75 to 1 it
// gives x = 160, w = 50.
Rect Sub(Rect r, float x0, float y0, float x1, float y1) {
    return {r.x + r.w * x0, r.y + r.h * y0, r.w * (x1 - x0), r.h * (y1 - y0)};
}

void BuildSliced(Emitter& e, Rect r, const Sprite& s, float scale) {
    const SpriteBorder& bd = s.border;
    float l = bd.left * scale, b = bd.bottom * scale, rr = bd.right * scale, t = bd.top * scale;
    // Borders wider than the rect shrink in proportion, so a small button still fits.
    if (l + rr > r.w && l + rr > 0) {
        // With both borders 30 in a width of 40, k = 40 / 60 and each becomes 20, so the middle
        // column has no width left.
        float k = r.w / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.h && b + t > 0) {
        float k = r.h / (b + t);
        b *= k;
        t *= k;
    }
    float pw = s.rect.w > 0 ? s.rect.w : 1, ph = s.rect.h > 0 ? s.rect.h : 1;
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled border, so scaling it on screen resizes its picture and does
    // not crop it: 8 of 32 pixels cut at 0.25 at any scale.
    float us[4] = {0, bd.left / pw, 1 - bd.right / pw, 1};
    float vs[4] = {0, bd.bottom / ph, 1 - bd.top / ph, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect f{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (i == 1 && j == 1) {
                // A centre of one colour is the same picture drawn flat, for far less.
                if (const std::optional<Color> c = s.CentreColour()) {
                    Emitter flat = e;
                    flat.texture = nullptr;
                    flat.color = e.color * *c;
                    flat.Quad(local, f);
                    continue;
                }
            }
            e.Quad(local, f);
        }
}

// Radial fill from the top centre as a fan of thin triangles (quads with a repeated
// corner) reaching to the rectangle's outline; fine enough that the cut corners of the
// outline do not show.
void BuildRadial(Emitter& e, Rect r, float amount, bool counterClockwise) {
    // Finds where a ray from the box's centre, turned clockwise from the top, meets the outline: k
    // is the smaller of the scales reaching the upright and the level sides. On a 200 x 100 box a
    // turn of 0.25 has dx = 1 and dy near 0, so sx = 100 wins over the huge sy and the point is
    // the middle of the right side.
    auto outline = [&](float turn, Rect box) {
        float a = turn * 2 * kPi;
        float dx = std::sin(a), dy = std::cos(a);
        if (counterClockwise) dx = -dx;
        float sx = std::abs(dx) > 1e-6f ? (box.w * 0.5f) / std::abs(dx) : 1e30f;
        float sy = std::abs(dy) > 1e-6f ? (box.h * 0.5f) / std::abs(dy) : 1e30f;
        float k = std::min(sx, sy);
        return box.center() + Vec2{dx * k, dy * k};
    };
    const Rect unit{0, 0, 1, 1};
    const int steps = 48;
    for (int i = 0; i < steps; ++i) {
        float t0 = static_cast<float>(i) / steps;
        if (t0 >= amount) break;
        // The last triangle stops at amount: for 0.51, step 24 runs from 0.5 to 0.51 and not to 25
        // / 48.
        float t1 = std::min(amount, static_cast<float>(i + 1) / steps);
        Vec2 p0 = outline(t0, r), p1 = outline(t1, r);
        Vec2 f0 = outline(t0, unit), f1 = outline(t1, unit);
        e.Poly({r.center(), p0, p1, p1}, {unit.center(), f0, f1, f1});
    }
}

}  // namespace

void UiImage::Build(UiDrawList& list) {
    Rect r = rectTransform().rect();
    Emitter e{list,
              transform().LocalToWorld(),
              EffectiveColor(),
              sprite ? sprite->texture : nullptr,
              sprite ? sprite->uv() : Rect{0, 0, 1, 1},
              RectMask2D::ClipFor(gameObject())};
    if (e.color.a <= 0) return;
    const Rect whole{0, 0, 1, 1};
    switch (type) {
        case Type::Simple:
            e.Quad(r, whole);
            break;
        case Type::Sliced:
            if (sprite && !sprite->border.empty())
                BuildSliced(e, r, *sprite, borderScale);
            else
                e.Quad(r, whole);
            break;
        case Type::Filled: {
            float f = Clamp01(fillAmount);
            if (f <= 0) break;
            if (fillMethod == FillMethod::Horizontal) {
                // An amount of 0.25 from the right gives x0 = 0.75 and x1 = 1. Rectangle and
                // texture are cut by the same fractions, so the picture is revealed and not
                // squashed.
                float x0 = fillOrigin == 1 ? 1 - f : 0, x1 = fillOrigin == 1 ? 1 : f;
                e.Quad(Sub(r, x0, 0, x1, 1), Sub(whole, x0, 0, x1, 1));
            } else if (fillMethod == FillMethod::Vertical) {
                float y0 = fillOrigin == 1 ? 1 - f : 0, y1 = fillOrigin == 1 ? 1 : f;
                e.Quad(Sub(r, 0, y0, 1, y1), Sub(whole, 0, y0, 1, y1));
            } else if (f >= 1) {
                e.Quad(r, whole);
            } else {
                BuildRadial(e, r, f, fillOrigin == 1);
            }
            break;
        }
    }
}

Vec2 UiImage::PreferredSize() const {
    if (!sprite || sprite->rect.w <= 0) return {-1, -1};
    return {sprite->rect.w, sprite->rect.h};
}

}  // namespace eng
