/*
 * Most methods here build a fresh `RunContext` with `run()` and pass it to the free rules of
 * `GruskRules` and `turn`, which change the run through the context's pointers to `values` and the
 * Grusk. A boss's death passes from `BossKilled` through `ClaimBossDefeat` to `MarkBossAsDefeated`
 * and `WaveBreak`, two coroutines that stretch over several frames. `Update` asks for a new draw
 * whenever the wave's list has run empty. Queries answer with a neutral value while `myself` or
 * `shapes` is null, so they can be called before the scene is wired.
 */
#include "scene/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/Fez.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"
#include "scene/ShapesManager.h"
#include "turn/GruskRules.h"
#include "turn/RunEnd.h"
#include "turn/TurnFlow.h"
#include "turn/Waves.h"

namespace grusk {

using Quests::Effect;

eng::Random& GameManager::Rng() const {
    return world().random();
}

float GameManager::RandomValue() {
    return Rng().Value();
}

// --- turn, wave and run ---------------------------------------------------------------------

void GameManager::Start() {
    ReadFez();
    GetNewWave();
}

void GameManager::Update() {
    // `RemoveFromWave` can erase the last kind. Until this draws again, the two wave queries
    // answer with Peasant.
    if (values.currentWave.empty()) GetNewWave();
}

void GameManager::AdvanceTurn() {
    RunContext r = run();
    // The qualifier is needed: inside the class the member `AdvanceTurn` hides the free function.
    // The context points at `values`, so the next line reads the turn as the rule left it.
    grusk::AdvanceTurn(r, IsRetired());
    TurnAdvanced(values.Turn);
}

void GameManager::TurnAdvanced(int turn) {
    // The buff machine's bonuses last the Vigrun's first turn (cleared again when both the
    // turn's caller and the scene's listener tell: that only finds nothing left).
    if (turn == 2 && prefs) Monster::ClearBuffMachineBonus(*prefs);
    CalculateScore();
}

eng::Routine GameManager::MarkBossAsDefeated() {
    TurnContext turn;
    // With a board its full turn context is used. Without one only the `RunContext` base is filled
    // in, and the members `TurnContext` adds keep their defaults.
    if (shapes)
        turn = shapes->turnContext();
    else
        static_cast<RunContext&>(turn) = run();
    turn::EndWave(turn);
    co_await WaveBreak();
}

eng::Routine GameManager::WaveBreak() {
    if (auto* panel = WaveCompletedPanel.get()) panel->SetActive(true);
    // Two seconds is the minimum; the loop below then checks once a frame and holds the break for
    // as long as a menu stays open.
    co_await eng::WaitSeconds{2.0f};
    while (shapes && shapes->IsAnyMenuOpen()) co_await eng::NextFrame{};
    // The handle is resolved again after the wait rather than keeping the pointer from above,
    // because the panel may have gone in the meantime.
    if (auto* panel = WaveCompletedPanel.get()) panel->SetActive(false);
    // The wave-break dialog clears the wave's modifiers as it opens; they are cleared here
    // too, so a scene without the dialog starts the next wave clean all the same.
    values.wavebonus.Reset();
    if (auto* dialog = difficultySelectionDialog.get()) dialog->SetActive(true);
    // The wave is over: a good moment to keep the Vigrun.
    if (saveRun) saveRun();
    // The flag is read before it is reset, so the achievement judges the wave that just ended and
    // the next one starts unmarked.
    if (!values.GotDamagedThisWave) Emit(events, ev::AchievementEarned{Achievements::UNTOUCHABLE});
    values.GotDamagedThisWave = false;
}

bool GameManager::ClaimBossDefeat(Enemy& boss) {
    if (!boss.IsBoss() || boss.BossDefeatCounted) return false;
    // The mark sits on the enemy itself, so a second claim from any caller fails, whichever effect
    // hit the boss first.
    boss.BossDefeatCounted = true;
    return true;
}

bool GameManager::BossKilled(Enemy& boss) {
    if (!ClaimBossDefeat(boss)) return false;
    // The caller is not held up by the break. Claiming first keeps a second hit from starting
    // another wave end.
    StartRoutine(MarkBossAsDefeated());
    return true;
}

void GameManager::GetNewWave() {
    RunContext r = run();
    turn::DrawWave(r);
}

int GameManager::GetWaveLength() const {
    return Constants::WaveLength + values.wavebonus.longer_wave;
}

std::vector<EnemyType> GameManager::GetCurrentWaveEnemies() const {
    // This returns a copy; changing it leaves the wave as it is.
    if (!values.currentWave.empty()) return values.currentWave;
    return {EnemyType::Peasant};
}

EnemyType GameManager::GetSpecialEnemyFromWave() {
    if (values.currentWave.empty()) return EnemyType::Peasant;
    return Rng().Pick(values.currentWave);
}

void GameManager::RemoveFromWave(EnemyType enemy) {
    // Only the first match goes. A kind listed twice stays in the wave once.
    auto it = std::find(values.currentWave.begin(), values.currentWave.end(), enemy);
    if (it != values.currentWave.end()) values.currentWave.erase(it);
}

float GameManager::GetEnemyDifficultyFactor(bool fStrong) const {
    // The default AI lives on the stack for this call, long enough for `ai` to point at it when
    // the board or its AI is missing.
    DifficultyAI fallback;
    const DifficultyAI* ai = shapes && shapes->difficultyAI ? shapes->difficultyAI : &fallback;
    return ai->GetEnemyDifficultyFactor(
        {values.Turn, values.CurrentWave, fStrong,
         myself && myself->HasStatusEffect(StatusEffectType::HighRisk),
         values.AccumulatedExtraDifficulty});
}

bool GameManager::IsNextAttackDeadly() const {
    // Warns at less than twice the possible damage: with 5 points possible, 9 health counts as
    // deadly and 10 does not. Armour is not considered here.
    return myself && myself->Health_ACT < 2 * values.PossibleReceivingDamageThisTurn;
}

bool GameManager::IsGameOver() const {
    return myself && myself->Health_ACT <= 0;
}

bool GameManager::IsRetired() const {
    return shapes && shapes->GetState() == GameState::Retired;
}

// --- gains and thresholds -------------------------------------------------------------------

RunContext GameManager::run() {
    // The values are matched by position, so their order must follow the members of `RunContext`.
    // The quest and unlockables pointers are those of this moment; build a new context for each
    // operation instead of storing one.
    return {myself,
            &values,
            events,
            &Rng(),
            shapes ? shapes->unlockables : nullptr,
            shapes ? shapes->CurrentQuest : nullptr};
}

bool GameManager::HasGoldCollectionQuest() const {
    return shapes && GruskRules::HasGoldCollectionQuest({.quest = shapes->CurrentQuest});
}

bool GameManager::HasLootCollectionQuest() const {
    return shapes && GruskRules::HasLootCollectionQuest({.quest = shapes->CurrentQuest});
}

int GameManager::AddGold(int amount) {
    RunContext r = run();
    return GruskRules::AddGold(r, amount);
}

int GameManager::AddLoot(int lootGain) {
    RunContext r = run();
    return GruskRules::AddLoot(r, lootGain);
}

int GameManager::AddXP(int amount) {
    RunContext r = run();
    return GruskRules::AddXP(r, amount);
}

void GameManager::AddHealth(int amount) {
    RunContext r = run();
    GruskRules::AddHealth(r, amount);
}

int GameManager::AddArmor(int amount, bool ignoremaximum) {
    RunContext r = run();
    return GruskRules::AddArmor(r, amount, ignoremaximum);
}

float GameManager::XPRequiredForLevel(int level) const {
    float b = myself ? myself->GetClass().GetBaseXPRequirement() : 750.0f;
    float l = static_cast<float>(level);
    // A linear part plus a growing surcharge, as a total and not a step from the last level. With
    // the base of 750, level 2 needs 750, level 3 needs 1500 + 75 = 1575 and level 4 needs 2250 +
    // 157.5 = 2407.5.
    return b * (l - 1.0f) + (std::pow(1.1f, l - 2.0f) - 1.0f) * b;
}

float GameManager::XPRequiredForLevelUp() const {
    return XPRequiredForLevel((myself ? myself->Level : 1) + 1);
}

float GameManager::XPRequiredForPreviousLevel() const {
    int level = myself ? myself->Level : 1;
    // Level 1 is answered here because the formula would give a negative number for it: about -68
    // with a base of 750.
    return level <= 1 ? 0.0f : XPRequiredForLevel(level);
}

bool GameManager::HasLevelUp() const {
    // Reaching the threshold exactly is enough.
    return myself && XPRequiredForLevelUp() <= static_cast<float>(myself->XP);
}

int GameManager::GoldRequiredForUpdate() const {
    if (!myself) return 0;
    // Each step of the multiplier above 1 adds a tenth of the base, and the cast drops the
    // fraction: a base of 75 with a multiplier of 6 gives 75 * 1.5 = 112.5, so 112.
    return static_cast<int>(myself->GetClass().GetBaseGoldRequirement() *
                            (static_cast<float>(myself->GoldMultiplier - 1) * 0.1f + 1.0f));
}

bool GameManager::HasEnoughToShop() const {
    // The Grusk is checked first because the requirement is 0 without one, which alone would not
    // mean that shopping is possible.
    return myself && myself->Gold >= GoldRequiredForUpdate();
}

int GameManager::LootRequiredForUpdate() const {
    if (!myself) return 0;
    // The same scaling as for gold, driven by its own multiplier, so the two thresholds rise
    // independently.
    return static_cast<int>(myself->GetClass().GetBaseLootRequirement() *
                            (static_cast<float>(myself->LootMultiplier - 1) * 0.1f + 1.0f));
}

bool GameManager::HasEnoughToLoot() const {
    return myself && myself->LootValue >= LootRequiredForUpdate();
}

bool GameManager::CanMatchAfterEnemiesWithGold(int num) const {
    return myself && myself->CanMatchAfterEnemiesWithGold(num);
}

Item* GameManager::RemoveItemWithIdentifier(const std::string& identifier) {
    if (!myself) return nullptr;
    Item* item = myself->RemoveItemWithIdentifier(identifier);
    // Must follow the removal, so that the maxima are worked out without the item. It also runs
    // when no item was found.
    myself->CalculateMaxmiumArmorAndDamage();
    return item;
}

// --- shares shown by the HUD ----------------------------------------------------------------

float GameManager::GetCurrentAnimatedWaveFraction() const {
    if (values.Turn <= 0) return 0;
    // The casts avoid an integer division. Five turns into a wave of length 20 give 0.25; a wave
    // that runs past its length stays at 1.
    float f = static_cast<float>(values.Turn - values.LastWaveStart) /
              static_cast<float>(GetWaveLength());
    return f < 1.0f ? f : 1.0f;
}

float GameManager::GetCurrentHealthFraction() const {
    // A maximum of 0 would divide by zero, so it counts as an empty bar.
    if (!myself || myself->Health_MAX == 0) return 0;
    return static_cast<float>(myself->Health_ACT) / static_cast<float>(myself->Health_MAX);
}

// --- damage ---------------------------------------------------------------------------------

bool GameManager::DealDamage(int amount, bool ignoreArmor, DamageType damageType,
                             int amountOfDamageIgnoringDurability, bool printCombatLog) {
    RunContext r = run();
    return GruskRules::DealDamage(r, amount, ignoreArmor, damageType,
                                  amountOfDamageIgnoringDurability, printCombatLog);
}

void GameManager::UpdateDeathWalker() {
    RunContext r = run();
    GruskRules::UpdateDeathWalker(r);
}

// --- score, currencies ----------------------------------------------------------------------

void GameManager::CalculateScore() {
    // The score is worked out anew from the whole run and replaces the old one, so a repeated call
    // for the same turn adds nothing twice.
    if (myself) score_ = turn::RunScore(*myself, values);
}

void GameManager::ReadFez() {
    // Without a store the count in memory stands.
    FezCount = prefs ? Fez::Read(*prefs) : FezCount;
}

void GameManager::AddFez(int amount) {
    // The store owns the total: a menu counter may have written since this scene read it.
    FezCount = prefs ? Fez::Add(*prefs, amount) : FezCount + amount;
}

void GameManager::StoreAndSaveTentacles() {
    turn::StoreTentacles(values, prefs);
}

}  // namespace grusk
