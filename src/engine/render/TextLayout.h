// Lays a (rich) text out into glyph quads within a box: shaping with HarfBuzz, a face per
// character from the font set, word wrap (at spaces, and between CJK characters),
// alignment per line, vertical alignment, margins, and auto-size (the largest size between
// a minimum and a maximum at which the text fits the box).
//
// Layout space: pixels, origin at the box's top-left, x right, y up (lines go to negative
// y). Text sizes are pixels of the em.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"

namespace eng {

class SpriteBatch;
class Material;

enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    std::shared_ptr<Font> font;
    float fontSize = 36;
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// Box size; 0 leaves that side unbounded (no wrapping for width 0).
    float width = 0, height = 0;
    bool wordWrap = true;
    bool richText = true;
    bool autoSize = false;
    float minSize = 10, maxSize = 72;
    float lineSpacing = 1.0f;
};

struct TextGlyph {
    Vec2 min, max;  // quad corners in layout space
    Rect uv;        // u, v (top), width, height
    Color color;
    float baseline = 0;
    float slant = 0;  // italic shear: x offset per unit of height above the baseline
    int page = 0;
    uint32_t charIndex = 0;  // index into the parsed text's characters
    FontFace* face = nullptr;
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    Vec2 size;           // extent of the laid-out lines
    float fontSize = 0;  // the size used (differs from the asked size under auto-size)
    int lineCount = 0;
    bool overflow = false;  // did not fit the box even at the smallest size
    RichText text;

    static TextLayout Build(std::string_view text, const TextSettings& settings);
    /// The size the text wants: unwrapped width unless `settings.width` bounds it.
    static Vec2 PreferredSize(std::string_view text, const TextSettings& settings);
};

/// Gives a layout's glyphs the colours a layout built with `color` would have: a text's own
/// colours keep their hue and take `color`'s alpha.
void Recolour(TextLayout& layout, Color color);

/// Draws a layout: `toTarget` maps layout space into the batch's projection space.
void EmitText(SpriteBatch& batch, const TextLayout& layout, const Affine2& toTarget,
              const Material* material, Color tint = Color::White());

}  // namespace eng
