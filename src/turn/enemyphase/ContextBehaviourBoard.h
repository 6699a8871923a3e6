// The board side of the enemies' behaviours over the turn context: every operation changes
// the model through the turn's own rules (the population, the tile changes, the spells, the
// kills, the Grusk's rules) and reports what it shows or plays as events. The scene and a
// plain run use the same one, so a Vigrun plays alike with or without a scene.
#pragma once

#include <functional>
#include <utility>

#include "enemies/EnemyBehaviour.h"
#include "turn/TurnContext.h"

namespace grusk {

class ContextBehaviourBoard final : public BehaviourBoard {
  public:
    /// `context` gives the turn context of the moment (the scene's collaborators may change
    /// between calls).
    explicit ContextBehaviourBoard(std::function<TurnContext()> context)
        : context_(std::move(context)) {}

    eng::Random& random() override;
    bool SummonNextTo(Enemy& summoner, EnemyType kind, SoundEffects sound, bool logAlways) override;
    bool SummonReplacingNextTo(Enemy& summoner, EnemyType kind, TileType replacing,
                               SoundEffects sound) override;
    bool SummonElementalNextTo(Enemy& summoner) override;
    void Flee(Enemy& enemy) override;
    void Transform(Enemy& enemy, EnemyType into) override;
    void WentBerserk(Enemy& enemy) override;
    void DamageIncreased(Enemy& enemy) override;
    float CastRandomSpell(Enemy& caster) override;
    bool SwapAtDistance(Enemy& enemy, int distance, bool vertical) override;
    void SwapRandomTiles(Enemy& enemy, int amount, SoundEffects sound, bool laughs) override;
    float SpitAcid(Enemy& enemy, int damage) override;
    void FuseBurns(Enemy& enemy, int countdown) override;
    void BlowUp(Enemy& enemy, int damage, int width, int height) override;
    bool StillOnBoard(const Enemy& enemy) const override;

  private:
    std::function<TurnContext()> context_;
};

}  // namespace grusk
