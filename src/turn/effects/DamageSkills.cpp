/*
 * Runs skill effects as coroutines that hit, kill or weaken enemies and then hand the board back
 * to the turn. Those that touch the board save the turn state with KeepState first, gather the
 * columns they empty as they go, and pass both to FinishFrame, which refills and restores. Smash
 * and an aborted lightning empty no cell, so they call Restore themselves. A kill by damage goes
 * through BookKill before TakeOff, while the enemy still holds its cells. The armour and healing
 * effects leave the turn state alone.
 */
#include "turn/effects/DamageSkills.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "enemies/EnemyEffect.h"
#include "player/Monster.h"
#include "tile/Shape.h"
#include "turn/BoardRules.h"
#include "turn/GruskRules.h"

namespace grusk::BoardEffects {

namespace {

// Compares addresses only and never reads the enemy, so it also works for one already taken off
// the board.
bool Listed(const std::vector<const Enemy*>& list, const Enemy* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

// A kill outside a chain while the enemy still stands, its columns collected.
void BookKill(const EffectRun& run, Enemy& e, std::vector<int>& columns) {
    turn::KillSingleEnemy(run.turn, e);
    const std::vector<int> cols = e.GetColumns();
    columns.insert(columns.end(), cols.begin(), cols.end());
}

}  // namespace

// Level 1 gives e = 1.5 and so 12 to 24; level 2 gives e = 2 and so 16 to 32. The casts drop any
// fraction.
std::pair<int, int> SpikeTrapDamage(int level) {
    const float e = 0.5f * static_cast<float>(level) + 1.0f;
    return {static_cast<int>(8.0f * e), static_cast<int>(16.0f * e)};
}

// Damage lands at once but removal waits, so an enemy struck dead early in the list still attacks
// and can still be picked as a neighbour.
eng::Routine ForceEnemiesToAttackAdjacentEnemies(EffectRun run) {
    const GameState kept = KeepState(run);
    run.Log("combat_log_mind_control");
    std::vector<const Enemy*> killed;
    std::vector<Enemy*> removal;
    std::vector<int> columns;
    for (Enemy* attacker : BoardRules::GetAllEnemies(run.shapes())) {
        const std::vector<Shape*> next =
            BoardRules::GetTilesAdjacentToOfType(run.shapes(), *attacker, TileType::Enemy);
        if (next.empty()) {
            attacker->AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
            continue;
        }
        auto* target = BoardRules::AsEnemy(run.random().Pick(next));
        // A pick that is already dead is not struck or booked a second time; the attacker's strike
        // is simply lost, with no new pick.
        if (!target || Listed(killed, target)) continue;
        // The second argument of DealDamage is the part that ignores armour: the whole blow for an
        // attacker with that skill, otherwise nothing.
        const int pierce =
            attacker->HasSkill(SpecialEnemySkills::IgnoresArmor) ? attacker->Damage : 0;
        if (target->DealDamage(attacker->Damage, pierce)) {
            killed.push_back(target);
            removal.push_back(target);
            BookKill(run, *target, columns);
        }
    }
    // The dead stay until every attack is done, so each still makes its own.
    for (Enemy* e : removal) TakeOff(run, *e, true);
    run.Emit(ev::CameraShook{1.0f});
    co_await FinishFrame(run, std::move(columns), kept, {});
}

// Walks the grid cell by cell, so an enemy that covers several cells faces a separate roll for
// each of them and can be hurt more than once.
eng::Routine TriggerSpikeTrap(EffectRun run, int level) {
    const GameState kept = KeepState(run);
    run.Log("combat_log_activate_spike_trap");
    float factor = 1.0f;
    // Looked up once before the first spike, so the halving holds for the whole trap even if the
    // enemy that causes it dies on the way.
    if (BoardRules::AnyEnemyHasSkill(run.shapes(), SpecialEnemySkills::ReduceTrapDamage, false,
                                     true)) {
        factor = 0.5f;
        run.Log("combat_log_spike_trap_disarmed");
    }
    const auto [lo, hi] = SpikeTrapDamage(level);
    std::vector<int> columns;
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            // Drawn before the empty-cell check, so every cell uses up one random number whether
            // it holds a tile or not.
            const bool spikes = run.Draw() < 0.5f;
            Shape* s = run.shapes()(r, c);
            if (!spikes || !s) continue;
            run.Sound(SoundEffects::SpikeTrap);
            run.Look(EffectPrefab::SpikeTrap, static_cast<float>(r), static_cast<float>(c), 1.0f);
            if (s->Type == TileType::Shield || s->Type == TileType::Sword) {
                if (run.Draw() <= 0.25f) {
                    const bool shield = s->Type == TileType::Shield;
                    // The broken tile takes the same cell, so no column is queued for refill here.
                    ReplaceTile(run, *s, shield ? TileType::ShieldBroken : TileType::SwordBroken,
                                false, true);
                    run.Log(shield ? "combat_log_destroyed_shield" : "combat_log_destroyed_sword");
                }
            } else if (auto* e = BoardRules::AsEnemy(s)) {
                // The factor applies after the roll and the cast rounds down: a roll of 25 at half
                // strength deals 12.
                const int damage =
                    static_cast<int>(factor * static_cast<float>(run.Between(lo, hi)));
                run.DamageLine("combat_log_skill_damage", *e, damage);
                // INT_MAX as the piercing part lets the full damage through whatever the armour.
                if (e->DealDamage(damage, INT_MAX)) {
                    BookKill(run, *e, columns);
                    KillingLine(run, *e);
                    TakeOff(run, *e, true);
                }
            } else if (s->IsPotion() && run.Draw() <= 0.25f) {
                run.LookAt(EffectPrefab::PotionDrunk, *s, 3.0f);
                run.Log("combat_log_destroyed_potion");
                columns.push_back(s->Column);
                TakeOff(run, *s, false);
            }
        }
    run.Emit(ev::CameraShook{1.0f});
    co_await Pause(run, 1.0f);
    // The columns go on with their repeats: two potions burst in column 2 pass it twice.
    co_await FinishFrame(run, std::move(columns), kept, {.distinct = false});
}

// Kills without DealDamage or BookKill: KillEnemy adds each enemy's experience to one sum, which
// is granted in a single step after the loop.
eng::Routine BanishUndeadAndSummoned(EffectRun run) {
    const GameState kept = KeepState(run);
    std::vector<int> columns;
    int xp = 0;
    for (Enemy* e : BoardRules::GetAllEnemies(run.shapes())) {
        if (!e->Config || !e->Config->CanBeBanished()) continue;
        // The columns and the vanish event are taken from the enemy before TakeOff clears it from
        // the grid.
        const std::vector<int> cols = e->GetColumns();
        columns.insert(columns.end(), cols.begin(), cols.end());
        run.Emit(ev::VanishShown{e, e->Row, e->Column, 5.0f});
        run.LookAt(EffectPrefab::BanishUndead, *e, 2.0f);
        turn::KillEnemy(run.turn, *e, xp);
        TakeOff(run, *e, false);
    }
    TurnContext turn = run.turn;
    if (xp > 0) GruskRules::AddXP(turn, xp);
    co_await FinishFrame(run, std::move(columns), kept, {});
}

// Waits for the player's pick, then strikes along the row of the picked enemy. Without a board
// there is no pick, and the skill ends as aborted.
eng::Routine DamageSelectedRowByLightning(EffectRun run, int damage) {
    const GameState kept = KeepState(run);
    Shape* target = nullptr;
    if (run.board) {
        run.board->BeginTargetSelection(TileType::Enemy, true);
        EffectBoard* board = run.board;
        if (run.presenter)
            co_await run.presenter->WaitWhile(
                [board] { return !board->TargetSelectionFinished(); });
        target = run.board->EndTargetSelection();
    }
    if (!target) {
        run.Log("combat_log_aborted_skill");
        // Nothing has changed yet, so the state goes back directly, without the refill, score and
        // quest steps of FinishFrame.
        Restore(run, kept);
        co_return;
    }
    // Copied before the loop, because the picked enemy may itself be killed and taken off.
    const int row = target->Row;
    run.Look(EffectPrefab::RowLightning, static_cast<float>(row), 2.5f, 1.0f);
    run.Sound(SoundEffects::MagicWandCast);
    run.Sound(SoundEffects::Thunder);
    std::vector<int> columns;
    for (int c = 0; c < ShapesArray::Columns; ++c) {
        auto* e = BoardRules::AsEnemy(run.shapes()(row, c));
        // A wide enemy fills several cells of the row; acting only at its own Column strikes it
        // once.
        if (!e || e->Column != c) continue;
        run.DamageLine("combat_log_skill_damage", *e, damage);
        if (e->DealDamage(damage, INT_MAX)) {
            BookKill(run, *e, columns);
            run.LookAt(EffectPrefab::MagicExplosion, *e, 3.0f);
            TakeOff(run, *e, true);
            KillingLine(run, *e);
        } else {
            run.LookAt(EffectPrefab::ChainHit, *e, 1.0f);
        }
    }
    co_await FinishFrame(run, std::move(columns), kept, {.distinct = false});
}

// Fixes the targets before the missiles fly and applies the damage after the flight, in the same
// order.
eng::Routine DamageStrongestEnemyByMagicMissile(EffectRun run, int damage) {
    const GameState kept = KeepState(run);
    const int n = (run.turn.grusk ? run.turn.grusk->AdditionalMagicMissiles : 0) + 1;
    std::vector<Enemy*> targets = run.shapes().GetStrongestEnemies(n, run.random());
    // With fewer enemies than missiles, the spare ones go to random enemies already listed: three
    // missiles and two enemies give one of them a second hit. An empty list must skip this, as
    // there is nothing to pick from.
    while (!targets.empty() && static_cast<int>(targets.size()) < n)
        targets.push_back(run.random().Pick(targets));
    run.LogPlural("combat_log_magic_missile_cast", n, CombatLog::Color::Blue);
    constexpr float flight = 1.0f;
    for (const Enemy* e : targets)
        run.Emit(ev::MissileThrown{ev::Missile::MagicMissile, 0, 0, static_cast<float>(e->Row),
                                   static_cast<float>(e->Column), 0, flight});
    run.Sound(SoundEffects::MagicWandCast);
    // Lasts as long as the flight given to the missiles, so the hits show on arrival.
    co_await Pause(run, flight);
    run.Sound(SoundEffects::MagicWandHit);
    std::vector<const Enemy*> killed;
    std::vector<int> columns;
    for (Enemy* e : targets) {
        // A repeated target may have died and left the board, so it is checked by address before
        // anything reads it.
        if (Listed(killed, e)) continue;
        run.DamageLine("combat_log_skill_damage", *e, damage, CombatLog::TextType::Damage);
        run.LookAt(EffectPrefab::MagicExplosion, *e, 3.0f);
        if (e->DealDamage(damage, INT_MAX)) {
            killed.push_back(e);
            BookKill(run, *e, columns);
            TakeOff(run, *e, true);
            KillingLine(run, *e);
        }
    }
    co_await FinishFrame(run, std::move(columns), kept, {});
}

// The enemy list is built once and used on both sides of the pause. Nobody dies, so there is no
// column to refill.
eng::Routine Smash(EffectRun run) {
    const GameState kept = KeepState(run);
    run.Log("combat_log_smash");
    std::vector<Enemy*> enemies;
    for (Enemy* e : BoardRules::GetAllEnemies(run.shapes()))
        if (!e->IsBoss()) enemies.push_back(e);
    for (Enemy* e : enemies) {
        run.LookAt(EffectPrefab::Smash, *e, 3.0f);
        e->HasBeenAwaken = true;
    }
    co_await Pause(run, 0.25f);
    run.Sound(SoundEffects::HammerSmash);
    for (Enemy* e : enemies) {
        run.Emit(ev::TileJolted{e->Row, e->Column, false});
        // Whole-number halving: 5 becomes 2, while 1 stays 1, so this never takes the last point.
        // Damage below follows the same rule.
        if (e->Armor > 1) {
            e->Armor /= 2;
            run.LogEnemy("combat_log_smash_armor_halfed", *e);
        }
        if (e->Damage >= 2) {
            e->Damage /= 2;
            run.LogEnemy("combat_log_smash_damage_halfed", *e);
        }
    }
    run.Sound(SoundEffects::Throw);
    co_await Pause(run, 0.25f);
    // The halved damage changes what the enemies could deal, so the warning has to be worked out
    // again.
    if (run.board) run.board->UpdatePossibleReceivingDamage();
    Restore(run, kept);
}

// Changes only the player's armour, so no state is kept and no column refilled.
eng::Routine IncreaseArmorBy(EffectRun run, int boostBy, bool supercharge) {
    TurnContext turn = run.turn;
    GruskRules::AddArmor(turn, boostBy, supercharge);
    run.Sound(SoundEffects::ArmorCollected, ev::SoundChannel::PlayerAction);
    run.Emit(ev::EffectAtPoint{EffectPrefab::ArmorGiven, 0, 0, 2.0f, ev::EffectPlace::ArmorIcon});
    co_await Pause(run, 1.0f);
}

// Also ends bleeding, whatever the amount healed. Without a Grusk only the log, sound and look
// remain.
eng::Routine HealMonsterByMagicWand(EffectRun run, int healBy) {
    run.Log("combat_log_wand_of_healing");
    run.LogPlural("combat_log_health_gain", healBy, CombatLog::Color::Green);
    if (Monster* m = run.turn.grusk) {
        m->HealBy(healBy);
        m->RemoveStatusEffects(StatusEffectType::Bleed);
    }
    run.Sound(SoundEffects::MagicHealing, ev::SoundChannel::PlayerAction);
    run.Emit(ev::EffectAtPoint{EffectPrefab::WandHeal, 0, 0, 5.0f, ev::EffectPlace::HealthBall});
    co_await Pause(run, 1.0f);
}

}  // namespace grusk::BoardEffects
