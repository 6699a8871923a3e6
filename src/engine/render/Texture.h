// A picture the renderer can draw. It is created from an Image on any thread of control
// without a GL context (so game logic and tests can load sprites headless) and uploaded on
// first use by the renderer. The GL name is freed with the texture while the context lives.
// A texture that can get its pixels again (a picture read from a file) lets its CPU copy go
// once uploaded, and may be made knowing only its size: the software rasteriser keeps its
// own copy of every texture, so a second one in our memory only doubled the pictures' cost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"

namespace eng {

enum class TextureFilter { Linear, Nearest };

/// Gives a texture's pixels again after it let them go (or before it ever held them).
using PixelSource = std::function<Image()>;

class Texture final : public std::enable_shared_from_this<Texture> {
  public:
    /// A picture held in memory; with a `source` that gives the same pixels again, they are
    /// let go after each upload.
    explicit Texture(Image image, std::string name = {},
                     TextureFilter filter = TextureFilter::Linear, PixelSource source = {});
    /// A picture of `width` x `height` whose pixels `source` gives when they are first needed
    /// (the first upload, or `image()`); they are let go again after each upload.
    Texture(int width, int height, PixelSource source, std::string name = {},
            TextureFilter filter = TextureFilter::Linear);
    /// A single-channel picture, transparent until regions are written: the GPU keeps one byte
    /// a pixel and draws it as white of that alpha (the glyph atlas's pages).
    static std::shared_ptr<Texture> Alpha(int width, int height, std::string name);
    /// Wraps a texture made by the renderer itself (render targets).
    Texture(uint32_t glName, int width, int height, GpuContextRef context, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// True for the checker that stands in for a missing picture.
    bool isPlaceholder() const { return placeholder_; }
    void MarkPlaceholder() { placeholder_ = true; }
    TextureFilter filter() const { return filter_; }

    /// The CPU copy of the pixels (empty for render targets), asked of the texture's pixel
    /// source when it let them go; kept then until the next upload. An alpha texture gives
    /// white of its alpha.
    const Image& image() const;
    /// True while the texture holds a CPU copy of its pixels.
    bool holdsPixels() const { return !image_.empty() || !alpha_.empty(); }
    /// Replaces the pixels (and forgets the pixel source); the next bind uploads them again.
    void SetImage(Image image);
    /// Replaces a sub-rectangle of an uploaded or pending texture (rows from the top). A
    /// texture with a pixel source gets the source's pixels back on a new GL context.
    void UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba);
    /// The same for an alpha texture: `w` bytes a row, rows `pitch` bytes apart.
    void UpdateAlphaRegion(int x, int y, int w, int h, const uint8_t* alpha, int pitch);

    /// For render targets: takes the GL name the target made (the target frees it).
    void AdoptGlName(uint32_t glName, GpuContextRef context) {
        gl_ = glName;
        context_ = std::move(context);
        dirty_ = false;
    }

    /// Tells this texture from every other one made in the process, even at the same address.
    uint64_t serial() const { return serial_; }
    /// Bumped each time the pixels change (SetImage, UpdateRegion).
    uint64_t revision() const { return revision_; }

    /// Uploads when needed and returns the GL name. Needs a current context.
    uint32_t Bind(const std::shared_ptr<GpuContext>& context);

  private:
    void LetPixelsGo();

    mutable Image image_;
    std::vector<uint8_t> alpha_;  // an alpha texture's pixels, one byte each
    PixelSource source_;
    std::string name_;
    TextureFilter filter_;
    int width_ = 0, height_ = 0;
    uint32_t gl_ = 0;
    bool dirty_ = true;
    bool placeholder_ = false;
    bool owned_ = true;
    bool alphaOnly_ = false;
    GpuContextRef context_;
    uint64_t serial_;
    uint64_t revision_ = 0;
};

}  // namespace eng
