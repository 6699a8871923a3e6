// The run's rules in the game scene: holds the run values (`GameValues`), draws the enemy
// kinds of each wave, advances the turn, ends a wave when its boss dies, deals damage to the
// Grusk through its armour, computes the thresholds of experience, gold and loot, the score
// and the enemy difficulty factor, and keeps the two lasting currencies a run touches, Fez
// and tentacles. What the player should see and hear of it goes out as events (`events`);
// the HUD numbers are `GameHud`'s, the scene changes `GameScreen`'s. One per game scene;
// `ShapesManager::gameManager` reaches it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DamageType.h"
#include "core/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "player/StatusEffect.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/QuestGoals.h"
#include "turn/TurnContext.h"

namespace eng {
class FileSystem;
class Prefs;
class Random;
}  // namespace eng

namespace grusk {

class Enemy;
class EventSink;
class Item;
class Monster;
class ShapesManager;

class GameManager final : public eng::Component, public StatusEffectHost {
  public:
    static constexpr float HighRiskExtraDifficulty = 0.75f;
    static constexpr float HighRiskAccumulatedDifficulty = 0.5f;
    static constexpr float HighRiskExtraReward = GruskRules::kHighRiskExtraReward;
    static constexpr const char* TENTACLES = kTentaclesPref;
    static constexpr const char* FEZ = "FEZ";

    // Set by the scene; they live exactly as long as this component.
    Monster* myself = nullptr;
    ShapesManager* shapes = nullptr;
    /// Where the quest counters file lies, and where Fez and tentacles are kept (either may
    /// be null in a test, which then keeps them in memory only).
    const eng::FileSystem* files = nullptr;
    eng::Prefs* prefs = nullptr;
    /// Where the rules report sounds, log lines, hits, achievements and turn and wave
    /// changes (the scene's `ShapesManager::events`); null reports nothing.
    EventSink* events = nullptr;
    /// Shown for the first seconds of a wave break.
    eng::ObjectRef WaveCompletedPanel;
    /// Writes the run save (the scene's SaveGameManager); called at each wave end.
    std::function<void()> saveRun;
    /// The wave-break dialog (the difficulty choice).
    eng::ObjectRef difficultySelectionDialog;

    GameValues values;

    // --- turn, wave and run -----------------------------------------------------------------
    /// Ends a turn: regeneration, decay of supercharged values, turn counter
    /// (`grusk::AdvanceTurn`), then `TurnAdvanced`.
    void AdvanceTurn();
    /// The run's side of a turn that advanced to `turn`: the score, and after the first turn
    /// the buff machine's bonuses go.
    void TurnAdvanced(int turn);
    /// The wave-end routine, started when the wave's boss dies: the wave's end
    /// (`turn::EndWave`), then the wave break.
    eng::Routine MarkBossAsDefeated();
    /// The wave break after a wave's end: its panel for two seconds (and while a menu is
    /// open), the wave's modifiers cleared, the difficulty choice, the run saved.
    eng::Routine WaveBreak();
    /// Claims a boss's death for its wave: true the first time, false for a boss already
    /// counted (hit again while dead, met in two cells of one blast) or no boss. A rule that
    /// runs the wave-end routine to its end itself claims first.
    bool ClaimBossDefeat(Enemy& boss);
    /// The boss died, in a chain or a board effect: when the claim holds, the wave-end
    /// routine starts beside whatever killed it; true then.
    bool BossKilled(Enemy& boss);
    /// Draws the enemy kinds of a new wave into `values.currentWave`.
    void GetNewWave();
    int GetWaveLength() const;
    /// The wave's kinds, or only Peasant while the wave holds none.
    std::vector<EnemyType> GetCurrentWaveEnemies() const;
    /// A random kind of the wave; Peasant when the wave is empty.
    EnemyType GetSpecialEnemyFromWave();
    void RemoveFromWave(EnemyType enemy);
    /// The factor by which new enemies are scaled.
    float GetEnemyDifficultyFactor(bool fStrong) const;
    bool IsNextAttackDeadly() const;
    bool IsGameOver() const;
    bool IsRetired() const override;
    std::string ToSaveString() const { return values.ToSaveString(); }
    bool FromSaveString(const std::string& str) { return values.FromSaveString(str); }

    /// The run as the Grusk's gains and hits see it (turn/GruskRules.h).
    RunContext run();

    // --- gains and thresholds ---------------------------------------------------------------
    int AddGold(int amount);
    int AddLoot(int lootGain);
    int AddXP(int amount);
    void AddHealth(int amount);
    /// Adds the armour of `amount` shield tiles; returns the shields used.
    int AddArmor(int amount, bool ignoremaximum);
    void AddBonusDamageForNextAttack(int d) { values.BonusDamageForNextAttack += d; }
    void ResetBonusDamageForNextAttack() { values.BonusDamageForNextAttack = 0; }
    int GetBonusDamageForNextAttack() const { return values.BonusDamageForNextAttack; }
    bool HasGoldCollectionQuest() const;
    bool HasLootCollectionQuest() const;
    float XPRequiredForLevel(int level) const;
    float XPRequiredForLevelUp() const;
    float XPRequiredForPreviousLevel() const;
    bool HasLevelUp() const;
    int GoldRequiredForUpdate() const;
    bool HasEnoughToShop() const;
    int LootRequiredForUpdate() const;
    bool HasEnoughToLoot() const;
    bool CanMatchAfterEnemiesWithGold(int num) const;
    /// Takes the item off the Grusk (an event card) and recomputes its maxima.
    Item* RemoveItemWithIdentifier(const std::string& identifier);

    // --- shares shown by the HUD -------------------------------------------------------------
    /// How far the wave has run, 0 to 1.
    float GetCurrentAnimatedWaveFraction() const;
    float GetCurrentHealthFraction() const;

    // --- damage -----------------------------------------------------------------------------
    /// Damage to the Grusk through its armour; true when the Grusk is dead afterwards. Each
    /// absorbed point of armour wears away unless a draw of the gameplay stream saves it.
    bool DealDamage(int amount, bool ignoreArmor, DamageType damageType,
                    int amountOfDamageIgnoringDurability, bool printCombatLog) override;
    void SetCauseOfDeath(std::string cause) override { values.causeOfDeath = std::move(cause); }
    int GetCurrentWave() const override { return values.CurrentWave; }
    float RandomValue() override;
    /// The death-walker rule: keeps the Grusk at 1 health for the rest of the turn in which
    /// the skill saved it.
    void UpdateDeathWalker();

    // --- score, currencies, counters --------------------------------------------------------
    void CalculateScore();
    int GetScore() const { return score_; }
    void ReadFez();
    int GetFez() const { return FezCount; }
    void AddFez(int amount);
    void StoreAndSaveTentacles();
    void AddKillCount(EnemyType et) { values.questValues.AddKillCount(et); }

    void Start() override;
    /// Draws a wave when the current one holds no kind.
    void Update() override;

    int FezCount = 0;

  private:
    eng::Random& Rng() const;
    int score_ = 0;
};

}  // namespace grusk
