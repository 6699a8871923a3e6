/*
 * Makes the default widget look: state colours and a white rounded sprite computed pixel by pixel.
 */
#include "engine/ui/UiStyle.h"

#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

// A white rounded rectangle with a soft edge, 32 x 32 pixels, radius 10.
std::shared_ptr<Sprite> RoundedSprite() {
    const int size = 32;
    const float radius = 10;
    Image img(size, size, Color::Clear());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The nearest point of the inner 10..22 square gives edges and corners one distance
            // rule, with alpha falling from 1 at d = 9.5 to 0 at 10.5. Pixel (0, 16) has d = 9.5
            // and is solid; pixel (0, 0) has d = 13.4 and is clear.
            float cx = std::clamp(px, radius, size - radius);
            float cy = std::clamp(py, radius, size - radius);
            float d = std::hypot(px - cx, py - cy);
            float a = Clamp01(radius - d + 0.5f);
            img.SetPixel(x, y, Color(1, 1, 1, a));
        }
    auto tex = std::make_shared<Texture>(std::move(img), "ui/rounded");
    auto sprite = Sprite::FromTexture(tex);
    // One pixel beyond the radius keeps the whole curve inside the corner pieces.
    sprite->border = {radius + 1, radius + 1, radius + 1, radius + 1};
    sprite->name = "ui/rounded";
    return sprite;
}

}  // namespace

UiStyle UiStyle::Default() {
    UiStyle s;
    s.panelSprite = RoundedSprite();
    s.colors.normal = {1, 1, 1, 1};
    s.colors.highlighted = {1.4f, 1.4f, 1.4f, 1};
    s.colors.pressed = {0.75f, 0.75f, 0.75f, 1};
    s.colors.selected = {2.4f, 2.0f, 1.0f, 1};
    s.colors.disabled = {0.6f, 0.6f, 0.6f, 0.5f};
    return s;
}

}  // namespace eng
