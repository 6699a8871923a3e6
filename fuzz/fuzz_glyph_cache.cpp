// The glyph cache in the temporary folder, which a crash, a full disk or another program can
// damage: a file is taken whole or not at all, what is taken holds glyphs the atlas can
// place, and it writes back to bytes that read back the same.
#include <cstdint>
#include <fstream>

#include "FuzzCheck.h"
#include "engine/render/GlyphCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const auto glyphs = eng::GlyphCache::Parse({data, size});
    if (glyphs) {
        FUZZ_CHECK(glyphs->size() <= eng::GlyphCache::kMaxGlyphs);
        for (const auto& [index, g] : *glyphs) {
            FUZZ_CHECK(g.width >= 0 && g.width <= eng::GlyphCache::kMaxSide);
            FUZZ_CHECK(g.height >= 0 && g.height <= eng::GlyphCache::kMaxSide);
            FUZZ_CHECK((g.width == 0) == (g.height == 0));
            FUZZ_CHECK(g.pixels.size() == static_cast<size_t>(g.width) * g.height);
        }
        const auto again = eng::GlyphCache::Parse(eng::GlyphCache::Serialise(*glyphs));
        FUZZ_CHECK(again && *again == *glyphs);
    }
    // The file path the game takes: the same answer, and an empty cache for a refused file.
    static const std::filesystem::path file = fuzz::ScratchFolder() / "face.glyphs";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto loaded = eng::GlyphCache::Load(file);
    FUZZ_CHECK(glyphs ? loaded == *glyphs : loaded.empty());
    return 0;
}
