// What the interface asks to be drawn in one frame: textured, tinted quads and text runs,
// each with an optional clip rectangle, grouped per canvas in drawing order. The list is
// plain data, so layout and looks can be checked without a window; the draw pass turns it
// into the render layer's batched quads and text.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextStyle.h"

namespace eng {

class Canvas;

struct UiQuad {
    std::array<Vec2, 4> corners;  // world: lower-left, upper-left, upper-right, lower-right
    /// Texture coordinates per corner (v from the texture's top row).
    std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};
    Color color;
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::optional<Rect> clip;
};

struct UiTextRun {
    std::string text;
    std::array<Vec2, 4> corners;  // the text's rectangle, as for quads
    TextStyle style;
    float scale = 1;  // world units per layout unit (the canvas scale)
    Color color;
    std::optional<Rect> clip;
};

struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    UiQuad quad;
    UiTextRun text;
};

/// The items of one sorting canvas, in back-to-front order.
struct UiCanvasBatch {
    Canvas* canvas = nullptr;
    std::vector<UiDrawItem> items;
};

struct UiDrawList {
    static constexpr size_t kLast = static_cast<size_t>(-1);
    std::vector<UiCanvasBatch> canvases;  // back to front
    /// The batch that items go to: the last one, unless a builder that reuses the batches
    /// of an earlier frame names another.
    size_t open = kLast;

    UiCanvasBatch& OpenBatch() { return open < canvases.size() ? canvases[open] : canvases.back(); }
    void AddQuad(UiQuad q) {
        UiDrawItem& item = OpenBatch().items.emplace_back();
        item.quad = std::move(q);
    }
    void AddText(UiTextRun t) {
        UiDrawItem& item = OpenBatch().items.emplace_back();
        item.kind = UiDrawItem::Kind::Text;
        item.text = std::move(t);
    }
};

}  // namespace eng
