/*
 * Brings pictures in through SDL_image and encodes them through stb_image_write, with tightly
 * packed RGBA bytes in between. Whatever a decoder returns goes through FromSurface, which
 * converts it to that layout and frees the surface. The encoders collect stb's output through
 * AppendBytes, and WritePng and WriteJpeg hand it to WriteAtomically. An empty Image stands for a
 * failed load, and encoding one gives no bytes.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {
namespace {

// Clamped first so the result fits a byte, and rounded rather than cut: 0.5 becomes 127.5 and then
// 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Takes ownership of `loaded` and frees it even when the conversion fails. Null is accepted and
// means the load before it failed, so callers can pass a loader's result straight in.
Image FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return {};
    }
    // SDL names this format from the highest bits down, so on a little-endian machine the bytes
    // lie in memory as R, G, B, A.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return {};
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than width * 4, while an Image has
    // no gap between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixels().data() + static_cast<size_t>(y) * rgba->w * 4,
                    src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return img;
}

// The JPEG writer delivers its output in many pieces, so each call adds to the end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Empty input is refused before anything is opened, so an encode that gave nothing leaves an
// existing file as it was.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out so that a write error shows in the test below, before the
        // rename.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

}  // namespace

// A negative side counts as 0. The pixel buffer is sized from the clamped members, which are
// declared, and so initialised, before it.
Image::Image(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if ((c[0] | c[1] | c[2] | c[3]) == 0) return;  // the vector starts cleared
    // Doubling copies of the filled part: a glyph page of a million pixels is filled at the
    // speed of memcpy rather than one pixel at a time.
    uint8_t* p = pixels_.data();
    const size_t size = pixels_.size();
    // The first copy below writes four bytes, which an image without pixels does not have.
    if (size == 0) return;
    std::memcpy(p, c, 4);
    // A step is never longer than the part already filled, so source and target do not overlap.
    // For three pixels, 12 bytes, `done` goes 4, 8, 12, the last step being cut to 4.
    for (size_t done = 4; done < size;) {
        const size_t step = std::min(done, size - done);
        std::memcpy(p + done, p, step);
        done += step;
    }
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The cast comes first
    // so that the product is not worked out in int.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Replaces all four channels without blending; a position outside the picture is ignored.
void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void Image::MakeOpaque() {
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // With an odd height the middle row stays put: of five rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[y * row];
        uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Image Image::Load(const std::string& path, std::string* error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

namespace {

// Takes over `rw` and closes it on either branch, since neither SVG loader does. Before SDL_image
// 2.6 the size is ignored and the picture comes out at the document's own size.
Image RasteriseSvg(SDL_RWops* rw, int width, int height, std::string* error) {
    if (!rw) {
        if (error) *error = SDL_GetError();
        return {};
    }
#if SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
#else
    (void)width, (void)height;
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
#endif
    SDL_RWclose(rw);
    return FromSurface(s, error);
}

}  // namespace

Image Image::LoadSvg(const std::string& path, int width, int height, std::string* error) {
    return RasteriseSvg(SDL_RWFromFile(path.c_str(), "rb"), width, height, error);
}

Image Image::DecodeSvg(const std::vector<uint8_t>& bytes, int width, int height,
                       std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty SVG document";
        return {};
    }
    // The stream reads the caller's bytes in place, which is enough because decoding ends before
    // this call returns.
    return RasteriseSvg(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), width,
                        height, error);
}

Image Image::DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first so that eight bytes are there to compare. Other formats stop
    // here, even ones SDL_image could read.
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        if (error) *error = "not a PNG";
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, so it is not closed here as RasteriseSvg must do.
    return FromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"), error);
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

// JPEG has no alpha and stb ignores that channel, so transparent pixels show the colour stored
// beneath them. A quality of 0 is taken as 1, and 250 as 100.
std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, pixels_.data(),
                           std::clamp(quality, 1, 100));
    return out;
}

bool Image::WritePng(const std::string& path) const {
    return WriteAtomically(path, EncodePng());
}

bool Image::WriteJpeg(const std::string& path, int quality) const {
    return WriteAtomically(path, EncodeJpeg(quality));
}

Image Image::Placeholder(int size) {
    size = std::max(2, size);
    Image img(size, size);
    // Sizes 2 and 3 would give a cell of 0 and a division by zero below. At size 16 a cell is 4
    // pixels: (0, 0) is magenta, and (5, 0) is black because 5 / 4 + 0 is odd.
    const int cell = std::max(1, size / 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.SetPixel(x, y, ((x / cell + y / cell) % 2) ? Color::Black() : Color(1, 0, 1, 1));
    return img;
}

}  // namespace eng
