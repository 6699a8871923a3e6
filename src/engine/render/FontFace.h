// One font file (face) with its HarfBuzz shaper and its glyphs rendered as signed-distance
// pictures into the shared atlas at one render size; any text size scales those.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphCache.h"

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_font_t hb_font_t;

namespace eng {

struct GlyphInfo {
    bool valid = false;  // false: nothing to draw (space) or failed
    AtlasSlot slot;
    /// Picture placement at the render size, pixels: left of the pen, top above the
    /// baseline, width and height.
    float left = 0, top = 0, width = 0, height = 0;
};

class FontFace final {
  public:
    static constexpr int kRenderSize = 48;
    static constexpr int kSpread = 8;

    /// Null (and a log line) when the file cannot be opened. With a `cacheFolder`, glyphs
    /// drawn by an earlier start are read from there instead of drawn again.
    static std::shared_ptr<FontFace> Open(FT_Library library, const std::string& file, int index,
                                          GlyphAtlas& atlas,
                                          const std::filesystem::path& cacheFolder = {});
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& file() const { return file_; }
    const std::string& familyName() const { return family_; }
    int index() const { return index_; }
    bool HasCodepoint(char32_t cp) const;
    hb_font_t* shaper() const { return hb_; }
    /// Font units per em: shaped advances are in these units.
    float unitsPerEm() const { return upem_; }
    /// Ascender, descender (negative) and line gap per em.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    /// Renders the glyph into the atlas on first use.
    const GlyphInfo& Glyph(uint32_t glyphIndex);
    /// The atlas page texture a glyph's slot refers to.
    const Texture* atlasPage(int page) const {
        return page >= 0 && page < atlas_->pageCount() ? atlas_->page(page).get() : nullptr;
    }
    /// Keeps the glyphs drawn since the face opened in its cache file for the next start;
    /// nothing to do when there is no cache folder or no new glyph.
    void SaveCache();

  private:
    FontFace() = default;

    FT_Face face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    GlyphAtlas* atlas_ = nullptr;
    std::string file_, family_;
    int index_ = 0;
    float upem_ = 1000, ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
    std::filesystem::path cacheFile_;
    GlyphCache::Glyphs cached_;  // what the cache file holds, and the glyphs drawn since
    bool cacheChanged_ = false;
};

}  // namespace eng
