/*
 * Turns a map of glyphs into a packed, checked file and back. Serialise and Parse mirror each
 * other field by field, so a change to the layout has to be made in both. EntryFile gives the
 * name, Store writes what Serialise returns, and Load passes the bytes it reads to Parse. Both
 * directions test each glyph with GlyphFits, so Serialise leaves out what Parse would refuse. The
 * calls share no state but a counter for temporary names.
 */
#include "engine/render/GlyphCache.h"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 4> kMagic = {'G', 'R', 'G', 'L'};
// Bumped whenever the layout or the way glyphs are drawn changes.
constexpr uint32_t kVersion = 1;
// 20 bytes: magic at 0, version at 4, count at 8, raw size at 12, packed size at 16. Parse and
// Serialise use these offsets as plain numbers.
constexpr size_t kHeaderSize = 4 + 4 * 4;      // magic, version, count, raw size, packed size
constexpr size_t kRecordHead = 4 * 3 + 2 * 2;  // index, left, top, width, height
// Far beyond any glyph's placement at the render size; keeps a damaged file's numbers sane.
constexpr int kMaxOffset = 4 * GlyphCache::kMaxSide;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Keeps only the low 16 bits. Serialise calls it after GlyphFits has held both sides to kMaxSide,
// so nothing is cut off.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t GetU16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

// A glyph with just one zero side, such as 0 x 5, is neither empty nor sized and is refused. The
// pixel count comes last because its casts need sides already known not to be negative.
bool GlyphFits(const CachedGlyph& g) {
    const bool empty = g.width == 0 && g.height == 0;
    const bool sized = g.width > 0 && g.height > 0 && g.width <= GlyphCache::kMaxSide &&
                       g.height <= GlyphCache::kMaxSide;
    return (empty || sized) && g.left >= -kMaxOffset && g.left <= kMaxOffset &&
           g.top >= -kMaxOffset && g.top <= kMaxOffset &&
           g.pixels.size() == static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
}

}  // namespace

std::optional<GlyphCache::Glyphs> GlyphCache::Parse(std::span<const uint8_t> bytes) {
    // The length is tested first: the reads at fixed offsets up to byte 19 depend on it.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), 4) != 0 ||
        GetU32(&bytes[4]) != kVersion)
        return std::nullopt;
    // By the limits below, two records need at least 32 raw bytes, and 10 packed bytes may claim
    // at most 11,064.
    const uint32_t count = GetU32(&bytes[8]), rawSize = GetU32(&bytes[12]),
                   packed = GetU32(&bytes[16]);
    // zlib packs at most about 1,000 to 1: a larger claim is damage, refused before the
    // buffer it asks for is made.
    if (count > kMaxGlyphs || rawSize > kMaxBytes || packed != bytes.size() - kHeaderSize ||
        rawSize < static_cast<uint64_t>(count) * kRecordHead ||
        rawSize > static_cast<uint64_t>(packed) * 1100 + 64)
        return std::nullopt;
    std::vector<uint8_t> raw(rawSize);
    // Goes in as the room in the buffer and comes back as the length unpacked; a stream shorter
    // than its header claims is refused.
    uLongf size = rawSize;
    if (rawSize > 0) {
        if (uncompress(raw.data(), &size, bytes.data() + kHeaderSize, packed) != Z_OK ||
            size != rawSize)
            return std::nullopt;
    } else if (packed != 0) {
        return std::nullopt;
    }
    Glyphs glyphs;
    size_t at = 0;
    // Empty until the first record, so that index 0 is accepted there. Indices must then rise
    // strictly, which also rules out duplicates.
    std::optional<uint32_t> last;
    for (uint32_t i = 0; i < count; ++i) {
        // Each advance of `at` is tested beforehand, so it never passes the end and this
        // subtraction cannot wrap.
        if (raw.size() - at < kRecordHead) return std::nullopt;
        const uint8_t* p = raw.data() + at;
        const uint32_t index = GetU32(p);
        // Records are written in index order; anything else is not a file of ours.
        if (last && index <= *last) return std::nullopt;
        last = index;
        CachedGlyph g;
        // The cast brings negative placements back: -3 was stored as 0xFFFFFFFD.
        g.left = static_cast<int32_t>(GetU32(p + 4));
        g.top = static_cast<int32_t>(GetU32(p + 8));
        g.width = static_cast<int>(GetU16(p + 12));
        g.height = static_cast<int>(GetU16(p + 14));
        at += kRecordHead;
        // The sides are still unchecked here, up to 65,535 each, so the copy is held to the bytes
        // that remain.
        const size_t n = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
        if (raw.size() - at < n) return std::nullopt;
        g.pixels.assign(raw.begin() + static_cast<std::ptrdiff_t>(at),
                        raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (!GlyphFits(g)) return std::nullopt;
        glyphs.emplace(index, std::move(g));
    }
    // Bytes left over mean that the count and the records disagree.
    if (at != raw.size()) return std::nullopt;
    return glyphs;
}

