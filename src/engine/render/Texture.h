// A picture the renderer can draw. It is created from an Image on any thread of control
// without a GL context (so game logic and tests can load sprites headless) and uploaded on
// first use by the renderer. The GL name is freed with the texture while the context lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"

namespace eng {

enum class TextureFilter { Linear, Nearest };

class Texture final : public std::enable_shared_from_this<Texture> {
  public:
    explicit Texture(Image image, std::string name = {},
                     TextureFilter filter = TextureFilter::Linear);
    /// Wraps a texture made by the renderer itself (render targets, glyph atlases).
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

    /// The CPU copy of the pixels (empty for render targets).
    const Image& image() const { return image_; }
    /// Replaces the pixels; the next bind uploads them again.
    void SetImage(Image image);
    /// Replaces a sub-rectangle of an uploaded or pending texture (rows from the top).
    void UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba);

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
    Image image_;
    std::string name_;
    TextureFilter filter_;
    int width_ = 0, height_ = 0;
    uint32_t gl_ = 0;
    bool dirty_ = true;
    bool placeholder_ = false;
    bool owned_ = true;
    GpuContextRef context_;
    uint64_t serial_;
    uint64_t revision_ = 0;
};

}  // namespace eng
