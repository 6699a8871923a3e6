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
    if (values.currentWave.empty()) GetNewWave();
}

void GameManager::AdvanceTurn() {
    if (values.Turn == 1 && prefs) Monster::ClearBuffMachineBonus(*prefs);
    if (values.HadOneHealthAtStartOfTurn && myself && myself->Health_ACT > 0)
        Emit(events, ev::AchievementEarned{Achievements::NEAR_DEATH_EXPERIENCE});
    values.Turn += 1;
    if (myself) {
        const int regenerated = myself->Regenerate();
        if (regenerated > 0)
            Emit(events,
                 ev::FloatingText{ev::TextAnchor::HealthLabel, ev::PaletteColor::PotionBonus,
                                  "floating_regeneration_hp", regenerated});
        myself->ReduceSuperchargedHealth();
        myself->ReduceSuperchargedArmor();
        // Frozen skills do not cool down.
        if (!myself->HasStatusEffect(StatusEffectType::SkillsFrozen)) myself->ReduceCooldowns();
    }
    CalculateScore();
    if (myself && myself->Health_ACT > 0 && !IsRetired())
        values.HadOneHealthAtStartOfTurn = myself->Health_ACT == 1;
    Emit(events, ev::TurnAdvanced{values.Turn, myself ? myself->Armor_MAX : -1});
}

eng::Routine GameManager::MarkBossAsDefeated() {
    values.LastWaveStart = values.Turn;
    GetNewWave();
    values.CurrentWave += 1;
    values.questValues.wavesSurvived += 1;
    if (values.CurrentWave == 100) Emit(events, ev::AchievementEarned{Achievements::LONG_VIGRUN});
    Emit(events, ev::Sound{SoundEffects::NewWave, ev::SoundChannel::PlayerAction});
    Emit(events, ev::WaveAdvanced{values.CurrentWave});
    if (shapes) shapes->TriggerAdditionalBossDefeatedEffects();
    if (myself) myself->RemoveStatusEffects(StatusEffectType::HighRisk);
    if (auto* panel = WaveCompletedPanel.get()) panel->SetActive(true);
    co_await eng::WaitSeconds{2.0f};
    while (shapes && shapes->IsAnyMenuOpen()) co_await eng::NextFrame{};
    if (auto* panel = WaveCompletedPanel.get()) panel->SetActive(false);
    // The wave-break dialog clears the wave's modifiers as it opens; they are cleared here
    // too, so a scene without the dialog starts the next wave clean all the same.
    values.wavebonus.Reset();
    if (auto* dialog = difficultySelectionDialog.get()) dialog->SetActive(true);
    // The wave is over: a good moment to keep the Vigrun.
    if (saveRun) saveRun();
    if (!values.GotDamagedThisWave) Emit(events, ev::AchievementEarned{Achievements::UNTOUCHABLE});
    values.GotDamagedThisWave = false;
}

bool GameManager::ClaimBossDefeat(Enemy& boss) {
    if (!boss.IsBoss() || boss.BossDefeatCounted) return false;
    boss.BossDefeatCounted = true;
    return true;
}

bool GameManager::BossKilled(Enemy& boss) {
    if (!ClaimBossDefeat(boss)) return false;
    StartRoutine(MarkBossAsDefeated());
    return true;
}

