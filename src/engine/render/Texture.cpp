/*
 * Keeps a picture in up to two places, CPU memory and a GL texture, and uses `dirty_` to tell
 * whether they agree. Changes go straight to GL while its copy is current; otherwise they wait for
 * the next Bind, which uploads the whole picture. After an upload the CPU copy is dropped if it
 * can be rebuilt from a source or from the alpha bytes. An expired context makes the GL name
 * worthless, so Bind makes a new one and uploads again.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Relaxed order is enough: callers need distinct numbers, and no other memory is published through
// the counter.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// The size is read from the member `image_`, since the parameter has been moved from by then. This
// relies on `image_` being declared before `width_` and `height_` in the class.
Texture::Texture(Image image, std::string name, TextureFilter filter, PixelSource source)
    : image_(std::move(image)),
      source_(std::move(source)),
      name_(std::move(name)),
      filter_(filter),
      width_(image_.width()),
      height_(image_.height()),
      serial_(NextSerial()) {}

Texture::Texture(int width, int height, PixelSource source, std::string name, TextureFilter filter)
    : source_(std::move(source)),
      name_(std::move(name)),
      filter_(filter),
      width_(width),
      height_(height),
      serial_(NextSerial()) {}

// Built from an empty image, so the constructor sets a size of 0 x 0 and the real one is filled in
// afterwards.
std::shared_ptr<Texture> Texture::Alpha(int width, int height, std::string name) {
    auto tex = std::make_shared<Texture>(Image(), std::move(name));
    tex->width_ = width;
    tex->height_ = height;
    tex->alphaOnly_ = true;
    tex->alpha_.assign(static_cast<size_t>(width) * height, 0);
    return tex;
}

// Starts clean and not owned: Bind never uploads into it and the destructor leaves the name to the
// render target.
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

// Once the context has expired its names are gone with it, and the same number could belong to
// another texture in a newer context.
Texture::~Texture() {
    if (gl_ && owned_ && !context_.expired()) glDeleteTextures(1, &gl_);
}

// Const to callers, yet it fills the mutable `image_` on demand. An alpha page expands to white
// with its byte in the fourth channel: pixel 5 goes to byte 5 * 4 + 3 = 23.
const Image& Texture::image() const {
    if (!image_.empty()) return image_;
    if (alphaOnly_) {
        image_ = Image(width_, height_, Color(1, 1, 1, 0));
        for (size_t i = 0; i < alpha_.size(); ++i) image_.pixels()[i * 4 + 3] = alpha_[i];
    } else if (source_) {
        image_ = source_();
    }
    return image_;
}

void Texture::LetPixelsGo() {
    // Only what can be had again goes: a picture with a source, an alpha page's RGBA view.
    if (source_ || alphaOnly_) image_ = Image();
}

void Texture::SetImage(Image image) {
    // The source has to go first: if it stayed, the next upload would drop the new pixels and a
    // later one would bring back the old picture.
    source_ = nullptr;
    alphaOnly_ = false;
    alpha_.clear();
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    dirty_ = true;
    ++revision_;
}

// A region that leaves the page is refused whole, not clipped: on a page 64 wide, x = 60 with w =
// 8 reaches 68 and nothing is written.
void Texture::UpdateAlphaRegion(int x, int y, int w, int h, const uint8_t* alpha, int pitch) {
    if (!alphaOnly_ || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_ ||
        pitch < w)
        return;
    ++revision_;
    image_ = Image();  // the RGBA view, made again when asked
    for (int row = 0; row < h; ++row)
        std::memcpy(&alpha_[static_cast<size_t>(y + row) * width_ + x],
                    alpha + static_cast<size_t>(row) * pitch, static_cast<size_t>(w));
    // Only a GL copy that is already current can take a partial write. In the other case the whole
    // page goes up at the next Bind, this region included.
    if (gl_ && !dirty_ && !context_.expired()) {
        glBindTexture(GL_TEXTURE_2D, gl_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row length counts pixels, which equals `pitch` here because a pixel is one byte. It is
        // set back to 0 below since the other uploads expect tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    } else {
        dirty_ = true;
    }
}

// Rows in `rgba` are packed, `w` * 4 bytes each. When the CPU copy was let go and the GL copy is
// current, the write reaches GL alone.
void Texture::UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (alphaOnly_ || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        return;
    ++revision_;
    // A region can only be written into pixels the texture holds.
    if (image_.empty() && source_ && (!gl_ || dirty_ || context_.expired())) image();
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

// Leaves the texture bound to the active unit, so a caller may draw with it straight away.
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
        // A fresh name has no storage or parameters yet, so the upload below must run even if the
        // pixels did not change.
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, gl_);
    if (dirty_ && owned_) {
        const GLint f = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are packed, and GL's default alignment of 4 would misread a one-byte page whose
        // width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (alphaOnly_) {
            // Sampled as (1, 1, 1, a), as the RGBA pages were.
            const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                         alpha_.data());
        } else {
            const Image& pixels = image();
            const bool fits = pixels.width() == width_ && pixels.height() == height_;
            if (!fits && !pixels.empty())
                Log::Once("texture-size:" + name_, LogLevel::Warning,
                          "The picture \"" + name_ + "\" came back at another size; drawn empty");
            // Pixels that cannot be had draw clear, never what the memory held.
            const Image clear = fits ? Image() : Image(width_, height_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         (fits ? pixels : clear).pixels().data());
        }
        // Must follow the upload, as `pixels` refers to the very image this empties.
        LetPixelsGo();
        dirty_ = false;
    }
    return gl_;
}

}  // namespace eng
