#include "engine/render/RasterCache.h"

#include <SDL_image.h>
#include <unistd.h>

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

constexpr std::array<char, 4> kRasterMagic = {'G', 'R', 'S', 'V'};
// Bumped whenever the file layout or the rasteriser's output changes.
constexpr uint32_t kRasterVersion = 2;
constexpr uint32_t kRasterMaxSide = 4096;
constexpr size_t kRasterHeaderSize = 4 + 4 * 4;  // magic, version, width, height, pixel bytes

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Whether a picture of w x h pixels is one the rasteriser makes when asked for width x
// height: a side asked alone is that size; asked for both, it keeps the document's aspect
// inside that box, one side filling it (give or take the last pixel's rounding).
bool FitsAskedSize(uint32_t w, uint32_t h, int width, int height) {
    if (width <= 0 || height <= 0)
        return (width <= 0 || w == static_cast<uint32_t>(width)) &&
               (height <= 0 || h == static_cast<uint32_t>(height));
    const auto bw = static_cast<uint32_t>(width), bh = static_cast<uint32_t>(height);
    return w <= bw && h <= bh && (w + 1 >= bw || h + 1 >= bh);
}

}  // namespace

fs::path RasterCache::EntryFile(const std::vector<uint8_t>& svg, int width, int height) const {
    const uint32_t tail[] = {
        kRasterVersion, static_cast<uint32_t>(svg.size()), static_cast<uint32_t>(width),
        static_cast<uint32_t>(height),
        (SDL_IMAGE_MAJOR_VERSION << 16) | (SDL_IMAGE_MINOR_VERSION << 8) | SDL_IMAGE_PATCHLEVEL};
    uint64_t h = Fnv1a(svg.data(), svg.size());
    h = Fnv1a(tail, sizeof tail, h);
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%dx%d.rgba", static_cast<unsigned long long>(h),
                  width, height);
    return folder_ / name;
}

namespace {

// Opens an entry and checks its header against its length and the asked size: on success
// the stream stands at the pixels and `w` x `h` is the entry's size.
bool OpenRasterEntry(std::ifstream& in, const fs::path& file, int width, int height, uint32_t& w,
                     uint32_t& h) {
    // A folder in a picture's place would make the stream throw on its first read.
    if (!FileSystem::IsFile(file)) return false;
    in.open(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff length = in.tellg();
    if (length < static_cast<std::streamoff>(kRasterHeaderSize) || length > (64 << 20))
        return false;
    std::array<uint8_t, kRasterHeaderSize> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return false;
    if (std::memcmp(head.data(), kRasterMagic.data(), 4) != 0 ||
        ReadU32(&head[4]) != kRasterVersion)
        return false;
    w = ReadU32(&head[8]);
    h = ReadU32(&head[12]);
    const uint32_t size = ReadU32(&head[16]);
    if (w == 0 || h == 0 || w > kRasterMaxSide || h > kRasterMaxSide ||
        static_cast<uint64_t>(size) != static_cast<uint64_t>(w) * h * 4 ||
        static_cast<std::streamoff>(size) !=
            length - static_cast<std::streamoff>(kRasterHeaderSize))
        return false;
    return FitsAskedSize(w, h, width, height);
}

}  // namespace

std::optional<RasterCache::Entry> RasterCache::Find(const std::vector<uint8_t>& svg, int width,
                                                    int height) const {
    fs::path file = EntryFile(svg, width, height);
    std::ifstream in;
    uint32_t w = 0, h = 0;
    if (!OpenRasterEntry(in, file, width, height, w, h)) return std::nullopt;
    return Entry{std::move(file), static_cast<int>(w), static_cast<int>(h)};
}

Image RasterCache::Read(const fs::path& file, int width, int height) {
    std::ifstream in;
    uint32_t w = 0, h = 0;
    if (!OpenRasterEntry(in, file, width, height, w, h)) return {};
    Image img(static_cast<int>(w), static_cast<int>(h));
    if (!in.read(reinterpret_cast<char*>(img.pixels().data()),
                 static_cast<std::streamsize>(img.pixels().size())))
        return {};
    return img;
}

void RasterCache::Write(const fs::path& file, const Image& img) {
    std::error_code ec;
    if (!folderMade_) {
        fs::create_directories(folder_, ec);
        folderMade_ = true;
    }
    // The pixels as they are: reading them back is a copy, where unpacking them cost more
    // than a tenth of the first frame.
    const size_t size = img.pixels().size();
    std::vector<uint8_t> out(kRasterHeaderSize + size);
    std::memcpy(out.data(), kRasterMagic.data(), kRasterMagic.size());
    PutU32(&out[4], kRasterVersion);
    PutU32(&out[8], static_cast<uint32_t>(img.width()));
    PutU32(&out[12], static_cast<uint32_t>(img.height()));
    PutU32(&out[16], static_cast<uint32_t>(size));
    std::memcpy(out.data() + kRasterHeaderSize, img.pixels().data(), size);

    // Written beside its place and renamed over it, so another game running at the same
    // time never reads half a file. Not synced: a lost entry is only rasterised again.
    static std::atomic<unsigned> counter{0};
    const fs::path tmp =
        file.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(out.data()),
                static_cast<std::streamsize>(out.size()));
        if (!o) {
            o.close();
            fs::remove(tmp, ec);
            Log::Once("raster-cache", LogLevel::Info,
                      "Pictures are not kept between runs: cannot write to " + folder_.string());
            return;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
}

Image RasterCache::Rasterise(const std::vector<uint8_t>& svg, int width, int height,
                             std::string* error) {
    const fs::path file = EntryFile(svg, width, height);
    Image img = Read(file, width, height);
    if (!img.empty()) return img;
    img = Image::DecodeSvg(svg, width, height, error);
    if (!img.empty()) Write(file, img);
    return img;
}

}  // namespace eng
