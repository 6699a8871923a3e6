/*
 * Builds a framebuffer from a colour texture and a depth-stencil renderbuffer on the first Bind
 * and reuses it as long as the same context comes in. A different context makes Bind release the
 * old names and build again. ReadPixels goes through Bind, so it may be the first call, and it
 * leaves framebuffer 0 bound. The Texture object is made once in the constructor; only its GL name
 * changes.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Sizes are clamped to 1..8192, so 0x9000 becomes 1x8192. The texture starts with GL name 0 and no
// context.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      texture_(std::make_shared<Texture>(0, width_, height_, GpuContextRef{}, "render texture")) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // GL names die with their context, so once it has expired they are only forgotten.
    if (!context_.expired()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (color_) glDeleteTextures(1, &color_);
    }
    fbo_ = color_ = depth_ = 0;
    if (texture_) texture_->AdoptGlName(0, {});
}

bool RenderTexture::Bind(const std::shared_ptr<GpuContext>& context) {
    if (fbo_ && context_.lock() == context) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    context_ = context;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // There is one mip level, and GL's default minifying filter would need the whole chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " is not usable");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Zeroes fbo_ too, so the next Bind builds afresh instead of taking the early return.
        Release();
        return false;
    }
    texture_->AdoptGlName(color_, context_);
    return true;
}

Image RenderTexture::ReadPixels(const std::shared_ptr<GpuContext>& context) {
    if (!Bind(context)) return {};
    Image img = ReadFramebuffer(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return img;
}

Image ReadFramebuffer(int width, int height) {
    Image img(width, height);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    // GL's first row is the bottom one; an Image starts at the top.
    img.FlipVertically();
    return img;
}

}  // namespace eng
