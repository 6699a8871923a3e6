// What an enemy tells the board, over the turn context: its neighbours for its skills, its
// hurt and death cries as sound events (the presenter plays them while the player's
// death-and-damage sounds are on), the quest's one-hit boss kills and its achievements. A
// plain run's enemies hold one; the scene's extends it with the floating texts it draws.
#pragma once

#include <functional>
#include <utility>

#include "enemies/Enemy.h"
#include "turn/TurnContext.h"

namespace grusk {

class ContextEnemyBoard : public EnemyBoard {
  public:
    /// `context` gives the turn context of the moment.
    explicit ContextEnemyBoard(std::function<TurnContext()> context)
        : context_(std::move(context)) {}

    bool HasOrthogonalNeighbourOfKind(const Enemy& enemy, EnemyType kind) const override;
    void Hurt(const Enemy& enemy, int lost, bool killed) override;
    void BossKilledWithOneHit() override;
    void AchievementEarned(std::string_view code) override;

  private:
    std::function<TurnContext()> context_;
};

}  // namespace grusk