std::vector<uint8_t> GlyphCache::Serialise(const Glyphs& glyphs) {
    std::vector<uint8_t> raw;
    uint32_t count = 0;
    for (const auto& [index, g] : glyphs) {
        // A glyph outside the limits is skipped alone, while a full buffer ends the loop. As the
        // map runs in index order, the highest indices are the ones lost, and the order Parse
        // demands comes for free.
        if (!GlyphFits(g) || count == kMaxGlyphs) continue;
        if (raw.size() + kRecordHead + g.pixels.size() > kMaxBytes) break;
        AppendU32(raw, index);
        AppendU32(raw, static_cast<uint32_t>(g.left));
        AppendU32(raw, static_cast<uint32_t>(g.top));
        PutU16(raw, static_cast<uint32_t>(g.width));
        PutU16(raw, static_cast<uint32_t>(g.height));
        raw.insert(raw.end(), g.pixels.begin(), g.pixels.end());
        ++count;
    }
    // compressBound gives the worst case, so compress2 has room enough; it then sets packedSize to
    // the real length and the output is cut to that.
    uLongf packedSize = raw.empty() ? 0 : compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + packedSize);
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    AppendU32(out, kVersion);
    AppendU32(out, count);
    AppendU32(out, static_cast<uint32_t>(raw.size()));
    AppendU32(out, 0);  // the packed size, known below
    if (!raw.empty()) {
        out.resize(kHeaderSize + packedSize);
        if (compress2(out.data() + kHeaderSize, &packedSize, raw.data(),
                      static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            return {};
        out.resize(kHeaderSize + packedSize);
    }
    // Fills in the zero left at offset 16. With no records packedSize is still 0, and the file is
    // the header alone.
    for (int i = 0; i < 4; ++i) out[16 + i] = static_cast<uint8_t>(packedSize >> (8 * i));
    return out;
}

// The name is a hash of all that the glyphs depend on, so a changed font or setting leads to
// another file name rather than to a comparison inside the file.
fs::path GlyphCache::EntryFile(const fs::path& folder, const std::string& fontFile, int index,
                               int renderSize, int spread, uint32_t rendererVersion) {
    std::error_code ec;
    const auto size = fs::file_size(fontFile, ec);
    if (ec || folder.empty()) return {};
    const auto changed = fs::last_write_time(fontFile, ec);
    if (ec) return {};
    const int64_t ticks = changed.time_since_epoch().count();
    // Every element is an int64_t, so the array has no padding whose stray bytes could alter the
    // hash.
    const int64_t tail[] = {
        kVersion, index, renderSize, spread, rendererVersion, static_cast<int64_t>(size), ticks};
    uint64_t h = Fnv1a(fontFile.data(), fontFile.size());
    h = Fnv1a(tail, sizeof tail, h);
    char name[48];
    std::snprintf(name, sizeof name, "%016llx.glyphs", static_cast<unsigned long long>(h));
    return folder / name;
}

GlyphCache::Glyphs GlyphCache::Load(const fs::path& file) {
    if (file.empty()) return {};
    std::error_code ec;
    const auto length = fs::file_size(file, ec);
    // Tested before reading, so an oversized file is not pulled into memory. The extra 1 MiB
    // leaves room for the header and for data that zlib cannot shrink.
    if (ec || length > kMaxBytes + (1u << 20)) return {};
    auto bytes = FileSystem::ReadBinary(file);
    if (!bytes) return {};
    auto glyphs = Parse(*bytes);
    if (!glyphs) {
        Log::Once("glyph-cache-damaged", LogLevel::Info,
                  "A damaged glyph cache file is ignored and drawn again: " + file.string());
        return {};
    }
    return std::move(*glyphs);
}

bool GlyphCache::Store(const fs::path& file, const Glyphs& glyphs) {
    if (file.empty()) return false;
    const std::vector<uint8_t> bytes = Serialise(glyphs);
    if (bytes.empty()) return false;
    std::error_code ec;
    // A failure here is not tested: the temporary file then cannot be opened, and that is reported
    // below.
    fs::create_directories(file.parent_path(), ec);
    // Written beside its place and renamed over it, so another game running at the same time
    // never reads half a file. Not synced: a lost entry only costs drawing the glyphs again.
    static std::atomic<unsigned> counter{0};
    // The process id keeps two games apart and the counter keeps two calls in one game apart.
    const fs::path tmp =
        file.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!o) {
            o.close();
            fs::remove(tmp, ec);
            Log::Once(
                "glyph-cache", LogLevel::Info,
                "Glyphs are not kept between runs: cannot write to " + file.parent_path().string());
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it takes its final name.
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
