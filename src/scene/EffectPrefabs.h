// Two effect templates that enemy kinds use (the shaman's transformation and the bats),
// reached through a static instance that is set when the object starts.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "scene/Prefab.h"

namespace grusk {

class EffectPrefabs final : public eng::Component {
  public:
    static inline EffectPrefabs* instance = nullptr;

    std::shared_ptr<Prefab> ShamanTransformEffect;
    std::shared_ptr<Prefab> BatEffect;

    void Start() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace grusk
