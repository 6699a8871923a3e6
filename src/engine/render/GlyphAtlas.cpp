#include "engine/render/GlyphAtlas.h"

namespace eng {

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    // One byte a pixel: the text shaders read only the alpha of a page.
    pages_.push_back(
        {Texture::Alpha(pageSize_, pageSize_, "glyphs " + std::to_string(pages_.size()))});
    return pages_.back();
}

AtlasSlot GlyphAtlas::Add(int w, int h, const uint8_t* alpha, int pitch) {
    constexpr int kPad = 1;
    if (w <= 0 || h <= 0 || w + kPad > pageSize_ || h + kPad > pageSize_) return {};
    if (pages_.empty()) NewPage();
    Page* p = &pages_.back();
    if (p->cursorX + w + kPad > pageSize_) {  // next shelf
        p->shelfY += p->shelfH;
        p->shelfH = 0;
        p->cursorX = 0;
    }
    if (p->shelfY + h + kPad > pageSize_) p = &NewPage();
    const int x = p->cursorX, y = p->shelfY;
    p->texture->UpdateAlphaRegion(x, y, w, h, alpha, pitch);
    p->cursorX += w + kPad;
    p->shelfH = std::max(p->shelfH, h + kPad);
    const float s = static_cast<float>(pageSize_);
    return {static_cast<int>(&*p - pages_.data()),
            {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(w) / s,
             static_cast<float>(h) / s}};
}

}  // namespace eng
