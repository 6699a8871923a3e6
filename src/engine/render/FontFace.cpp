#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& file, int index,
                                         GlyphAtlas& atlas) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0 || !face) {
        Log::Error("Cannot open font \"" + file + "\"");
        return nullptr;
    }
    std::shared_ptr<FontFace> f(new FontFace());
    f->face_ = face;
    f->atlas_ = &atlas;
    f->file_ = file;
    f->index_ = index;
    f->family_ = face->family_name ? face->family_name : "";
    FT_Set_Pixel_Sizes(face, 0, kRenderSize);
    f->hb_ = hb_ft_font_create_referenced(face);
    // Shape in font units without hinting, so results scale to any size.
    f->upem_ = static_cast<float>(face->units_per_EM ? face->units_per_EM : 1000);
    hb_font_set_scale(f->hb_, static_cast<int>(f->upem_), static_cast<int>(f->upem_));
    hb_ot_font_set_funcs(f->hb_);
    hb_font_extents_t ext{};
    if (hb_font_get_h_extents(f->hb_, &ext)) {
        f->ascent_ = static_cast<float>(ext.ascender) / f->upem_;
        f->descent_ = static_cast<float>(ext.descender) / f->upem_;
        f->lineGap_ = static_cast<float>(ext.line_gap) / f->upem_;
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

const GlyphInfo& FontFace::Glyph(uint32_t glyphIndex) {
    auto it = glyphs_.find(glyphIndex);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo info;
    // The outline is first drawn as a plain bitmap and then turned into its distance field:
    // FreeType's bitmap-to-distance pass is many times faster than measuring distances to
    // the outline's curves, which made the first frame of a screen full of text slow.
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_HINTING) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_SDF) == 0) {
        const FT_Bitmap& b = face_->glyph->bitmap;
        if (b.width > 0 && b.rows > 0) {
            info.slot =
                atlas_->Add(static_cast<int>(b.width), static_cast<int>(b.rows), b.buffer, b.pitch);
            info.valid = info.slot.page >= 0;
            info.left = static_cast<float>(face_->glyph->bitmap_left);
            info.top = static_cast<float>(face_->glyph->bitmap_top);
            info.width = static_cast<float>(b.width);
            info.height = static_cast<float>(b.rows);
        }
    }
    return glyphs_.emplace(glyphIndex, info).first->second;
}

}  // namespace eng
