#include "engine/render/GlyphAtlas.h"

namespace eng {

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    Image img(pageSize_, pageSize_, Color(1, 1, 1, 0));
    auto tex = std::make_shared<Texture>(std::move(img), "glyphs " + std::to_string(pages_.size()));
    pages_.push_back({std::move(tex)});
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
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            rgba[(static_cast<size_t>(row) * w + col) * 4 + 3] = alpha[row * pitch + col];
    p->texture->UpdateRegion(x, y, w, h, rgba.data());
    p->cursorX += w + kPad;
    p->shelfH = std::max(p->shelfH, h + kPad);
    const float s = static_cast<float>(pageSize_);
    return {static_cast<int>(&*p - pages_.data()),
            {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(w) / s,
             static_cast<float>(h) / s}};
}

}  // namespace eng
