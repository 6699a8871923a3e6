#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstring>

namespace eng {

namespace {
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(Image image, std::string name, TextureFilter filter)
    : image_(std::move(image)),
      name_(std::move(name)),
      filter_(filter),
      width_(image_.width()),
      height_(image_.height()),
      serial_(NextSerial()) {}

Texture::Texture(uint32_t glName, int width, int height, GpuContextRef context, std::string name)
    : name_(std::move(name)),
      filter_(TextureFilter::Linear),
      width_(width),
      height_(height),
      gl_(glName),
      dirty_(false),
      owned_(false),
      context_(std::move(context)),
      serial_(NextSerial()) {}

Texture::~Texture() {
    if (gl_ && owned_ && !context_.expired()) glDeleteTextures(1, &gl_);
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    dirty_ = true;
    ++revision_;
}

void Texture::UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) return;
    ++revision_;
    if (image_.width() == width_ && image_.height() == height_)
        for (int row = 0; row < h; ++row)
            std::memcpy(&image_.pixels()[(static_cast<size_t>(y + row) * width_ + x) * 4],
                        rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    if (gl_ && !dirty_ && !context_.expired()) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        dirty_ = true;
    }
}

uint32_t Texture::Bind(const std::shared_ptr<GpuContext>& context) {
    if (!owned_) {  // a render target's colour: nothing to upload, maybe not made yet
        const uint32_t name = context_.expired() ? 0 : gl_;
        glBindTexture(GL_TEXTURE_2D, name);
        return name;
    }
    if (context_.expired() && gl_) gl_ = 0;  // a new context: the old name is gone
    if (!gl_) {
        glGenTextures(1, &gl_);
        context_ = context;
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, gl_);
    if (dirty_ && owned_) {
        const GLint f = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image_.empty() ? nullptr : image_.pixels().data());
        dirty_ = false;
    }
    return gl_;
}

}  // namespace eng
