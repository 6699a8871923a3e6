// The menu's decorative fairy, drawn in the game's outline style: she hovers beside the
// buttons, beats her wings and sheds sparkles, and is blown apart when the menu hands over
// to another scene: her pieces fly out from her middle and fall, the sparkles stop and
// drop, and ten seconds later she is gone.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
struct Sprite;
}  // namespace eng

namespace grusk {

class MenuFairy final : public eng::Component {
  public:
    /// Seconds the pieces fall before the fairy is removed.
    float lifeAfterExplosion = 10;
    /// Seconds between two sparkles.
    float sparkleEvery = 0.18f;
    /// Layout units a second a piece flies off at, and the pull down on it.
    float burstSpeed = 700, gravity = 1600;
    bool exploded = false;
    /// The parts that fly apart (wings, body, head) and the wings that beat.
    std::vector<eng::ObjectRef> pieces, wings;
    /// Drawn once, shared by every sparkle.
    std::shared_ptr<eng::Sprite> sparkle;

    void Update() override;
    /// Blows her apart (once).
    void Explode();

  private:
    struct Falling {
        eng::ObjectRef object;
        eng::Vec2 velocity;
        float spin = 0, age = 0, life = 0;
    };
    void Sparkle();
    void Fall(Falling& f, float dt, float pull) const;

    std::vector<Falling> flying_, sparkles_;
    float age_ = 0, sinceSparkle_ = 0, sinceExplosion_ = 0;
};

/// A fairy under `container` (a rect of a canvas), at its centre.
MenuFairy& MakeMenuFairy(eng::GameObject& container);

}  // namespace grusk
