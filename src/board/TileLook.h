// The look of one tile. The tile's own sprite renderer holds what its template, the tileset
// or the enemy's kind gave it (the rules and the pool set it); this view draws that picture
// on a child, greyed while the tile cannot join the chain and lifted while it is part of it,
// so the lift never fights the tile's own grow, fall and shrink animations.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class SpriteRenderer;
}

namespace grusk {

class TileLook final : public eng::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    eng::Ref<eng::SpriteRenderer> look_;
};

}  // namespace grusk
