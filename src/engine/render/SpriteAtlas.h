// Small pictures packed into shared pages, so sprites drawn side by side (a board's tiles, the
// icons beside it) draw from one texture and join one batch: on the software rasteriser a
// change of texture between two draws costs more than the pixels of a small sprite.
//
// Each picture sits in its cell with a border of its own edge pixels copied outwards, so
// filtering at the sprite's edge reads what clamping to the edge of a picture of its own read.
// A page asks its cells for their pixels only when it is first uploaded (and again on a new
// GL context); a cell added after that is written into the uploaded page. Cells are never
// freed: the pages hold the few small pictures a scene keeps drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteAtlas final {
  public:
    struct Options {
        int pageWidth = 528;   // four 128-pixel pictures with their borders
        int pageHeight = 528;  // and four rows of them
        int padding = 2;       // the copied edge round each picture
    };
    SpriteAtlas() : SpriteAtlas(Options{}) {}
    explicit SpriteAtlas(Options options);

    /// The sprite packed under `key`, or null. Each call gives a sprite of its own (callers
    /// may set its pivot or name) over the same cell.
    std::shared_ptr<Sprite> Find(std::string_view key) const;
    /// Packs a `width` x `height` picture under `key` (a key packed already gives its sprite)
    /// and returns a sprite over it, or null when it cannot fit a page. `pixels` gives the
    /// picture whenever its page needs it.
    std::shared_ptr<Sprite> Add(std::string key, int width, int height, PixelSource pixels);

    /// True when a `width` x `height` picture (its border added) fits a page.
    bool Fits(int width, int height) const {
        return width > 0 && height > 0 && width + 2 * options_.padding <= options_.pageWidth &&
               height + 2 * options_.padding <= options_.pageHeight;
    }
    size_t pageCount() const { return pages_.size(); }
    size_t size() const { return cells_.size(); }

  private:
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;  // the picture's own pixels, no border
        PixelSource pixels;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Cell> cells;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the row being filled
        bool composed = false;                        // the texture has asked for its pixels
    };
    struct Placed {
        std::shared_ptr<Page> page;
        Rect rect;
    };

    /// Where a `w` x `h` block (border included) goes on `page`, moving to a new row when
    /// the current one is full; false when the page has no room.
    bool Reserve(Page& page, int w, int h, int& x, int& y) const;
    std::shared_ptr<Page> NewPage();
    static Image Compose(const Page& page, int width, int height, int padding);

    Options options_;
    std::vector<std::shared_ptr<Page>> pages_;
    std::unordered_map<std::string, Placed> cells_;
};

/// `picture` with `padding` pixels of its own edge copied outwards on every side.
Image PadWithEdges(const Image& picture, int padding);

}  // namespace eng
