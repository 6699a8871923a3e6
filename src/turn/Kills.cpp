/*
 * Books kills and settles what the dead leave on the board. `ResolveKills` takes the dead of an
 * attack, already off the grid, and handles rising, armour, gold and drops, but does no booking.
 * `RemoveTheDead` scans the grid for enemies killed otherwise, books them with `KillEnemy` and
 * clears them without calling `DropLoot`. `KillEnemy` only adds experience to the caller's sum, so
 * the caller has to hand it to the Grusk, as `KillSingleEnemy` and `RemoveTheDead` do.
 */
#include "turn/Kills.h"

#include <algorithm>
#include <memory>

#include "core/WaveBonus.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgradeType.h"
#include "progression/Unlockables.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardFiller.h"
#include "turn/BoardRules.h"
#include "turn/ChainAttack.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/TileChanges.h"
#include "turn/Waves.h"

namespace grusk::turn {

namespace {

// The share of humanoids that rise again during an unholy ritual without a necromancer.
constexpr float kUnholyRitualRiseChance = 0.2f;

}  // namespace

bool ClaimBossDefeat(Enemy& boss) {
    if (!boss.IsBoss() || boss.BossDefeatCounted) return false;
    boss.BossDefeatCounted = true;
    return true;
}

void KillEnemy(TurnContext& turn, Enemy& enemy, int& xpGain) {
    const bool boss = enemy.IsBoss();
    // A boss pays once, however often its death is reported.
    if (boss && !enemy.BossDefeatCounted) {
        // 1 Fez for a boss whose kind is already unlocked or when there is no unlock state, 2 when
        // this kill unlocks it.
        int fez = 1;
        Unlockables* u = turn.unlockables;
        if (u && !u->hasUnlocked(enemy.TypeOfEnemyToUnlock)) {
            // Unlocked before the wave ends, so the next wave may already bring the kind.
            u->UnlockType(enemy.TypeOfEnemyToUnlock);
            fez = 2;
        }
        Emit(turn.events, ev::FezEarned{fez});
        // The claim marks the boss before `EndWave` runs, and `BossDefeated` goes out after it, so
        // whoever handles the event finds the wave's end already processed.
        if (ClaimBossDefeat(enemy)) {
            EndWave(turn);
            Emit(turn.events, ev::BossDefeated{&enemy});
        }
    }
    if (turn.unlockables) turn.unlockables->statsCounter.AddKills(boss ? 0 : 1, boss ? 1 : 0);
    if (turn.values) turn.values->questValues.AddKillCount(enemy.TypeOfEnemy);
    // The death sound has played with the killing hit (the enemy's own damage rule).
    const int xp = (turn.grusk ? turn.grusk->GetXPBonus() : 0) + enemy.GetXPGain();
    Emit(turn.events, ev::ExperienceGained{&enemy, enemy.Row, enemy.Column, xp});
    xpGain += xp;
    if (turn.grusk) turn.grusk->Kills += 1;
    if (enemy.TypeOfEnemy == EnemyType::Mimic)
        Emit(turn.events, ev::AchievementEarned{Achievements::ENOUGH_OF_THIS});
}

void KillSingleEnemy(TurnContext& turn, Enemy& enemy) {
    int xp = 0;
    KillEnemy(turn, enemy, xp);
    if (turn.values) GruskRules::AddXP(turn, xp);
}

Enemy* RaiseUndead(TurnContext& turn, const Enemy& dead) {
    const int row = dead.Row, column = dead.Column;
    if (!ShapesArray::OnBoard(row, column) || !turn.filler) return nullptr;
    Enemy* undead = turn.filler->NewEnemy(EnemyType::Skeleton);
    if (!undead) return nullptr;
    undead->Assign(TileType::Enemy, row, column);
    // The cell is taken without a look at what it holds; `ResolveKills` calls this when the dead
    // are already out of the grid.
    turn.board->shapes(row, column) = undead;
    undead->MarkedForDeletion = false;
    Emit(turn.events, ev::TileAppeared{undead, &dead});
    Emit(turn.events, ev::EffectShown{EffectPrefab::UndeadRise, undead, row, column, 2.01f, true});
    turn.filler->StartEffects(*undead, false);
    Emit(turn.events, ev::Sound{SoundEffects::SummonUndead, ev::SoundChannel::Combat});
    return undead;
}

bool DropLoot(TurnContext& turn, Enemy& dead, float highRiskBonus, bool cursed,
              float extraDiamondChance, Enemy* undead) {
    const DropChances c = GetDropChances(dead, highRiskBonus, cursed, extraDiamondChance,
                                         turn.values ? turn.values->CurrentWave : 1,
                                         turn.values ? turn.values->EarnedTentacles : 0);
    eng::Random& rng = *turn.random;
    // A chance of 0 never wins, even on a draw of exactly 0; a promised drop (1) always does.
    auto wins = [&rng](float chance) { return chance > 0 && rng.Value() <= chance; };
    // The kinds are tried in a fixed order and the first win ends it, so at most one drop falls. A
    // chance of 0 takes no draw, so a change to one chance can shift the draws that follow.
    TileType drop;
    if (wins(c.chest))
        drop = TileType::Chest;
    else if (wins(c.tentacle))
        drop = TileType::Tentacle;
    else if (wins(c.diamond))
        drop = TileType::Diamond;
    else
        return false;

    // The cell belongs to the undead now, so no tile is placed and the drop becomes a mark on it;
    // true still means a drop was won.
    if (undead) {
        // The risen dead carries the drop to its second death.
        if (drop == TileType::Chest) undead->SetSpawnChest();
        if (drop == TileType::Tentacle) undead->SetSpawnTentacle();
        if (drop == TileType::Diamond) undead->SetSpawnDiamond();
        return true;
    }
    const int row = dead.Row, column = dead.Column;
    ShapesArray& shapes = turn.board->shapes;
    // A board effect may ask while the dead enemy still holds its cells.
    if (ShapesArray::OnBoard(row, column) && shapes(row, column) == &dead) shapes.Remove(&dead);
    if (turn.filler) turn.filler->PlaceNewTile(row, column, drop);
    Emit(turn.events, ev::VanishShown{&dead, row, column, 1.01f});
    return true;
}

void ResolveKills(TurnContext& turn, const std::vector<Enemy*>& killed,
                  const KillRewards& rewards) {
    const WaveBonus* wave = turn.values ? &turn.values->wavebonus : nullptr;
    const bool cursed = wave && wave->cursed;
    const bool ritual = wave && wave->unholy_ritual;
    for (Enemy* e : killed) {
        Enemy* undead = nullptr;
        // The undead rises before the drop is settled, because `DropLoot` needs to know whether to
        // place a tile or to mark the risen enemy.
        if (!e->IsUndead() && e->IsHumanoid()) {
            // The ritual's draw is taken only when no necromancer skill is found, as the `||`
            // stops at the first yes.
            const bool rises =
                BoardRules::AnyEnemyHasSkill(turn.board->shapes, SpecialEnemySkills::Necromancer,
                                             false, false) ||
                (ritual && turn.random->Value() <= kUnholyRitualRiseChance);
            if (rises) {
                Emit(turn.events,
                     ev::LogText{CombatLog::TextType::EnemySkill, "combat_log_respawns_as_undead",
                                 LogNameField(*e), CombatLog::Color::Blue});
                undead = RaiseUndead(turn, *e);
            }
        }
        if (rewards.scavengerLevel >= 1 && turn.grusk) {
            const Monster& m = *turn.grusk;
            int amount = 0;
            // A scavenger gains only from an enemy with more armour than the Grusk has. With 2 of
            // 10 armour, an enemy's 6 and level 3, the smallest of 8, 4 and 3 gives 3; `AddArmor`
            // then treats that as shields and applies the armour efficiency.
            if (m.Armor_ACT < e->Armor) {
                amount = std::min(
                    {m.Armor_MAX - m.Armor_ACT, e->Armor - m.Armor_ACT, rewards.scavengerLevel});
                if (amount >= 1)
                    Emit(turn.events,
                         ev::BoardText{static_cast<float>(e->Row), static_cast<float>(e->Column),
                                       ev::PaletteColor::ArmorBonus, "floating_scavenged", 0,
                                       false});
                else
                    amount = 0;
            }
            if (turn.values) GruskRules::AddArmor(turn, amount, false);
        }
        if (e->AdditionalGoldGain > 0) {
            // Goes through the quest's gold rule like other gains, so a gold quest counts it and
            // the Grusk gets none.
            if (turn.values) GruskRules::AddGold(turn, e->AdditionalGoldGain);
            Emit(turn.events,
                 ev::EffectShown{EffectPrefab::ChainGold, e, e->Row, e->Column, 2.01f, false});
        }
        DropLoot(turn, *e, rewards.highRiskReward, cursed, rewards.extraDiamondChance, undead);
        TileChanges::Remove(turn, *e, true);
    }
}

std::vector<int> RemoveTheDead(TurnContext& turn) {
    int xp = 0;
    std::vector<int> columns;
    ShapesArray& shapes = turn.board->shapes;
    // The scan goes row by row, so dead at row 0, column 4 and at row 1, column 2 return the
    // columns as 4, 2.
    for (int row = 0; row < ShapesArray::Rows; ++row)
        for (int column = 0; column < ShapesArray::Columns; ++column) {
            Shape* s = shapes(row, column);
            auto* e = s && s->Type == TileType::Enemy ? dynamic_cast<Enemy*>(s) : nullptr;
            if (!e || !e->Killed()) continue;
            // Experience, counts and, for a boss, the end of its wave.
            KillEnemy(turn, *e, xp);
            e->MarkedForDeletion = true;
            // An enemy may span several columns; they are read before it leaves the grid and
            // listed once each.
            for (int c : e->GetColumns())
                if (std::find(columns.begin(), columns.end(), c) == columns.end())
                    columns.push_back(c);
            // Leaves the grid during the scan, so that an enemy covering several cells is not met
            // and booked again in a later one.
            shapes.Remove(e);
            TileChanges::Remove(turn, *e, true);
        }
    if (turn.values && xp > 0) GruskRules::AddXP(turn, xp);
    return columns;
}

void StunAfterBossDefeat(TurnContext& turn) {
    if (!turn.unlockables ||
        !turn.unlockables->hasUnlocked(CaveUpgrades::BonusType::STUN_UPON_BOSS_KILL))
        return;
    // Each enemy gets a Stunned effect of its own; the dead still standing on the grid are passed
    // over.
    for (Enemy* e : BoardRules::GetAllEnemies(turn.board->shapes))
        if (e && e->Health > 0 && e->CanBeStunned())
            e->AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
}

}  // namespace grusk::turn
