// The turn of a released chain as a flow of rule steps: each step changes the board and the
// run and reports what happened as events; the flow then waits for a presenter to show
// those events (`co_await presenter.Play(events)`) or for a pause (`presenter.Wait(s)`), and
// goes on. The order of the steps, of their random draws and of the waits belongs to the
// flow; how long a presentation takes, and what it looks like, belongs to the presenter.
// The scene plays the flow with `SceneTurnPresenter`; headless runs and tests play it with
// `InstantPresenter`, whose waits are all zero, through `eng::RunInline`.
//
// The resolution of a chain: its first step (gains, the attack, the refill) runs inside the
// call that starts the flow, in the frame of the release; the rest follows the fall and,
// when the chain gained anything, the collect pause. Then the unlock pop-ups and the gate of
// dialogs, the enemy phase, the Grusk's status effects, the ageing of the tiles, the quest,
// and either the end of the Vigrun or the next turn. A hit that kills the Grusk during the
// turn only records the cause of death; the game over is taken at the end of the turn.
//
// Every step runs over the turn context alone. What belongs to the scene the turn is played
// in (its dialogs and pop-ups, the gamepad focus, the quest dialogs, the end screens) the
// flow asks of a `TurnScene`; the base class opens nothing, so a turn plays headless on the
// context with `InstantPresenter` and a plain `TurnScene`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "player/GameEvents.h"
#include "turn/ChainAttack.h"

