/*
 * Draws the interface's quads and text runs through the render layer's sprite batch, and measures
 * text for layout. Draw walks the canvases in list order, keeps those meant for the given camera
 * and sends their items to the batch in world coordinates, with clips turned into whole pixels.
 * Measuring and drawing both take their settings from SettingsFor, so a setting that affects line
 * breaks belongs there.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

TextAlign AlignOf(TextAnchor a) {
    // The anchor's number is read as row * 3 + column: 5 is row 1, column 2, so middle and right.
    // Reordering TextAnchor would break this and VerticalOf.
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}

VerticalAlign VerticalOf(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? VerticalAlign::Top : row == 1 ? VerticalAlign::Middle : VerticalAlign::Bottom;
}

std::shared_ptr<Font> FontFor(FontLibrary& fonts, const TextStyle& style) {
    return style.font.empty() ? fonts.Default() : fonts.ForStyle(style.font);
}

TextSettings SettingsFor(FontLibrary& fonts, const TextStyle& style, float scale) {
    TextSettings s;
    s.font = FontFor(fonts, style);
    s.fontSize = style.fontSize * scale;
    s.align = AlignOf(style.alignment);
    s.verticalAlign = VerticalOf(style.alignment);
    s.wordWrap = style.wrap;
    s.richText = style.richText;
    s.lineSpacing = style.lineSpacing;
    return s;
}

}  // namespace

UiRenderer::UiRenderer(RenderSystem& render) : render_(render) {}

TextMeasurer UiRenderer::MakeMeasurer(FontLibrary& fonts) {
    // The measurer holds fonts by reference, so the font library must outlive it.
    return [&fonts](const std::string& text, const TextStyle& style, float maxWidth) {
        // An empty text is one empty line; the layout is not asked (it has nothing to set).
        if (text.empty()) return Vec2{0, style.fontSize * 1.2f * style.lineSpacing};
        TextSettings s = SettingsFor(fonts, style, 1);
        s.width = maxWidth > 0 ? maxWidth : 0;
        // Bold is applied as a tag, and only to rich text. Draw wraps the text in the same way; if
        // the two differed, bold text could be measured at another width than it is drawn.
        std::string shown = style.bold && style.richText ? "<b>" + text + "</b>" : text;
        return TextLayout::PreferredSize(shown, s);
    };
}

void UiRenderer::Draw(const UiDrawList& list, RenderContext& ctx, const Camera* camera) {
    SpriteBatch& batch = ctx.batch();
    auto toScreen = [&](Vec2 world) {
        return camera ? camera->WorldToScreenPoint({world, 0}) : world;
    };
    auto clipOf = [&](const std::optional<Rect>& clip) -> std::optional<PixelRect> {
        if (!clip) return std::nullopt;
        Vec2 a = toScreen({clip->xMin(), clip->yMin()}), b = toScreen({clip->xMax(), clip->yMax()});
        // Rounds outwards, so a pixel that is partly inside the clip is kept: 10.4 to 20.2 becomes
        // 10 to 21, a width of 11.
        int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
        int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
        int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
        return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    };
    for (const UiCanvasBatch& cb : list.canvases) {
        const Canvas* canvas = cb.canvas;
        bool mine = camera ? canvas->DrawnBy(*camera) : !canvas->usesCamera();
        if (!mine) continue;
        for (const UiDrawItem& item : cb.items) {
            if (item.kind == UiDrawItem::Kind::Quad) {
                const UiQuad& q = item.quad;
                // Wholly outside the view it shades nothing (pieces flown off the screen).
                if (!ctx.IsVisible(BoundsOf(q.corners.data(), 4))) continue;
                batch.SetClip(clipOf(q.clip));
                // The batch wants bottom-left, bottom-right, top-right, top-left.
                const int order[4] = {0, 3, 2, 1};
                // Already in the batch's order, hence indexed by i, while corners and uvs go
                // through order.
                const Vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                std::array<Vertex, 4> v;
                for (int i = 0; i < 4; ++i)
                    v[i] = SpriteBatch::MakeVertex(q.corners[order[i]], q.uvs[order[i]], local[i],
                                                   q.color);
                batch.DrawQuad(q.texture.get(), nullptr, v);
            } else {
                const UiTextRun& t = item.text;
                const auto& c = t.corners;  // lower-left, upper-left, upper-right, lower-right
                Vec2 ex = c[2] - c[1], ey = c[1] - c[0];
                // Lay out at the text's size on screen, so glyphs are crisp.
                float widthPx = (toScreen(c[2]) - toScreen(c[1])).Length();
                // Dividing by the run's scale turns world length into layout units, and px is then
                // screen pixels per unit. A box 400 wide at scale 2 is 200 units; if it covers 600
                // pixels, px = 3 and a font size of 20 is set at 60.
                float boxW = t.scale > 0 ? ex.Length() / t.scale : ex.Length();
                if (boxW <= 0 || widthPx <= 0) continue;
                float px = widthPx / boxW;
                TextSettings s = SettingsFor(render_.fonts(), t.style, px);
                // The run's own colour goes to EmitText instead, so a fading text asks for the
                // same layout each frame.
                s.color = Color::White();
                s.width = boxW * px;
                s.height = ey.Length() / (t.scale > 0 ? t.scale : 1) * px;
                // Owns the characters that shown may point at, so it has to live until the layout
                // is fetched.
                std::string bolded;
                std::string_view shown = t.text;
                if (t.style.bold && t.style.richText) shown = bolded = "<b>" + t.text + "</b>";
                // Kept by the render layer while drawn every frame: most texts stand still.
                const TextLayout& layout = render_.textLayouts().Get(shown, s);
                // World steps for one layout unit along the width and the height; the origin is
                // the upper-left corner, c[1].
                Vec2 ux = ex / s.width, uy = ey / s.height;
                Affine2 toWorld{ux.x, ux.y, uy.x, uy.y, c[1].x, c[1].y};
                batch.SetClip(clipOf(t.clip));
                EmitText(batch, layout, toWorld, &render_.defaultTextMaterial(), t.color);
            }
        }
    }
    // The clip is state of the shared batch and would otherwise carry over to what is drawn next.
    batch.SetClip(std::nullopt);
}

}  // namespace eng
