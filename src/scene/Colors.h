// The colour table of the game scene's floating texts and highlights: one object in the
// scene, reached as `ShapesManager::colors`. The values here are the starting ones; a scene
// may set others.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grusk {

namespace ev {
enum class PaletteColor;
}

class Colors final : public eng::Component {
  public:
    /// The colour of a floating text by its name in the table.
    eng::Color Of(ev::PaletteColor color) const;

    eng::Color HealthColor{1, 0, 0, 1};
    eng::Color GoldBonusColor{1, 0.92156863f, 0.015686275f, 1};
    eng::Color PotionBonusColor{1, 0, 0, 1};
    eng::Color ArmorBonusColor{0.5f, 0.5f, 0.5f, 1};
    eng::Color SneakAttackColor{0, 0, 0, 1};
    eng::Color PoisonColor{0, 1, 0, 1};
    eng::Color SplashDamageColor{1, 0, 0, 1};
    eng::Color CriticalHitColor{1, 0, 0, 1};
    eng::Color StunnedColor{1, 0, 0, 1};
    eng::Color CrippleColor{1, 0, 0, 1};
    eng::Color BuffColor{1, 0, 0, 1};
    eng::Color SpikesColor{1, 1, 1, 1};
    eng::Color LootBonusColor{0.5f, 0.5f, 0.5f, 1};
    eng::Color FrozenColor{0, 1, 1, 1};
    eng::Color LeaderColor{1, 0.92156863f, 0.015686275f, 1};
    eng::Color FearColor{1, 1, 1, 1};
    eng::Color EatenColor{0, 0, 1, 1};
    eng::Color BleedingColor{0, 0, 1, 1};
    eng::Color WebColor{0, 0, 1, 1};
    eng::Color BanishUndeadColor{1, 1, 1, 1};
    eng::Color DisarmColor{0.5f, 0.5f, 0.5f, 1};
    eng::Color XPColor{0, 0, 1, 1};
    eng::Color TentacleColor{0, 0, 1, 1};
};

}  // namespace grusk
