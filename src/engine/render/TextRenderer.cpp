/*
 * Turns a string and its settings into glyph quads in the frame's batch. A draw asks for the
 * layout, which is rebuilt only when the text or a setting that shapes it differs from the cached
 * copy, then maps it from points to world units and emits it. Setters mark nothing as changed: the
 * comparison on the next request finds the difference.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// All but the colour, which only tints the glyphs and needs no new layout.
bool SameShape(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.align == b.align &&
           a.verticalAlign == b.verticalAlign && a.width == b.width && a.height == b.height &&
           a.wordWrap == b.wordWrap && a.richText == b.richText && a.autoSize == b.autoSize &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.lineSpacing == b.lineSpacing;
}

}  // namespace

// The box, font size and auto-size fields live outside `settings_` and are copied in here, so
// values in `settings_` for those are overwritten. A box 4 units wide becomes 40 points.
TextSettings TextRenderer::Resolved() {
    TextSettings s = settings_;
    if (!s.font)
        if (FontLibrary* lib = world().TryGet<FontLibrary>()) s.font = lib->Default();
    s.fontSize = fontSize_;
    s.width = size_.x * kPointsPerUnit;
    s.height = size_.y * kPointsPerUnit;
    s.autoSize = autoSize_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    return s;
}

// The reference points at the member, so a later call may change what it shows.
const TextLayout& TextRenderer::layout() {
    TextSettings s = Resolved();
    if (!hasLayout_ || text_ != layoutText_ || !SameShape(s, layoutSettings_)) {
        layout_ = TextLayout::Build(text_, s);
        layoutText_ = text_;
        layoutSettings_ = s;
        hasLayout_ = true;
    } else if (!(s.color == layoutSettings_.color)) {
        // A text fading in or out keeps its shape: only the glyphs' colours follow.
        Recolour(layout_, s.color);
        layoutSettings_.color = s.color;
    }
    return layout_;
}

void TextRenderer::Draw(RenderContext& context) {
    if (text_.empty() || settings_.color.a <= 0) return;
    const TextLayout& l = layout();
    const float w = size_.x > 0 ? size_.x * kPointsPerUnit : l.size.x;
    const float h = size_.y > 0 ? size_.y * kPointsPerUnit : l.size.y;
    const float k = 1.0f / kPointsPerUnit;
    // Layout space has its origin at the box's top-left.
    const Affine2 local{k, 0, 0, k, -pivot_.x * w * k, (1 - pivot_.y) * h * k};
    // A material set on the renderer wins over the render system's default text look.
    const Material* m =
        sharedMaterial() ? sharedMaterial().get() : &context.system().defaultTextMaterial();
    EmitText(context.batch(), l, transform().LocalToWorld() * local, m);
}

}  // namespace eng
