// The look of one tile. The tile's own sprite renderer holds what its template, the tileset
// or the enemy's kind gave it (the rules and the pool set it); this view draws that picture
// on a child, greyed while the tile cannot join the chain and lifted while it is part of it,
// so the lift never fights the tile's own grow, fall and shrink animations.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace grusk {

class Blinking;
class Shape;
class SpriteOutline;

/// Also draws the tile's outline (tinted by its family) while the tile is highlighted, and an
/// enemy's closed eyes (`Blinking`), shut for good while the enemy will not attack.
class TileLook final : public eng::Component {
  public:
    /// The outline picture and the closed-eyes picture of a tile (set by the scene).
    std::function<std::shared_ptr<eng::Sprite>(const Shape&)> outlineFor, blinkFor;

    void Awake() override;
    void LateUpdate() override;

  private:
    eng::Ref<eng::SpriteRenderer> look_, outline_, eyes_;
    eng::Ref<SpriteOutline> outlineBehaviour_;
    eng::Ref<Blinking> blinking_;
    const Shape* pictured_ = nullptr;
    int picturedKind_ = -1;
};

}  // namespace grusk