namespace grusk {

class Enemy;
class Shape;
struct RunContext;
struct StoredRunScore;
struct TurnContext;

class TurnPresenter {
  public:
    virtual ~TurnPresenter() = default;
    /// Shows the events of one rule step; the flow goes on when the routine ends (at once
    /// for an empty routine).
    virtual eng::Routine Play(std::vector<GameEvent> events) = 0;
    /// A pause of the flow of that many seconds of game time.
    virtual eng::Routine Wait(float seconds) = 0;
    /// Waits frame by frame while `open` holds (a dialog or menu is open).
    virtual eng::Routine WaitWhile(std::function<bool()> open) = 0;
};

/// Shows nothing and waits for nothing.
class InstantPresenter final : public TurnPresenter {
  public:
    eng::Routine Play(std::vector<GameEvent>) override { return {}; }
    eng::Routine Wait(float) override { return {}; }
    eng::Routine WaitWhile(std::function<bool()>) override { return {}; }
};

/// What the turn asks of the scene it is played in. The base class is the turn without a
/// scene: no menu is ever open, no dialog is due, no pop-up shows and nothing holds a focus.
class TurnScene {
  public:
    virtual ~TurnScene() = default;
    /// A dialog or menu is open (the flow waits while one is).
    virtual bool AnyMenuOpen() const { return false; }
    /// The loot, shop or level-up dialog is open (it spends Fez: the gate stops there).
    virtual bool AnyFezUsingMenuOpen() const { return false; }
    /// Opens the next dialog due (level-up, shop, loot bag); true when one is open now.
    virtual bool OpenDueDialog() { return false; }
    /// The pop-ups of what a chest unlocked (a feature by id, a blueprint by key) and of the
    /// kinds and classes unlocked meanwhile.
    virtual eng::Routine ShowUnlockFeature(std::string) { return {}; }
    virtual eng::Routine ShowUnlockBlueprint(std::string) { return {}; }
    virtual eng::Routine ShowUnlockedEnemies() { return {}; }
    /// Finishes the quest when its goal is reached, with its dialogs; `StartQuestCheck` runs
    /// it beside the turn.
    virtual eng::Routine CheckQuest() { return {}; }
    virtual void StartQuestCheck() {}
    /// The gamepad focus goes back to the last chained cell (with `onlyWhenFree`, only when
    /// nothing active holds it); `ForgetLastChained` ends the chain's hold on it.
    virtual void FocusLastChained(bool /*onlyWhenFree*/) {}
    virtual void ForgetLastChained() {}
    /// A resolution is under way from `ResolutionBegins` until `ResolutionEnds`: meanwhile a
    /// dialog's done handler hands the turn back to it.
    virtual void ResolutionBegins() {}
    virtual void ResolutionEnds() {}
    /// The Vigrun ended (`turn/RunEnd.h` did its bookkeeping): the end screens of the game
    /// over and of the retirement.
    virtual void GameOver() {}
    virtual void Retired() {}
    /// The finished Vigrun's score entered the local table: the online boards take it (or
    /// keep it for the next sign-in).
    virtual void ScoreStored(const StoredRunScore& /*score*/) {}
    /// A signed-in player's lasting progress goes to the cloud.
    virtual void UploadProgress() {}
    /// Brings the context up to date after the scene had its say (a finished quest is
    /// no longer the run's); the base class keeps it as it is.
    virtual void Refresh(TurnContext& /*turn*/) {}
};

/// What one resolution keeps between its steps.
struct TurnResolution {
    /// The chain in drawing order, without the tiles that were frozen.
    std::vector<Shape*> totalMatches;
    DamageSummary damage;
    int healthGain = 0, armorGain = 0, goldGain = 0, xpGain = 0;
    bool openedAChest = false;
    bool hitAnEnemy = false;
    /// Counters of the collection pass.
    int shields = 0, potions = 0, coins = 0, chainTiles = 0, manaPotions = 0;
    int poisonDamage = 0, thornDamage = 0;
    /// Armour points that the shields really added.
    int usedArmor = 0;
    /// The high-risk share of gold and loot (0 without the high-risk wave).
    float highRiskReward = 0;
    float mimicChance = 0.15f, goldChestChance = 0.25f;
    /// The enemies of the chain, in drawing order, and those the attack killed.
    std::vector<Enemy*> chainEnemies, killedEnemies;
    /// The intact swords, taken off the board after the attack.
    std::vector<Shape*> swords;
    /// The refill's animation distance, in cells.
    int fall = 0;
    /// The attack's values, impaled enemies and the health eaten and leeched.
    ChainAttackState attack;
};

/// The whole turn of a released chain. `presenter` and `scene` must outlive the routine.
eng::Routine PlayTurn(TurnContext turn, std::vector<Shape*> chain, TurnPresenter& presenter,
                      TurnScene& scene);

// The rule steps of the turn, each reporting into the context's events.

/// Step 1: the damage summary, thorns and ice, the collection pass, the gains, the attack,
/// the swords leaving, the experience and the refill of the emptied columns.
TurnResolution CollectAndRefill(TurnContext& turn, std::vector<Shape*> chain);
/// Collapses and refills the columns (nothing without a filler) and reports the fall
/// (`ev::TilesFell`, `inBackground` as given); returns its distance in rows.
int RefillColumns(TurnContext& turn, const std::vector<int>& columns, bool inBackground);
/// Frozen tiles leave the chain unfrozen, thorns go; returns the thorn damage (1 a thorny
/// tile, frozen ones included, 0 when the Grusk is protected from thorns).
int CheckThornsAndIce(TurnContext& turn, std::vector<Shape*>& chain);
/// Each gain whose tile count is above 4 gets the speed bonus once.
void ApplySpeedBonus(int& healthGain, int& armorGain, int& goldGain, int armorTiles, int speedBonus,
                     int goldTiles, int potionTiles);
/// Gives the armour; returns the armour points used (0 without the run's values).
int GainArmor(TurnContext& turn, int armorGain);
/// Turns the armour that did not fit into loot, ten a point; returns the loot added.
int GainLoot(TurnContext& turn, int armorGain, float highRiskBonus, int usedArmor);
void ShowGainedGold(TurnContext& turn, int goldGain);
void DealPoisonDamage(TurnContext& turn, int poisonDamage);
/// Mana potions take one turn off each slotted skill that allows it, however many came.
void ReduceSkillsCooldownByManaPotion(TurnContext& turn, int manaPotions);
/// The attack on one enemy of the chain (ChainAttack.cpp); true when it was killed and goes
/// with the chain, false when a tank protected it or it lived.
bool AttackChainEnemy(TurnContext& turn, TurnResolution& r, Enemy& enemy);
/// The enemies the attack killed, in kill order: undead rising, scavenged armour, stolen gold
/// paid back, drops, and off the board (turn/Kills.h).
void HandleKilledEnemies(TurnContext& turn, TurnResolution& r);
/// The enemies' half of the turn: their attacks and skills, the vines, their behaviours and
/// the refill of every column, each followed by its pause.
eng::Routine EnemyPhase(TurnContext turn, TurnPresenter& presenter);
/// The start of the next turn, once a turn: the quest check, a chain of three made possible,
/// the director's rating, the state None (new enemies count one turn older from now on), the
/// music (`ev::TurnStarted`) and the turn's header. A second call in the same turn only sets
/// the state None.
void StartNewTurn(TurnContext& turn, TurnScene& scene);
/// Rates the Grusk for the difficulty director with what the enemies on the board could deal
/// now; `addState` records the rating (once a turn, at its start). Nothing without a
/// director or the run's values.
void UpdateDifficultyMetric(TurnContext& turn, bool addState);
/// The end of a turn: the near-death achievement, the turn counter, the Grusk's
/// regeneration, the decay of supercharged values and the skills' cooldowns, then
/// `ev::TurnAdvanced`. `retired`: the Vigrun ended by retirement.
void AdvanceTurn(RunContext& run, bool retired);

}  // namespace grusk
