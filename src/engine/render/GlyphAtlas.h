// Pages of glyph pictures (signed distances in the alpha channel) packed on shelves. Pages
// are only ever added, so a laid-out text stays valid while glyphs are added for others.
// The first page is a quarter as tall as the rest: the texts of a screen in one script fill
// a fraction of a full page, which would cost its whole size twice (here and in the driver).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct AtlasSlot {
    int page = -1;
    Rect uv;  // u, v (top), width, height in 0..1
};

class GlyphAtlas final {
  public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    /// Copies a w x h single-channel picture in; returns its slot (page -1 if too large).
    AtlasSlot Add(int w, int h, const uint8_t* alpha, int pitch);
    const std::shared_ptr<Texture>& page(int index) const {
        return pages_[static_cast<size_t>(index)].texture;
    }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

  private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int height = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    Page& NewPage();

    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace eng
