// Spitting acid. A lizard guard counts nothing: in every enemy phase in which it is awake it
// spits with its chance, for its own damage as it was set up. The acid eats through the
// Grusk's armour first; a Grusk without armour also loses loot.
#pragma once

#include "enemies/EnemyBehaviour.h"

namespace grusk {

class SpitAcid final : public BehaviourRecord<SpitAcid, EnemyBehaviour> {
  public:
    SpitAcid(float chance, int damage) : Chance(chance), Damage(damage) {}
    float Chance = 0;
    int Damage = 0;
    float Update(BehaviourBoard& board) override;
    float Fire(BehaviourBoard& board) override;
    std::string GetDescription() const override;

    template <class S, class F>
    static void Fields(S& s, F&& field) {
        field("abortUpdates", s.abortUpdates);
        field("Chance", s.Chance);
        field("Damage", s.Damage);
    }
};

}  // namespace grusk
