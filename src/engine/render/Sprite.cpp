/*
 * Builds sprites over whole textures, turns their pixel rectangle into texture coordinates, and
 * tests whether a nine-slice centre is one flat colour.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <cstring>

namespace eng {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                            Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->rect = {0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height())};
        s->name = texture->name();
    }
    s->texture = std::move(texture);
    // worldSize divides by this value, so zero or a negative number becomes 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->pivot = pivot;
    return s;
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // The result holds an origin and a size, not two corners: a 32x32 rectangle at (32, 0) in a
    // 128x64 texture gives 0.25, 0, 0.25, 0.5.
    return {rect.x / tw, rect.y / th, rect.w / tw, rect.h / th};
}

std::optional<Color> Sprite::CentreColour() const {
    CentreCache& c = centreCache;
    const uint64_t revision = texture ? texture->revision() : 0;
    if (c.known && c.texture == texture.get() && c.revision == revision && c.rect == rect &&
        c.border == border)
        return c.colour;
    // Stored as known with no colour before any test, so each early return below is remembered as
    // "none" and the pixels are not scanned again until the texture, its revision, the rectangle
    // or the border changes.
    c = {texture.get(), revision, rect, border, std::nullopt, true};
    const Image* image = texture ? &texture->image() : nullptr;
    if (!image || image->empty() || border.empty()) return std::nullopt;
    // The centre in texels, one more each way; rows from the top, the bottom border last.
    const int x0 = static_cast<int>(std::floor(rect.x + border.left)) - 1;
    // The end is exclusive: with rect.x 0, width 64 and side borders of 16, x0 is 15 and x1 is 49,
    // so columns 15 to 48 are compared.
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.w - border.right)) + 1;
    const int y0 = static_cast<int>(std::floor(rect.y + border.top)) - 1;
    const int y1 = static_cast<int>(std::ceil(rect.y + rect.h - border.bottom)) + 1;
    // A centre that touches the image's edge has no texel beyond it to compare, and one less than
    // a texel wide or high may span under 3; both give none.
    if (x0 < 0 || y0 < 0 || x1 > image->width() || y1 > image->height() || x1 - x0 < 3 ||
        y1 - y0 < 3)
        return std::nullopt;
    const std::vector<uint8_t>& px = image->pixels();
    const auto at = [&](int x, int y) {
        return &px[(static_cast<size_t>(y) * static_cast<size_t>(image->width()) +
                    static_cast<size_t>(x)) *
                   4];
    };
    const uint8_t* first = at(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (std::memcmp(at(x, y), first, 4) != 0) return std::nullopt;
    c.colour = Color::FromBytes(first[0], first[1], first[2], first[3]);
    return c.colour;
}

}  // namespace eng
