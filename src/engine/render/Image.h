// A CPU-side picture: RGBA, 8 bits per channel, rows from the top. Loads PNG and SVG (the
// SVG rasterised at a chosen size), and encodes PNG and JPEG for screenshots and exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Image final {
  public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// Row-major RGBA bytes, row 0 at the top.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// The pixel at (x, y) from the top-left; out-of-range reads give transparent black.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Sets every pixel's alpha to 1 so that the picture is opaque.
    void MakeOpaque();
    void FlipVertically();

    /// Loads a PNG (or any raster SDL_image reads). Returns an empty image on failure and
    /// puts the reason into `error` when given.
    static Image Load(const std::string& path, std::string* error = nullptr);
    /// Rasterises an SVG file at `width` x `height` pixels (0 for either keeps the
    /// document's own size or aspect).
    static Image LoadSvg(const std::string& path, int width, int height,
                         std::string* error = nullptr);
    /// Rasterises an SVG document held in memory, sized as LoadSvg.
    static Image DecodeSvg(const std::vector<uint8_t>& bytes, int width, int height,
                           std::string* error = nullptr);
    /// Decodes PNG bytes held in memory (avatars arrive that way).
    static Image DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

    std::vector<uint8_t> EncodePng() const;
    /// `quality` 1..100.
    std::vector<uint8_t> EncodeJpeg(int quality = 75) const;
    /// Writes the encoded bytes to `path` through a temporary file and a rename.
    bool WritePng(const std::string& path) const;
    bool WriteJpeg(const std::string& path, int quality = 75) const;

    /// The magenta/black checker drawn where a picture is missing.
    static Image Placeholder(int size = 16);

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