void GameManager::GetNewWave() {
    if (!shapes || !shapes->unlockables) {
        eng::Log::Once("GetNewWave-references", eng::LogLevel::Warning,
                       "Skipping 'GetNewWave' as references aren't set");
        return;
    }
    values.currentWave.clear();
    std::vector<EnemyType> pool = shapes->unlockables->GetUnlockedSpecialEnemies();
    const size_t k = pool.size() / 5 + 1;
    auto kindOf = [](const Effect& e) {
        auto et = ParseEnemyTypeIgnoreCase(e.Value);
        // Quest data that names no kind (or the one number kept without a kind) is treated
        // as absent, logged once per name, so a bad definition neither stops the wave, nor
        // brings enemies of no kind, nor floods the log every frame.
        if (et && !HasKind(*et)) et.reset();
        if (!et)
            eng::Log::Once("quest-kind:" + e.Value, eng::LogLevel::Warning,
                           "Quest effect names no enemy kind: '" + e.Value + "'");
        return et;
    };
    if (const Quests::Quest* quest = shapes->CurrentQuest) {
        for (const Effect* e : quest->GetEffects(Effect::EffectType::INCREASED_SPAWN_CHANCE)) {
            auto et = kindOf(*e);
            if (!et) continue;
            pool.insert(pool.end(), k, *et);
            values.currentWave.push_back(*et);
        }
        if (quest->HasEffect(Effect::EffectType::CAN_SPAWN_UNDEAD))
            pool.push_back(EnemyType::Skeleton);
        if (quest->HasEffect(Effect::EffectType::CAN_SPAWN_ELEMENTALS)) {
            pool.push_back(EnemyType::EarthElemental);
            pool.push_back(EnemyType::FireElemental);
        }
        auto only = quest->GetEffects(Effect::EffectType::ONLY_SPAWN);
        if (!only.empty()) {
            pool.clear();
            for (const Effect* e : only)
                if (auto et = kindOf(*e)) pool.insert(pool.end(), k, *et);
        }
    }
    for (int i = 0; i < Constants::WaveSize && !pool.empty(); ++i) {
        int index = Rng().Range(0, static_cast<int>(pool.size()));
        values.currentWave.push_back(pool[static_cast<size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
}

int GameManager::GetWaveLength() const {
    return Constants::WaveLength + values.wavebonus.longer_wave;
}

std::vector<EnemyType> GameManager::GetCurrentWaveEnemies() const {
    if (!values.currentWave.empty()) return values.currentWave;
    return {EnemyType::Peasant};
}

EnemyType GameManager::GetSpecialEnemyFromWave() {
    if (values.currentWave.empty()) return EnemyType::Peasant;
    return Rng().Pick(values.currentWave);
}

void GameManager::RemoveFromWave(EnemyType enemy) {
    auto it = std::find(values.currentWave.begin(), values.currentWave.end(), enemy);
    if (it != values.currentWave.end()) values.currentWave.erase(it);
}

float GameManager::GetEnemyDifficultyFactor(bool fStrong) const {
    DifficultyAI fallback;
    const DifficultyAI* ai = shapes && shapes->difficultyAI ? shapes->difficultyAI : &fallback;
    return ai->GetEnemyDifficultyFactor(
        {values.Turn, values.CurrentWave, fStrong,
         myself && myself->HasStatusEffect(StatusEffectType::HighRisk),
         values.AccumulatedExtraDifficulty});
}

bool GameManager::IsNextAttackDeadly() const {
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
    return b * (l - 1.0f) + (std::pow(1.1f, l - 2.0f) - 1.0f) * b;
}

float GameManager::XPRequiredForLevelUp() const {
    return XPRequiredForLevel((myself ? myself->Level : 1) + 1);
}

float GameManager::XPRequiredForPreviousLevel() const {
    int level = myself ? myself->Level : 1;
    return level <= 1 ? 0.0f : XPRequiredForLevel(level);
}

bool GameManager::HasLevelUp() const {
    return myself && XPRequiredForLevelUp() <= static_cast<float>(myself->XP);
}

int GameManager::GoldRequiredForUpdate() const {
    if (!myself) return 0;
    return static_cast<int>(myself->GetClass().GetBaseGoldRequirement() *
                            (static_cast<float>(myself->GoldMultiplier - 1) * 0.1f + 1.0f));
}

bool GameManager::HasEnoughToShop() const {
    return myself && myself->Gold >= GoldRequiredForUpdate();
}

int GameManager::LootRequiredForUpdate() const {
    if (!myself) return 0;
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
    myself->CalculateMaxmiumArmorAndDamage();
    return item;
}

// --- shares shown by the HUD ----------------------------------------------------------------

float GameManager::GetCurrentAnimatedWaveFraction() const {
    if (values.Turn <= 0) return 0;
    float f = static_cast<float>(values.Turn - values.LastWaveStart) /
              static_cast<float>(GetWaveLength());
    return f < 1.0f ? f : 1.0f;
}

float GameManager::GetCurrentHealthFraction() const {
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
    if (!myself) return;
    const auto& c = myself->GetClass();
    score_ = myself->XP + myself->TotalGold + myself->TotalLoot -
             static_cast<int>(c.GetStartingGold()) - static_cast<int>(c.GetStartingLoot()) -
             static_cast<int>(c.GetStartingXP()) + values.Turn;
}

void GameManager::ReadFez() {
    FezCount = prefs ? Fez::Read(*prefs) : FezCount;
}

void GameManager::AddFez(int amount) {
    // The store owns the total: a menu counter may have written since this scene read it.
    FezCount = prefs ? Fez::Add(*prefs, amount) : FezCount + amount;
}

void GameManager::StoreAndSaveTentacles() {
    int t = values.EarnedTentacles;
    values.SavedTentacles += t;
    if (prefs) {
        prefs->SetInt(TENTACLES, prefs->GetInt(TENTACLES, 0) + t);
        prefs->Save();
    }
    values.EarnedTentacles = 0;
}

}  // namespace grusk
