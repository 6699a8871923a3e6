#include "engine/render/Sprite.h"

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
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->pivot = pivot;
    return s;
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    return {rect.x / tw, rect.y / th, rect.w / tw, rect.h / th};
}

}  // namespace eng
