// The shell's share of the shared utilities: a sprite made of a whole picture, as avatars
// and other downloaded pictures are shown.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace grusk::Utilities {

/// A sprite over the whole texture, its pivot in the centre, 100 pixels per unit.
std::shared_ptr<eng::Sprite> ToSprite(std::shared_ptr<eng::Texture> tex);

}  // namespace grusk::Utilities
