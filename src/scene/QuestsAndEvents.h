// The game's quest and event definitions, read once per program from the shipped resources
// and kept as services of the world (so the quest offer's cache outlives scenes), and what an
// event card's effects ask of the game scene (`SceneEventHost`: the thresholds, the tentacles,
// the board's spawns and removals, the unlock pop-up).
#pragma once

#include "turn/events/RandomEvents.h"

namespace eng {
class World;
}

namespace grusk {

namespace Quests {
class QuestManager;
}
class GameManager;
class ShapesManager;

/// The quests of "Quests/quests" (none when the file is missing or damaged, with a log line).
Quests::QuestManager& QuestsOf(eng::World& world);
/// The events of "Events/events", likewise.
Events::EventManager& EventsOf(eng::World& world);

class SceneEventHost final : public Events::EventHost {
  public:
    SceneEventHost(ShapesManager& board, GameManager& run) : board_(board), run_(run) {}
    int GoldRequiredForUpdate() const override;
    int LootRequiredForUpdate() const override;
    float XPRequiredForLevelUp() const override;
    float XPRequiredForPreviousLevel() const override;
    void StoreAndSaveTentacles() override;
    void SpawnMagicSwords(int n) override;
    void SpawnEnemies(int n, std::optional<EnemyType> kind, bool strong) override;
    void SpawnBigEnemy() override;
    void RemoveEnemies(EnemyType kind) override;
    void ShowUnlock(const std::string& featureId) override;

    /// What the event rules read and change in this scene, with this host.
    Events::EventContext Context();

  private:
    ShapesManager& board_;
    GameManager& run_;
};

}  // namespace grusk
