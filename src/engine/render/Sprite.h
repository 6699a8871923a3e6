// A picture cut from a texture: the sub-rectangle in pixels (from the texture's top-left),
// the pivot (0..1 from the rectangle's bottom-left), pixels per world unit and the borders
// that nine-slice drawing keeps unscaled.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite final {
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels; y from the texture's top
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f,
                                               Vec2 pivot = {0.5f, 0.5f});
    /// Size in world units.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// Texture coordinates (u0, v0) top-left and (u1, v1) bottom-right of the rectangle.
    Rect uv() const;
    /// The one colour of the nine-slice centre, with the texels round it that filtering
    /// reaches, when all of them have it: the centre then draws as that flat colour, which a
    /// software rasteriser fills for far less than a filtered picture. None otherwise.
    std::optional<Color> CentreColour() const;

    /// What CentreColour last found, and for which picture, rectangle and borders.
    struct CentreCache {
        const Texture* texture = nullptr;
        uint64_t revision = 0;
        Rect rect;
        SpriteBorder border;
        std::optional<Color> colour;
        bool known = false;
    };
    mutable CentreCache centreCache;
};

}  // namespace eng
