/*
 * Passes shared ownership of the texture on to the sprite factory by move.
 */
#include "shell/visual/Sprites.h"

#include <utility>

namespace grusk {

std::shared_ptr<eng::Sprite> Utilities::ToSprite(std::shared_ptr<eng::Texture> tex) {
    return eng::Sprite::FromTexture(std::move(tex), 100.0f, {0.5f, 0.5f});
}

}  // namespace grusk
