// An offscreen picture a camera can render into (colour RGBA8 with depth and stencil),
// read back into an Image for screenshots, exports and screen transitions. GL objects are
// made on first use, so a render texture may be created before the window exists.
#pragma once

#include <memory>

#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {

class RenderTexture final {
  public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Binds it as the draw target, creating the GL objects when needed.
    bool Bind(const std::shared_ptr<GpuContext>& context);
    /// Reads the pixels (rows from the top). Needs the context that drew it.
    Image ReadPixels(const std::shared_ptr<GpuContext>& context);
    /// The colour as a texture sprites and materials can show (empty until first drawn).
    /// Its first row is the picture's bottom: a sprite showing it sets flipY.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The GL framebuffer (0 until first bound).
    uint32_t framebuffer() const { return fbo_; }

  private:
    void Release();

    int width_, height_;
    std::shared_ptr<Texture> texture_;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    GpuContextRef context_;
};

/// Reads the bound framebuffer's pixels (rows from the top).
Image ReadFramebuffer(int width, int height);

}  // namespace eng
