// Two effect templates that enemy kinds use (the shaman's transformation and the bats), on
// the game scene's pools object beside the other templates.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "scene/Prefab.h"

namespace grusk {

class EffectPrefabs final : public eng::Component {
  public:
    std::shared_ptr<Prefab> ShamanTransformEffect;
    std::shared_ptr<Prefab> BatEffect;
};

}  // namespace grusk
