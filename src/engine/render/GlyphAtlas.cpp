#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace eng {

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    // One byte a pixel: the text shaders read only the alpha of a page.
    const int height = pages_.empty() ? std::max(1, pageSize_ / 4) : pageSize_;
    pages_.push_back(
        {Texture::Alpha(pageSize_, height, "glyphs " + std::to_string(pages_.size())), height});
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
    // A full page, or a glyph taller than the short first page has room for, opens a new one.
    if (p->shelfY + h + kPad > p->height) p = &NewPage();
    const int x = p->cursorX, y = p->shelfY;
    p->texture->UpdateAlphaRegion(x, y, w, h, alpha, pitch);
    p->cursorX += w + kPad;
    p->shelfH = std::max(p->shelfH, h + kPad);
    const float sw = static_cast<float>(pageSize_), sh = static_cast<float>(p->height);
    return {static_cast<int>(&*p - pages_.data()),
            {static_cast<float>(x) / sw, static_cast<float>(y) / sh, static_cast<float>(w) / sw,
             static_cast<float>(h) / sh}};
}

}  // namespace eng
