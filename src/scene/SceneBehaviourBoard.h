// The game scene's side of the enemies' behaviours: what a behaviour asks of the board, done
// on the scene's board with its views, sounds, texts and log lines. One family's operations
// are in the file of that family under behaviours/; the pass that runs them is the turn's
// (turn/enemyphase/BehaviourPass.h).
#pragma once

#include <string>

#include "core/EffectPrefab.h"
#include "enemies/EnemyBehaviour.h"
#include "player/CombatLog.h"
#include "scene/ShapesManager.h"

namespace grusk {

class SceneBehaviourBoard final : public BehaviourBoard {
  public:
    explicit SceneBehaviourBoard(ShapesManager& sm) : sm_(sm) {}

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
    ShapesManager& sm_;
};

namespace behaviourlook {

/// The translation field of the enemy's name ("enemy_<key>_name").
std::string NameField(const Enemy& enemy);
/// An effect template at a world position (a child of `parent` when given), gone after
/// `seconds`; nothing without the template.
eng::GameObject* ShowEffect(ShapesManager& sm, EffectPrefab effect, eng::Vec3 at,
                            eng::GameObject* parent, float seconds);
/// Where the tile is drawn; the cell's centre without a view.
eng::Vec3 PositionOf(ShapesManager& sm, const Shape& tile);
/// A line naming two enemies: %1 and %2 in bold blue.
void TwoNameLine(ShapesManager& sm, CombatLog::TextType type, const std::string& field,
                 const std::string& first, const std::string& second);
/// Swaps two one-cell tiles' cells; both move there in 0.5 s with a bounce and a chain
/// through either is dropped.
void SwapTiles(ShapesManager& sm, Shape& a, Shape& b);
/// A one-cell tile that may be moved now.
bool Movable(const Shape* s);

}  // namespace behaviourlook

}  // namespace grusk
