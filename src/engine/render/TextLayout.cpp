/*
 * Lays text out in stages: parsing gives characters with style indices, Shape turns them into
 * glyphs measured per em, BreakLines cuts those into lines at a given size, and Build places the
 * quads. Because the shaped advances don't depend on size, auto-size can repeat BreakLines without
 * shaping again. Each glyph carries its character index, through which the later stages find its
 * style, so a layout's glyphs and its parsed text must stay together. EmitText sends the finished
 * quads to a batch, and Recolour changes their colours in place.
 */
#include "engine/render/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteBatch.h"

namespace eng {
namespace {

constexpr float kItalicSlant = 0.21f;

// A style's own colour wins, but its alpha is multiplied by the text's, so fading the text fades
// coloured parts too: 0.5 under a text alpha of 0.5 gives 0.25.
Color GlyphColour(const RichStyle& style, Color text) {
    if (!style.color) return text;
    return Color(style.color->r, style.color->g, style.color->b, style.color->a * text.a);
}

// A null face marks an entry that is never drawn and has no advance: a line break, or a character
// no face could be found for.
struct Shaped {
    FontFace* face;
    uint32_t gid;
    float advance, xOffset, yOffset;  // per em
    uint32_t charIndex;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

// Characters between which a line may break even without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Shapes each run of characters that share a face (and boldness) into glyphs, with
// '\n' kept as a marker glyph (gid 0, face null).
std::vector<Shaped> Shape(const RichText& rt, const Font& font) {
    std::vector<Shaped> out;
    const size_t n = rt.chars.size();
    std::vector<uint32_t> cps(n);
    for (size_t i = 0; i < n; ++i) cps[i] = rt.chars[i].cp;
    std::vector<FontFace*> faces(n);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = rt.chars[i].cp;
        if (c == U'\n') continue;
        const bool bold = rt.styles[rt.chars[i].style].bold;
        FontFace* f = font.FaceFor(c, bold);
        // When no face is found for the character, it is still shaped, with the first bold face or
        // the primary one.
        if (!f) f = bold && !font.bold.empty() ? font.bold.front().get() : font.primary();
        faces[i] = f;
    }
    hb_buffer_t* buf = hb_buffer_create();
    size_t i = 0;
    while (i < n) {
        if (rt.chars[i].cp == U'\n' || !faces[i]) {
            out.push_back({nullptr, 0, 0, 0, 0, static_cast<uint32_t>(i)});
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && faces[j] == faces[i] && rt.chars[j].cp != U'\n') ++j;
        hb_buffer_clear_contents(buf);
        // The whole text is passed with the run as a window into it. HarfBuzz then sees the
        // neighbouring characters as context, and the clusters it returns are indices into the
        // whole text, which is what charIndex needs.
        hb_buffer_add_utf32(buf, cps.data(), static_cast<int>(n), static_cast<unsigned>(i),
                            static_cast<int>(j - i));
        hb_buffer_guess_segment_properties(buf);
        // Set after the guess, which would choose right-to-left for some scripts; the line code
        // below only adds advances from left to right.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        hb_shape(faces[i]->shaper(), buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Dividing by the units per em frees the figures from any text size: 600 units of 1000
        // become 0.6.
        const float upem = faces[i]->unitsPerEm();
        for (unsigned g = 0; g < count; ++g)
            out.push_back({faces[i], info[g].codepoint, static_cast<float>(pos[g].x_advance) / upem,
                           static_cast<float>(pos[g].x_offset) / upem,
                           static_cast<float>(pos[g].y_offset) / upem, info[g].cluster});
        i = j;
    }
    hb_buffer_destroy(buf);
    return out;
}

struct Line {
    size_t begin = 0, end = 0;  // glyph range [begin, end)
    float width = 0;
    float ascent = 0, height = 0;
    TextAlign align = TextAlign::Left;
    float margin = 0;
};

struct Placed {
    std::vector<Line> lines;
    float width = 0, height = 0;
    bool tooWide = false;
};

// Breaks shaped glyphs into lines at `base` size.
Placed BreakLines(const RichText& rt, const std::vector<Shaped>& g, const Font& font,
                  const TextSettings& s, float base) {
    Placed p;
    const FontFace* primary = font.primary();
    const float asc = primary ? primary->ascent() : 0.8f;
    const float desc = primary ? primary->descent() : -0.2f;
    const float gap = primary ? primary->lineGap() : 0.0f;
    auto sizeOf = [&](uint32_t ci) { return rt.styles[rt.chars[ci].style].SizeFor(base); };
    auto styleOf = [&](uint32_t ci) -> const RichStyle& { return rt.styles[rt.chars[ci].style]; };
    auto adv = [&](const Shaped& sh) { return sh.face ? sh.advance * sizeOf(sh.charIndex) : 0.0f; };
    auto charOf = [&](const Shaped& sh) { return rt.chars[sh.charIndex].cp; };

    size_t start = 0;
    // Closes a line over glyphs [from, to). The style of `styleChar` gives the alignment and
    // margin, and also the size when the range is empty.
    auto finish = [&](size_t from, size_t to, uint32_t styleChar) {
        Line ln;
        ln.begin = from;
        ln.end = to;
        const RichStyle& st = styleOf(styleChar);
        ln.align = st.align.value_or(s.align);
        ln.margin = st.margin;
        // Trailing spaces and line breaks stay in the range but not in the width, so they don't
        // push centred or right-aligned text aside.
        size_t visibleEnd = to;
        while (visibleEnd > from && (!g[visibleEnd - 1].face || IsSpace(charOf(g[visibleEnd - 1]))))
            --visibleEnd;
        float maxSize = 0;
        for (size_t k = from; k < to; ++k) {
            if (k < visibleEnd) ln.width += adv(g[k]);
            maxSize = std::max(maxSize, sizeOf(g[k].charIndex));
        }
        if (maxSize <= 0) maxSize = styleOf(styleChar).SizeFor(base);
        ln.ascent = asc * maxSize;
        // The descent is negative below the baseline, so subtracting it adds height: 0.8, -0.2 and
        // no gap at size 20 with spacing 1.5 give 30.
        ln.height = (asc - desc + gap) * maxSize * s.lineSpacing;
        p.lines.push_back(ln);
        p.width = std::max(p.width, ln.width + 2 * ln.margin);
    };

    const float limit = s.width > 0 && s.wordWrap ? s.width : 0;
    float x = 0;
    size_t lastBreak = SIZE_MAX;  // glyph index after which the line may break
    for (size_t k = 0; k < g.size(); ++k) {
        const Shaped& sh = g[k];
        if (!sh.face && charOf(sh) == U'\n') {
            // The break itself belongs to the line it ends, so an empty line still has one entry
            // to take its height from.
            finish(start, k + 1, start < k ? g[start].charIndex : sh.charIndex);
            start = k + 1;
            x = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        const char32_t c = charOf(sh);
        const float margin = styleOf(g[start < g.size() ? start : k].charIndex).margin;
        // Zero means no wrapping here, so margins wider than the box must leave at least 1 or they
        // would turn wrapping off.
        const float avail = limit > 0 ? std::max(1.0f, limit - 2 * margin) : 0;
        const float a = adv(sh);
        // A space never starts a new line and may hang over the edge. Requiring k > start leaves
        // each wrapped line at least one glyph, so the loop moves on even in a very narrow box.
        // With letters 20 wide, a space of 10 and a limit of 100, "aaa bbb" reaches 110 at the
        // second b, is cut after the space, and the first line measures 60.
        if (avail > 0 && !IsSpace(c) && x + a > avail && k > start) {
            size_t cut = k;
            if (IsCjk(c))
                cut = k;
            else if (lastBreak != SIZE_MAX && lastBreak >= start)
                cut = lastBreak + 1;
            else
                p.tooWide = true;  // one word longer than the line: cut inside it
            finish(start, cut, g[start].charIndex);
            // Spaces at the cut are passed over and belong to no line, so the next one starts
            // flush with its margin.
            start = cut;
            while (start < g.size() && g[start].face && IsSpace(charOf(g[start]))) ++start;
            x = 0;
            // Glyphs between the cut and k have moved to the new line, so their advances are
            // counted again. In the example above x becomes 20, the first b, before the second is
            // added.
            for (size_t m = start; m < k; ++m) x += adv(g[m]);
            lastBreak = SIZE_MAX;
            if (start > k) continue;
        }
        x += a;
        if (IsSpace(c) || IsCjk(c)) lastBreak = k;
        // A line may also break before a CJK character, even when a Latin letter precedes it.
        if (k + 1 < g.size() && IsCjk(charOf(g[k + 1]))) lastBreak = k;
    }
    // The last line has no break of its own to close it. A text that ends in a line break gets one
    // more, empty line: "a\n" counts as two.
    if (start < g.size() || p.lines.empty() ||
        (!g.empty() && !g.back().face && charOf(g.back()) == U'\n'))
        finish(start, g.size(),
               start < g.size() ? g[start].charIndex : (g.empty() ? 0u : g.back().charIndex));
    for (const Line& ln : p.lines) p.height += ln.height;
    return p;
}

// A side of 0 is unbounded, and the 0.01 absorbs rounding. A word cut in two counts as not
// fitting, which makes auto-size try smaller text before it splits words.
bool Fits(const Placed& p, const TextSettings& s) {
    if (p.tooWide) return false;
    if (s.height > 0 && p.height > s.height + 0.01f) return false;
    if (s.width > 0 && p.width > s.width + 0.01f) return false;
    return true;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& s) {
    TextLayout out;
    out.text = RichText::Parse(text, s.richText);
    if (out.text.chars.empty() && out.text.styles.empty()) out.text.styles.push_back({});
    std::shared_ptr<Font> font = s.font;
    // Without a usable font the result keeps the parsed text and the asked size but has no glyphs
    // and no lines.
    if (!font || font->regular.empty()) {
        out.fontSize = s.fontSize;
        return out;
    }
    const std::vector<Shaped> shaped = Shape(out.text, *font);
    float base = std::max(1.0f, s.fontSize);
    Placed placed = BreakLines(out.text, shaped, *font, s, base);
    if (s.autoSize && (s.width > 0 || s.height > 0)) {
        // Keeps 1 <= lo <= hi even when the limits are given the wrong way round: a minimum of 40
        // and a maximum of 20 make both 20.
        float lo = std::max(1.0f, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
        Placed best = BreakLines(out.text, shaped, *font, s, hi);
        base = hi;
        // The largest size is tried first and ends the search if it fits. If even the smallest
        // does not, that layout is kept and `overflow` reports it.
        if (!Fits(best, s)) {
            best = BreakLines(out.text, shaped, *font, s, lo);
            base = lo;
            if (Fits(best, s)) {
                // Bisection in which lo fits, hi does not, and `best` is the layout at lo. From 10
                // to 72 the gap of 62 falls below 0.25 after eight halvings.
                for (int iter = 0; iter < 10 && hi - lo > 0.25f; ++iter) {
                    const float mid = (lo + hi) / 2;
                    Placed m = BreakLines(out.text, shaped, *font, s, mid);
                    if (Fits(m, s)) {
                        lo = mid;
                        best = std::move(m);
                        base = mid;
                    } else {
                        hi = mid;
                    }
                }
            }
        }
        placed = std::move(best);
    }
    out.fontSize = base;
    out.overflow = !Fits(placed, s);
    out.lineCount = static_cast<int>(placed.lines.size());
    out.size = {placed.width, placed.height};

    // With no box width the widest line, margins included, stands in for it, so shorter lines can
    // still be centred or right-aligned.
    const float boxW = s.width > 0 ? s.width : placed.width;
    float y = 0;
    // Since y points up, moving down is negative: text 40 high in a box of 100 starts at -30 for
    // Middle and -60 for Bottom. Text taller than the box starts above it.
    if (s.height > 0 && s.verticalAlign == VerticalAlign::Middle)
        y = -(s.height - placed.height) / 2;
    if (s.height > 0 && s.verticalAlign == VerticalAlign::Bottom) y = -(s.height - placed.height);
    for (const Line& ln : placed.lines) {
        const float baseline = y - ln.ascent;
        const float avail = boxW - 2 * ln.margin;
        float x = ln.margin;
        if (ln.align == TextAlign::Center) x += (avail - ln.width) / 2;
        if (ln.align == TextAlign::Right) x += avail - ln.width;
        for (size_t k = ln.begin; k < ln.end; ++k) {
            const Shaped& sh = shaped[k];
            if (!sh.face) continue;
            const RichStyle& st = out.text.styles[out.text.chars[sh.charIndex].style];
            const float size = st.SizeFor(base);
            const GlyphInfo& gi = sh.face->Glyph(sh.gid);
            // A glyph without a valid picture adds no quad but still moves x on below.
            if (gi.valid) {
                // Glyph pictures are measured at kRenderSize, so their offsets and extents are
                // scaled to the size in use.
                const float kk = size / static_cast<float>(FontFace::kRenderSize);
                TextGlyph tg;
                tg.min = {x + sh.xOffset * size + gi.left * kk,
                          baseline + sh.yOffset * size + (gi.top - gi.height) * kk};
                tg.max = {tg.min.x + gi.width * kk, tg.min.y + gi.height * kk};
                tg.uv = gi.slot.uv;
                tg.page = gi.slot.page;
                tg.baseline = baseline;
                tg.slant = st.italic ? kItalicSlant : 0;
                tg.charIndex = sh.charIndex;
                tg.face = sh.face;
                tg.color = GlyphColour(st, s.color);
                out.glyphs.push_back(tg);
            }
            x += sh.advance * size;
        }
        y -= ln.height;
    }
    return out;
}

// Each colour is worked out afresh from the parsed style and not from the glyph's present colour,
// so repeated calls don't build up.
void Recolour(TextLayout& layout, Color color) {
    for (TextGlyph& g : layout.glyphs)
        if (g.charIndex < layout.text.chars.size())
            g.color = GlyphColour(layout.text.styles[layout.text.chars[g.charIndex].style], color);
}

// Drops the height and auto-size so that the text is measured at the asked size and not shrunk to
// a box.
Vec2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.height = 0;
    s.autoSize = false;
    return Build(text, s).size;
}

void EmitText(SpriteBatch& batch, const TextLayout& layout, const Affine2& m,
              const Material* material, Color tint) {
    if (layout.glyphs.empty()) return;
    // The glyphs go to the batch a run at a time, each run the glyphs that follow on one
    // atlas page: one draw for a text, where one a glyph chose its batch for each.
    thread_local std::vector<Vertex> corners;
    // The vector outlives the call to reuse its memory, so corners from the last text must go
    // first.
    corners.clear();
    const Texture* runPage = nullptr;
    auto flush = [&] {
        batch.DrawQuads(runPage, material, corners.data(), corners.size() / 4);
        corners.clear();
    };
    for (const TextGlyph& g : layout.glyphs) {
        if (!g.face) continue;
        const Texture* tex = g.face->atlasPage(g.page);
        // The pending run has to go out before runPage changes, because flush draws with whatever
        // page runPage holds.
        if (tex != runPage && !corners.empty()) flush();
        runPage = tex;
        const Color c = g.color * tint;
        // Shears about the baseline: with a slant of 0.21, an edge 10 above it moves 2.1 right and
        // one 2 below moves 0.42 left.
        const float sb = (g.min.y - g.baseline) * g.slant, st = (g.max.y - g.baseline) * g.slant;
        const float u0 = g.uv.x, u1 = g.uv.x + g.uv.w, vt = g.uv.y, vb = g.uv.y + g.uv.h;
        corners.insert(
            corners.end(),
            {SpriteBatch::MakeVertex(m.Apply({g.min.x + sb, g.min.y}), {u0, vb}, {0, 0}, c),
             SpriteBatch::MakeVertex(m.Apply({g.max.x + sb, g.min.y}), {u1, vb}, {1, 0}, c),
             SpriteBatch::MakeVertex(m.Apply({g.max.x + st, g.max.y}), {u1, vt}, {1, 1}, c),
             SpriteBatch::MakeVertex(m.Apply({g.min.x + st, g.max.y}), {u0, vt}, {0, 1}, c)});
    }
    if (!corners.empty()) flush();
}

}  // namespace eng
