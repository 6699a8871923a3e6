/*
 * Packs pictures into shared page textures, row by row, and hands out sprites that point at their
 * cells. Add reserves a padded block on the last page, or on a new one, and records the cell. The
 * page's texture gets its picture from a callback that composes the recorded cells; after that has
 * run, Add copies each new cell into the texture itself.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

Image PadWithEdges(const Image& picture, int padding) {
    const int w = picture.width(), h = picture.height(), p = std::max(0, padding);
    if (w <= 0 || h <= 0) return {};
    Image out(w + 2 * p, h + 2 * p);
    const std::vector<uint8_t>& src = picture.pixels();
    std::vector<uint8_t>& dst = out.pixels();
    const auto rowBytes = static_cast<size_t>(out.width()) * 4;
    for (int y = 0; y < out.height(); ++y) {
        // Rows outside the picture repeat its nearest edge row: with padding 2 and height 4,
        // output rows 0 to 7 read source rows 0, 0, 0, 1, 2, 3, 3, 3.
        const int sy = std::clamp(y - p, 0, h - 1);
        const uint8_t* from = &src[static_cast<size_t>(sy) * w * 4];
        uint8_t* to = &dst[static_cast<size_t>(y) * rowBytes];
        for (int x = 0; x < p; ++x) std::memcpy(to + static_cast<size_t>(x) * 4, from, 4);
        std::memcpy(to + static_cast<size_t>(p) * 4, from, static_cast<size_t>(w) * 4);
        for (int x = p + w; x < out.width(); ++x)
            std::memcpy(to + static_cast<size_t>(x) * 4, from + static_cast<size_t>(w - 1) * 4, 4);
    }
    return out;
}

SpriteAtlas::SpriteAtlas(Options options) : options_(options) {
    options_.padding = std::max(0, options_.padding);
    options_.pageWidth = std::max(1, options_.pageWidth);
    options_.pageHeight = std::max(1, options_.pageHeight);
}

// Each call makes a new Sprite that shares the page's texture, so changing the pivot or border of
// one leaves the others alone.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view key) const {
    auto it = cells_.find(std::string(key));
    if (it == cells_.end()) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = it->second.page->texture;
    sprite->rect = it->second.rect;
    sprite->name = it->first;
    return sprite;
}

// Sizes include the padding. x and y are written only on success, but a failed call may already
// have closed the current row. On a page 256 wide with shelfX at 200, a block of 60 would end at
// 260, so it starts a new row below the tallest block of this one.
bool SpriteAtlas::Reserve(Page& page, int w, int h, int& x, int& y) const {
    if (page.shelfX + w > options_.pageWidth) {  // the row is full: the next one starts
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > options_.pageHeight) return false;
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

std::shared_ptr<SpriteAtlas::Page> SpriteAtlas::NewPage() {
    auto page = std::make_shared<Page>();
    const int w = options_.pageWidth, h = options_.pageHeight, pad = options_.padding;
    // The page owns its texture, so a shared pointer captured in the texture's callback could keep
    // both alive for good. Once the page is gone, the callback returns an image of the page's size
    // with no cells drawn.
    std::weak_ptr<Page> weak = page;
    page->texture = std::make_shared<Texture>(
        w, h,
        [weak, w, h, pad] {
            auto p = weak.lock();
            if (!p) return Image(w, h);
            // From here on Add must upload new cells itself, as this composition holds only the
            // cells recorded so far.
            p->composed = true;
            return Compose(*p, w, h, pad);
        },
        "atlas page " + std::to_string(pages_.size() + 1));
    pages_.push_back(page);
    return page;
}

// Asks every cell's source for its pixels anew, so a source must stay callable for as long as its
// page may be composed. Cell positions are those of the bare picture, hence the padding is
// subtracted to find the block's corner.
Image SpriteAtlas::Compose(const Page& page, int width, int height, int padding) {
    Image out(width, height);
    for (const Cell& c : page.cells) {
        const Image picture = c.pixels ? c.pixels() : Image();
        // A picture that came back at another size leaves its cell clear, never another's.
        if (picture.width() != c.width || picture.height() != c.height) continue;
        const Image padded = PadWithEdges(picture, padding);
        const auto rowBytes = static_cast<size_t>(padded.width()) * 4;
        for (int y = 0; y < padded.height(); ++y)
            std::memcpy(&out.pixels()[(static_cast<size_t>(c.y - padding + y) * width +
                                       static_cast<size_t>(c.x - padding)) *
                                      4],
                        &padded.pixels()[static_cast<size_t>(y) * rowBytes], rowBytes);
    }
    return out;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string key, int width, int height,
                                         PixelSource pixels) {
    // A key already present returns its existing cell; the new size and pixel source are ignored.
    if (cells_.count(key)) return Find(key);
    if (!Fits(width, height)) return nullptr;
    const int pad = options_.padding, w = width + 2 * pad, h = height + 2 * pad;
    int x = 0, y = 0;
    // Only the newest page is tried, so room left on earlier pages stays unused.
    std::shared_ptr<Page> page = pages_.empty() ? nullptr : pages_.back();
    if (!page || !Reserve(*page, w, h, x, y)) {
        page = NewPage();
        Reserve(*page, w, h, x, y);
    }
    // The cell starts inside its padding: with padding 2, a 20x10 picture reserves 24x14 at (x, y)
    // and its own pixels begin at (x + 2, y + 2).
    page->cells.push_back({x + pad, y + pad, width, height, std::move(pixels)});
    const Cell& cell = page->cells.back();
    // A page not yet uploaded reads the cell with the rest; an uploaded one takes it now.
    if (page->composed) {
        const Image picture = cell.pixels ? cell.pixels() : Image();
        if (picture.width() == width && picture.height() == height) {
            const Image padded = PadWithEdges(picture, pad);
            // The upload covers the whole padded block, so it starts at the reserved corner and
            // not at the cell's.
            page->texture->UpdateRegion(x, y, w, h, padded.pixels().data());
        }
    }
    const Rect rect{static_cast<float>(cell.x), static_cast<float>(cell.y),
                    static_cast<float>(width), static_cast<float>(height)};
    cells_.emplace(key, Placed{page, rect});
    return Find(key);
}

}  // namespace eng
