// The look of one tile: its picture by type (an enemy by its kind), greyed while it cannot
// join the chain, lifted while it is part of it. Rebuilt from the tile's state each frame,
// so the rules never touch what is drawn.
#pragma once

#include <string>

#include "core/TileType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class SpriteRenderer;
}

namespace grusk {

class Shape;

class TileView final : public eng::Component {
  public:
    /// The picture of a tile type (enemies: the kind's own picture when given).
    static std::string SpritePath(TileType type, const std::string& enemyKey = {});

    void Start() override;
    void LateUpdate() override;

  private:
    eng::Ref<eng::SpriteRenderer> renderer_;
    std::string shown_;
};

}  // namespace grusk
