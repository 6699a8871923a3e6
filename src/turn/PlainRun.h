// The parts a turn reads and changes, owned together, for what plays turns without a scene
// (tests, benchmarks): the board model, the Grusk, the run values, a director, the unlock
// state, both random streams, a sink that keeps every event, the settings and the turn
// state. `Context()` hands out the turn context over them, with a filler that makes tiles
// as model operations; the Grusk's status effects reach the run through `RunHost`.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "enemies/DifficultyAI.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "progression/Unlockables.h"
#include "tile/board/BoardModel.h"
#include "turn/ContextEnemyBoard.h"
#include "turn/GameValues.h"
#include "turn/Population.h"
#include "turn/TurnContext.h"
#include "turn/enemyphase/ContextBehaviourBoard.h"

namespace grusk {

/// The run as the Grusk's status effects see it, over a run context and the turn state.
class RunHost final : public StatusEffectHost {
  public:
    RunHost(RunContext run, const TurnState& state) : run_(run), state_(state) {}
    bool DealDamage(int amount, bool ignoreArmor, DamageType damageType,
                    int amountOfDamageIgnoringDurability, bool printCombatLog) override;
    void SetCauseOfDeath(std::string cause) override;
    bool IsRetired() const override { return state_.state == GameState::Retired; }
    int GetCurrentWave() const override { return run_.values ? run_.values->CurrentWave : 1; }
    float RandomValue() override { return run_.random->Value(); }

  private:
    RunContext run_;
    const TurnState& state_;
};

struct PlainRun {
    PlainRun();
    PlainRun(const PlainRun&) = delete;
    PlainRun& operator=(const PlainRun&) = delete;

    BoardModel board;
    Monster grusk;
    GameValues values;
    /// The director the rules use; null uses a fresh default for every question (as a
    /// scene without one does).
    DifficultyAI* director = nullptr;
    DifficultyAI ownDirector;
    Unlockables unlockables;
    eng::Random random, cosmetic{7};
    CollectingSink events;
    TurnSettings settings;
    TurnState state;

    TurnContext Context();
    /// Every enemy on the board tells this run (after the board was copied from another).
    void AdoptEnemies();

  private:
    ModelFiller filler_;
    ContextBehaviourBoard behaviours_;
    std::shared_ptr<EnemyBoard> enemyBoard_;
    RunHost host_;
};

}  // namespace grusk
