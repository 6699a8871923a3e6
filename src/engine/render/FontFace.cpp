/*
 * Opens a font file with FreeType, gives it a HarfBuzz shaper and draws its glyphs as distance
 * fields into the shared atlas. Glyph looks among the glyphs already placed, then among those read
 * from the cache file, and renders only what neither has; SaveCache writes the rendered ones out.
 * Glyph pictures are measured in pixels at kRenderSize, line metrics per em. The atlas and the
 * FreeType library are borrowed and must outlive the face.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& file, int index,
                                         GlyphAtlas& atlas,
                                         const std::filesystem::path& cacheFolder) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0 || !face) {
        Log::Error("Cannot open font \"" + file + "\"");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. Once face_ is set, the
    // destructor closes the FreeType face.
    std::shared_ptr<FontFace> f(new FontFace());
    f->face_ = face;
    f->atlas_ = &atlas;
    f->file_ = file;
    f->index_ = index;
    f->family_ = face->family_name ? face->family_name : "";
    FT_Set_Pixel_Sizes(face, 0, kRenderSize);
    // The shaper takes its own reference to the face, so the destructor has two to give back: one
    // through hb_ and one through face_.
    f->hb_ = hb_ft_font_create_referenced(face);
    // Shape in font units without hinting, so results scale to any size.
    f->upem_ = static_cast<float>(face->units_per_EM ? face->units_per_EM : 1000);
    hb_font_set_scale(f->hb_, static_cast<int>(f->upem_), static_cast<int>(f->upem_));
    // Measures now come from the font's own tables and not from the FreeType face, which is set to
    // kRenderSize pixels. An ascender of 1900 with 2048 units per em gives an ascent of about
    // 0.93.
    hb_ot_font_set_funcs(f->hb_);
    hb_font_extents_t ext{};
    if (hb_font_get_h_extents(f->hb_, &ext)) {
        f->ascent_ = static_cast<float>(ext.ascender) / f->upem_;
        f->descent_ = static_cast<float>(ext.descender) / f->upem_;
        f->lineGap_ = static_cast<float>(ext.line_gap) / f->upem_;
    }
    if (!cacheFolder.empty()) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        // The version is packed into one number: 2.13.2 gives 0x020D02.
        f->cacheFile_ =
            GlyphCache::EntryFile(cacheFolder, file, index, kRenderSize, kSpread,
                                  static_cast<uint32_t>(major << 16 | minor << 8 | patch));
        f->cached_ = GlyphCache::Load(f->cacheFile_);
    }
    return f;
}

FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::HasCodepoint(char32_t cp) const {
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(cp)) != 0;
}

namespace {

// An empty picture takes no room in the atlas and stays invalid; a negative page from the atlas
// makes the glyph invalid too.
GlyphInfo Place(GlyphAtlas& atlas, const CachedGlyph& g) {
    GlyphInfo info;
    if (g.width > 0 && g.height > 0) {
        info.slot = atlas.Add(g.width, g.height, g.pixels.data(), g.width);
        info.valid = info.slot.page >= 0;
        info.left = static_cast<float>(g.left);
        info.top = static_cast<float>(g.top);
        info.width = static_cast<float>(g.width);
        info.height = static_cast<float>(g.height);
    }
    return info;
}

}  // namespace

// The reference stays good as long as the face: nothing is erased from glyphs_, and an
// unordered_map does not move its elements as it grows. Glyphs that fail are kept as well, so they
// are not tried again.
const GlyphInfo& FontFace::Glyph(uint32_t glyphIndex) {
    auto it = glyphs_.find(glyphIndex);
    if (it != glyphs_.end()) return it->second;
    if (auto c = cached_.find(glyphIndex); c != cached_.end())
        return glyphs_.emplace(glyphIndex, Place(*atlas_, c->second)).first->second;
    CachedGlyph drawn;
    // The outline is first drawn as a plain bitmap and then turned into its distance field:
    // FreeType's bitmap-to-distance pass is many times faster than measuring distances to
    // the outline's curves, which made the first frame of a screen full of text slow.
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_SDF) == 0) {
        const FT_Bitmap& b = face_->glyph->bitmap;
        const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
        if (w > 0 && h > 0 && w <= GlyphCache::kMaxSide && h <= GlyphCache::kMaxSide) {
            drawn.left = face_->glyph->bitmap_left;
            drawn.top = face_->glyph->bitmap_top;
            drawn.width = w;
            drawn.height = h;
            drawn.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            // Rows are copied singly because the pitch can differ from the width; the copy is
            // packed, w bytes to a row.
            for (int row = 0; row < h; ++row)
                std::memcpy(&drawn.pixels[static_cast<size_t>(row) * static_cast<size_t>(w)],
                            b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch,
                            static_cast<size_t>(w));
        }
    }
    // Place reads the pixels, so it comes before drawn is moved into the cached set.
    const GlyphInfo info = Place(*atlas_, drawn);
    if (!cacheFile_.empty() && cached_.size() < GlyphCache::kMaxGlyphs) {
        cached_.emplace(glyphIndex, std::move(drawn));
        cacheChanged_ = true;
    }
    return glyphs_.emplace(glyphIndex, info).first->second;
}

void FontFace::SaveCache() {
    if (!cacheChanged_ || cacheFile_.empty()) return;
    // After a failed write the mark stays, so a later call tries again.
    if (GlyphCache::Store(cacheFile_, cached_)) cacheChanged_ = false;
}

}  // namespace eng
