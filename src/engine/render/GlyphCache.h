// Glyph pictures (signed distances) of one font face kept in the cache folder between
// starts, so a later start copies a screen's glyphs into the atlas instead of drawing and
// measuring each again (that was the largest cost of the first frame full of text). A file
// belongs to one font file as it is on disk (its path, size and change time), the render
// size and spread, and FreeType's version, so an updated font never comes back stale. The
// file is a small header and the zlib-packed glyph records; a short, damaged or odd file is
// ignored (the glyphs are drawn again and the file written anew). Losing it costs only time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct CachedGlyph {
    /// Placement at the render size, pixels: left of the pen, top above the baseline.
    int left = 0, top = 0;
    /// 0 x 0 for a glyph with nothing to draw (a space).
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height distances, rows from the top

    bool operator==(const CachedGlyph&) const = default;
};

class GlyphCache final {
  public:
    using Glyphs = std::map<uint32_t, CachedGlyph>;  // by glyph index of the face

    /// Limits of what a file may hold; a file past them is refused whole.
    static constexpr int kMaxSide = 512;
    static constexpr size_t kMaxGlyphs = 8192;
    static constexpr size_t kMaxBytes = 32u << 20;

    /// The glyphs of a file's bytes; none when the bytes are not a whole, valid file.
    static std::optional<Glyphs> Parse(std::span<const uint8_t> bytes);
    /// The file's bytes for `glyphs` (each within the limits above).
    static std::vector<uint8_t> Serialise(const Glyphs& glyphs);

    /// The entry file in `folder` for face `index` of `fontFile` drawn at `renderSize` with
    /// `spread`; empty when the font file cannot be looked at.
    static std::filesystem::path EntryFile(const std::filesystem::path& folder,
                                           const std::string& fontFile, int index, int renderSize,
                                           int spread, uint32_t rendererVersion);
    /// What `file` holds; empty when it is missing or damaged.
    static Glyphs Load(const std::filesystem::path& file);
    /// Writes `glyphs` to `file` (beside it, then renamed over it); false on failure.
    static bool Store(const std::filesystem::path& file, const Glyphs& glyphs);
};

}  // namespace eng
