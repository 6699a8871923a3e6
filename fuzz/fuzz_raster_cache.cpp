// The cache of rasterised pictures in the temporary folder, which a crash, a full disk or
// another program can damage: whatever an entry's file holds, a picture comes back at the
// asked size; a damaged entry is rasterised again and written anew, and one whose header
// looks sound reads whole.
#include <cstdint>
#include <fstream>

#include "FuzzCheck.h"
#include "engine/render/RasterCache.h"

namespace {

constexpr int kSide = 8;
const std::vector<uint8_t>& Svg() {
    static const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect x='1' y='1' width='6' height='6' fill='#c04020'/></svg>";
    static const std::vector<uint8_t> bytes(text.begin(), text.end());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    static eng::RasterCache* cache = new eng::RasterCache(fuzz::ScratchFolder() / "raster");
    // The picture itself, rasterised while no entry exists.
    static const eng::Image truth = [] {
        std::error_code ec;
        std::filesystem::remove(cache->EntryFile(Svg(), kSide, kSide), ec);
        eng::Image img = cache->Rasterise(Svg(), kSide, kSide);
        FUZZ_CHECK(img.width() == kSide && img.height() == kSide);
        return img;
    }();

    const std::filesystem::path entry = cache->EntryFile(Svg(), kSide, kSide);
    {
        std::ofstream out(entry, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The header alone tells a sound entry, whose pixels then read at the size it told.
    if (const auto found = cache->Find(Svg(), kSide, kSide)) {
        FUZZ_CHECK(found->width == kSide && found->height == kSide);
        FUZZ_CHECK(eng::RasterCache::ReadEntry(*found).width() == kSide);
    }
    eng::Image img = cache->Rasterise(Svg(), kSide, kSide);
    FUZZ_CHECK(img.width() == kSide && img.height() == kSide);
    FUZZ_CHECK(img.pixels().size() == static_cast<size_t>(kSide * kSide * 4));
    if (img.pixels() != truth.pixels()) return 0;  // a well-formed entry of other pixels
    // Either the entry held these pixels, or it was damaged and has been written anew: in
    // both cases it reads back as the picture.
    eng::Image again = cache->Rasterise(Svg(), kSide, kSide);
    FUZZ_CHECK(again.pixels() == truth.pixels());
    return 0;
}
