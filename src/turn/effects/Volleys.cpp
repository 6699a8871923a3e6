/*
 * Skills that hit many enemies or an area, written as coroutines that keep the turn's state, wait
 * for flights and looks, resolve the hits and then refill the board. Kills by arrows, axes and
 * bats share one path, which collects the emptied columns for the refill. The bomb has its own
 * kill path, because it sums the experience, claims bosses and leaves loot, and it runs its
 * closing steps itself. Targets and flights are drawn from the gameplay stream, so the order of
 * the draws is part of the result.
 */
#include "turn/effects/Volleys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numeric>

#include "core/ItemEnums.h"
#include "enemies/EnemyEffect.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"

namespace grusk::BoardEffects {

namespace {

// World units per cell: distances on the board are in cells, flight speed is in world units, and
// this converts between them.
constexpr float kCellWorldSize = 1.28f;
/// Arrows fly ten world units a second.
constexpr float kArrowSpeed = 10.0f;
constexpr float kAxeFlight = 1.5f;
constexpr float kDynamiteFlight = 0.5f;
constexpr float kConsiderateConsumerChance = 0.25f;

// A kill by a missile: the bookkeeping while the enemy still stands, its columns, and off the
// board.
void MissileKill(const EffectRun& run, Enemy& e, std::vector<int>& columns, bool explosion) {
    turn::KillSingleEnemy(run.turn, e);
    // A wide enemy adds each of its columns and two kills may add the same one, so the list can
    // hold duplicates; the frame's `distinct` default deals with them at the refill.
    const std::vector<int> cols = e.GetColumns();
    columns.insert(columns.end(), cols.begin(), cols.end());
    TakeOff(run, e, explosion);
}

// The tile of the cell nearest a point of the board (halves to the even cell), none off it.
Shape* TileAtPoint(const ShapesArray& shapes, float row, float column) {
    // With the default rounding mode 2.5 goes to 2 and 3.5 to 4.
    const float r = std::nearbyint(row), c = std::nearbyint(column);
    // The comparison is negated so that a NaN is turned away too. Converting a float that does not
    // fit an int is undefined, so this must come before the casts.
    if (!(std::fabs(r) < 64.0f) || !(std::fabs(c) < 64.0f)) return nullptr;
    return shapes.At(static_cast<int>(r), static_cast<int>(c));
}

// Where and when one arrow comes down: the point in cells, and `lands` in seconds from the start
// of the volley, not from the arrow's own launch.
struct Arrow {
    float row = 0, column = 0;
    float lands = 0;
    /// The direction of its flight, in degrees from the x axis.
    float angle = 0;
    int index = 0;
};

// What the Grusk's arrows carry besides their damage.
struct ArrowTips {
    // Zero poison or cripple means the arrows do not carry that effect.
    int damage = 0, poison = 0, cripple = 0;
};

// Looks up the tile at the moment of landing, not at launch. An arrow aimed at an enemy that an
// earlier arrow killed therefore finds whatever is in that cell now, or nothing.
void ArrowLands(const EffectRun& run, const Arrow& arrow, const ArrowTips& tips,
                std::vector<int>& columns) {
    const int damageEach = tips.damage, poison = tips.poison;
    auto* e = BoardRules::AsEnemy(TileAtPoint(run.shapes(), arrow.row, arrow.column));
    if (e) {
        // INT_MAX makes the hit ignore any armour; the axes pass 0 here, so armour counts for
        // them.
        if (e->DealDamage(damageEach, INT_MAX)) {
            MissileKill(run, *e, columns, true);
            run.DamageLine("combat_log_volley_arrows_killed", *e, damageEach);
        } else {
            run.DamageLine("combat_log_volley_arrows_damaged", *e, damageEach);
            // The draw comes last, so the stream moves on only for poisonous arrows on an enemy
            // that can be poisoned. The range gives 0 to 99, and 50 of those values pass.
            if (poison > 0 && e->CanBePoisoned() && run.random().Range(0, 100) < 50) {
                e->AddStatusEffect(std::make_unique<EnemyEffect::EnemyPoisoned>(poison));
                run.Text(*e, ev::PaletteColor::Poison, "floating_poisoned");
                run.LogEnemy(Gendered(*e, "combat_log_volley_arrows_poison_him",
                                      "combat_log_volley_arrows_poison_her",
                                      "combat_log_volley_arrows_poison_it"),
                             *e);
            }
            if (tips.cripple > 0 && e->Cripple(tips.cripple)) {
                run.Text(*e, ev::PaletteColor::Cripple, "floating_crippled");
                run.LogEnemy(Gendered(*e, "combat_log_volley_arrows_cripple_him",
                                      "combat_log_volley_arrows_cripple_her",
                                      "combat_log_volley_arrows_cripple_it"),
                             *e, true, e->Damage, CombatLog::Color::Red);
            }
        }
    }
    // Hit or miss, the arrow sticks where it landed for a while.
    run.Sound(SoundEffects::ArmorHit);
    run.Emit(ev::EffectAtPoint{EffectPrefab::WobblingArrow, arrow.row, arrow.column, 2.0f,
                               ev::EffectPlace::Board, arrow.angle});
}

}  // namespace

// Asks the same query as the axes use for their targets, so with `armor` equal to their damage,
// true means that they have someone to hit.
bool HasEnemiesWithArmorBelow(const ShapesArray& board, int armor) {
    return !BoardRules::GetAllEnemiesWithArmorBelow(board, armor).empty();
}

// Works in three stages: all landing points are drawn, then all launches and flights, and only
// then are the hits resolved in landing order. `run` is taken by value so that it lives in the
// coroutine across the pauses.
eng::Routine VolleyOfArrows(EffectRun run, int damageEach, int numberOfArrows) {
    const GameState kept = KeepState(run);
    const Monster* m = run.turn.grusk;
    ArrowTips tips;
    tips.damage = damageEach;
    tips.poison = m && m->ArrowsArePoisonous ? m->GetPoisonDamage() : 0;
    tips.cripple = m ? static_cast<int>(m->SumOfItems(ItemStat::CrippleAmount)) : 0;
    const float aim = m ? m->GetBetterAimBonusChance() : 0.0f;
    // These pointers serve only for aiming, which is over before the first pause; later hits look
    // the enemy up on the board again.
    const std::vector<Enemy*> enemies = BoardRules::GetAllEnemies(run.shapes());
    // The floor of 0.01 keeps the division by the speed below from dividing by zero.
    const float speed =
        run.turn.settings ? std::max(0.01f, run.turn.settings->timings.GameSpeedFactor) : 1.0f;
    run.LogPlural("combat_log_volley_arrows", numberOfArrows, CombatLog::Color::Blue);
    // The board's background: the board and half a cell around it.
    constexpr float centre = 2.5f, half = 3.5f;
    // A negative count becomes no arrows; cast straight to size_t it would ask for a huge vector.
    std::vector<Arrow> arrows(static_cast<size_t>(std::max(0, numberOfArrows)));
    for (Arrow& a : arrows) {
        // Points run from -1 to 6 in both directions, so some arrows come down beside the board
        // and hit nothing.
        a.column = centre + half * run.Between(-1.0f, 1.0f);
        a.row = centre + half * run.Between(-1.0f, 1.0f);
        // The chance is drawn before the enemy list is checked, so each arrow uses this draw even
        // with no aim bonus. An aimed arrow replaces its random point with one at most 0.2 cells
        // off the target: column 3 gives 2.8 to 3.2, which still rounds to 3.
        if (aim > run.Draw() && !enemies.empty()) {
            const Enemy* target = run.random().Pick(enemies);
            a.column = static_cast<float>(target->Column) + run.Between(-0.2f, 0.2f);
            a.row = static_cast<float>(target->Row) + run.Between(-0.2f, 0.2f);
        }
    }
    // Launch time of the next arrow. It moves on only when the drawn gap is positive, about one
    // time in 21 for a range of -2 to 0.1.
    float launch = 0;
    for (size_t i = 0; i < arrows.size(); ++i) {
        Arrow& a = arrows[i];
        a.index = static_cast<int>(i);
        // Mind the units: `fromColumn` is in world units and is divided by the cell size where it
        // is used, while `fromRow` is already in cells. Without the random spread, the start is
        // column 2.5 - 1.5625 = 0.9375 and row -3 + 4.6875 = 1.6875.
        const float fromColumn = -2.0f * run.Between(0.9f, 1.1f);
        const float fromRow = 6.0f * run.Between(0.9f, 1.1f) / kCellWorldSize;
        const float dx = a.column - (kSkillButtonsColumn + fromColumn / kCellWorldSize);
        const float dy = a.row - (kSkillButtonsRow + fromRow);
        const float distance = std::sqrt(dx * dx + dy * dy) * kCellWorldSize;
        a.angle = std::atan2(dy, dx) * 57.29578f;
        // Five cells are 6.4 world units, so 0.64 seconds at speed 1 and 0.32 at speed 2, before
        // the spread of up to a tenth either way.
        const float flight = distance / kArrowSpeed / speed * run.Between(0.9f, 1.1f);
        run.Emit(ev::MissileThrown{ev::Missile::Arrow, fromRow, fromColumn / kCellWorldSize, a.row,
                                   a.column, launch, flight});
        a.lands = launch + flight;
        // Now and then a short pause before the next arrow; mostly they leave together.
        if (const float gap = run.Between(-2.0f, 0.1f); gap > 0) launch += gap;
    }
    // A near arrow may overtake one launched before it, so launch order is not landing order. The
    // stable sort keeps arrows landing together in launch order.
    std::stable_sort(arrows.begin(), arrows.end(),
                     [](const Arrow& a, const Arrow& b) { return a.lands < b.lands; });
    std::vector<int> columns;
    float now = 0;
    for (const Arrow& a : arrows) {
        // Waits only for the time since the last landing: landings at 0.5, 0.5 and 0.8 give pauses
        // of 0.5, none and 0.3.
        if (a.lands > now) co_await Pause(run, a.lands - now);
        now = std::max(now, a.lands);
        ArrowLands(run, a, tips, columns);
    }
    co_await FinishFrame(run, std::move(columns), kept, {.score = false, .unlocked = false});
}

// Chooses all targets before the flight and resolves them together after it, in throwing order. An
// enemy stands in `struck` once for each axe aimed at it.
eng::Routine ThrowAxes(EffectRun run, int damageEach, int numberOfAxes) {
    const GameState kept = KeepState(run);
    if (numberOfAxes > 2) run.Achievement(Achievements::HOW_DID_YOU_DO_THAT);
    run.Sound(SoundEffects::Throw);
    std::vector<Enemy*> candidates =
        BoardRules::GetAllEnemiesWithArmorBelow(run.shapes(), damageEach);
    // `thrown` holds those who already have an axe in this round and becomes the candidate list
    // when the round is complete. With two enemies and three axes, both get one and the third goes
    // to either.
    std::vector<Enemy*> thrown, struck;
    run.LogPlural("combat_log_throw_axes", numberOfAxes, CombatLog::Color::Blue);
    for (int i = 0; i < numberOfAxes && !candidates.empty(); ++i) {
        const int pick = run.random().Range(0, static_cast<int>(candidates.size()));
        Enemy* target = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        thrown.push_back(target);
        // Every candidate takes an axe before any takes a second.
        if (candidates.empty()) candidates = std::exchange(thrown, {});
        const float dx = run.Between(-0.5f, 0.5f), dy = run.Between(-0.5f, 0.5f);
        run.Emit(ev::MissileThrown{ev::Missile::Axe, dy / kCellWorldSize, dx / kCellWorldSize,
                                   static_cast<float>(target->Row),
                                   static_cast<float>(target->Column), 0, kAxeFlight});
        struck.push_back(target);
    }
    // The flight is waited out in two halves so that the throwing sound plays again midway.
    co_await Pause(run, kAxeFlight * 0.5f);
    run.Sound(SoundEffects::Throw);
    co_await Pause(run, kAxeFlight * 0.5f);
    run.Sound(SoundEffects::SpikeTrap);
    std::vector<int> columns;
    std::vector<const Enemy*> dead;
    for (Enemy* e : struck) {
        // Further axes for an enemy killed in this loop are dropped; otherwise its kill would be
        // counted twice.
        if (std::find(dead.begin(), dead.end(), e) != dead.end()) continue;
        if (e->DealDamage(damageEach, 0)) {
            dead.push_back(e);
            MissileKill(run, *e, columns, true);
            run.DamageLine("combat_log_thrown_axe_killed", *e, damageEach);
        } else {
            run.DamageLine("combat_log_thrown_axe_damage", *e, damageEach);
        }
    }
    co_await FinishFrame(run, std::move(columns), kept, {.score = false, .unlocked = false});
}

// Bites first and stuns in a second pass, so all bite draws come before any stun draw. Enemies the
// bats missed count as survivors and can be stunned as well.
eng::Routine BatCall(EffectRun run, int minDamage, int maxDamage) {
    const GameState kept = KeepState(run);
    const std::vector<Enemy*> targets = BoardRules::GetAllEnemies(run.shapes());
    run.Look(EffectPrefab::Bats, 2.5f, 2.5f, 5.0f);
    run.Sound(SoundEffects::Bats);
    co_await Pause(run, 2.0f);
    run.Log("combat_log_bat_call");
    std::vector<int> columns;
    std::vector<Enemy*> survivors;
    for (Enemy* e : targets) {
        if (run.Draw() < 0.5f) {
            const int damage = run.Between(minDamage, maxDamage);
            if (e->DealDamage(damage, INT_MAX)) {
                // Carried off by the bats: no explosion.
                MissileKill(run, *e, columns, false);
                run.DamageLine("combat_log_bat_call_killed", *e, damage);
                continue;
            }
            run.DamageLine("combat_log_bat_call_damage", *e, damage);
        }
        survivors.push_back(e);
    }
    for (Enemy* e : survivors)
        if (run.Draw() < 0.5f) {
            e->AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
            run.LogEnemy("combat_log_bat_stun", *e);
        }
    // The refill and the score are done here, ahead of the last pause, so the closing frame gets
    // no columns and leaves the score out.
    if (run.board) {
        if (!columns.empty()) run.board->Refill(columns, RefillTiles::Any, true);
        run.board->CalculateScore();
    }
    co_await Pause(run, 1.0f);
    co_await FinishFrame(run, {}, kept, {.score = false});
}

// The random centre is drawn even when an enemy then replaces it, so the two draws are always
// used. Clamping keeps the whole square on the board: an enemy in column 0 gives centre 1,
// covering columns 0 to 2.
std::pair<int, int> BombCentre(const EffectRun& run) {
    int x = run.Between(1, ShapesArray::Columns - 2);
    int y = run.Between(1, ShapesArray::Rows - 2);
    const std::vector<Enemy*> enemies = BoardRules::GetAllEnemies(run.shapes());
    if (!enemies.empty()) {
        const Enemy* e = run.random().Pick(enemies);
        x = std::clamp(e->Column, 1, ShapesArray::Columns - 2);
        y = std::clamp(e->Row, 1, ShapesArray::Rows - 2);
    }
    return {x, y};
}

namespace {

// One enemy dying in the blast: its experience into the sum, the counts, a boss's Fez and its
// wave's end claimed, and what it leaves. True when it was a boss whose death was claimed.
bool BombKill(const EffectRun& run, Enemy& e, int xpBonus, int& xpSum, float highRisk, bool cursed,
              float diamondChance) {
    // The bonus is added for each kill, not once per bomb.
    xpSum += xpBonus + e.GetXPGain();
    if (e.TypeOfEnemy == EnemyType::EarthElemental) run.Achievement(Achievements::EFFICIENT_MINING);
    if (e.Config) run.Emit(ev::Sound{e.Config->GetDeathSound(), ev::SoundChannel::Combat, true});
    bool bossDied = false;
    Unlockables* u = run.turn.unlockables;
    if (e.IsBoss()) {
        // The Fez and the unlock depend on the claim succeeding, while the boss kill count below
        // goes up either way. A kind unlocked by this death pays 2 Fez instead of 1.
        if (turn::ClaimBossDefeat(e)) {
            bossDied = true;
            int fez = 1;
            if (u && !u->hasUnlocked(e.TypeOfEnemyToUnlock)) {
                u->UnlockType(e.TypeOfEnemyToUnlock);
                fez = 2;
            }
            run.Emit(ev::FezEarned{fez});
        }
        if (u) u->statsCounter.AddKills(0, 1);
    } else if (u) {
        u->statsCounter.AddKills(1, 0);
    }
    if (run.turn.values) run.turn.values->questValues.AddKillCount(e.TypeOfEnemy);
    run.LogEnemy("combat_log_bomb_kill", e);
    // A drop takes the enemy's cell; the enemy then only leaves the scene.
    turn::DropLoot(run.turn, e, highRisk, cursed, diamondChance, nullptr);
    TakeOff(run, e, true);
    return bossDied;
}

}  // namespace

// The centre is fixed before the dynamite flies, but the tiles are collected after it lands, so
// the blast takes what stands there then. Kills are handled one by one, while their experience is
// paid once at the end.
eng::Routine NukeRandom3x3Tiles(EffectRun run, bool fConsumable) {
    const GameState kept = KeepState(run);
    const Monster* m = run.turn.grusk;
    const float highRisk =
        m && m->HasStatusEffect(StatusEffectType::HighRisk) ? GruskRules::kHighRiskExtraReward : 0;
    const bool cursed = run.turn.values && run.turn.values->wavebonus.cursed;
    const float diamondChance = m ? m->GetExtraDiamondChance() : 0;
    const auto [x, y] = BombCentre(run);
    if (fConsumable) {
        run.Emit(ev::MissileThrown{ev::Missile::Dynamite, 0, 0, static_cast<float>(y),
                                   static_cast<float>(x), 0, kDynamiteFlight});
        co_await Pause(run, kDynamiteFlight);
        run.Sound(SoundEffects::Bomb);
    }
    const std::vector<Shape*> blasted =
        BoardRules::GetAllShapesSurrounding(run.shapes(), x, y, 1, 1);
    run.Look(EffectPrefab::Nuke, static_cast<float>(y), static_cast<float>(x), 5.0f);
    run.Emit(ev::CameraShook{1.0f});
    const int xpBonus = m ? m->GetXPBonus() : 0;
    const int bossDamage = m ? 10 * m->GetWeaponTileDamage() : 0;
    int xpSum = 0, kills = 0;
    bool bossDied = false;
    std::vector<int> columns;
    for (Shape* s : blasted) {
        // Columns are read before the tile is removed. A big tile reaching out of the square goes
        // whole, so its columns outside the square are listed too.
        AddDistinct(columns, s->GetColumns());
        if (auto* e = BoardRules::AsEnemy(s)) {
            // Only bosses are dealt damage; other enemies skip the call and die outright. A weapon
            // tile damage of 7 means 70 to a boss.
            if (e->IsBoss() && !e->DealDamage(bossDamage, INT_MAX)) {
                run.DamageLine("combat_log_bomb_damage", *e, bossDamage);
                continue;
            }
            // The |= runs the kill for every enemy and keeps an earlier true; a short-circuiting
            // || with `bossDied` first would skip later kills.
            bossDied |= BombKill(run, *e, xpBonus, xpSum, highRisk, cursed, diamondChance);
            ++kills;
            continue;
        }
        if (s->Type == TileType::Diamond) {
            run.Achievement(Achievements::ANTI_CAPITALISM);
            run.Log("combat_log_blasted_diamond");
        } else if (s->Type == TileType::Chest) {
            run.Achievement(Achievements::ARE_YOU_INSANE);
            run.Log("combat_log_blasted_chest");
        } else if (s->Type == TileType::Tentacle) {
            run.Log("combat_log_blasted_tentacle");
        }
        TakeOff(run, *s, false);
    }
    // Nine kills need a separate enemy in each cell of the square, since a big one counts once.
    if (kills == 9) run.Achievement(Achievements::BOMB_MASTER);
    if (xpSum > 0) {
        TurnContext turn = run.turn;
        // The text and the log show what AddXP returns, not the sum passed in.
        const int gained = GruskRules::AddXP(turn, xpSum);
        run.Emit(ev::FloatingText{ev::TextAnchor::XPLabel, ev::PaletteColor::XP, {}, gained});
        run.LogPlural("combat_log_xp_gain", gained, CombatLog::Color::Blue);
    }
    // Without a board there is nothing to refill, but the state must still go back or the turn
    // would stay in Animating.
    if (!run.board) {
        Restore(run, kept);
        co_return;
    }
    // A claimed boss is marked as defeated before the refill brings new tiles.
    if (bossDied) co_await run.board->MarkBossAsDefeated();
    const int fall = run.board->Refill(columns, RefillTiles::Any, true);
    co_await Pause(run, FallSeconds(fall));
    run.board->CalculateScore();
    co_await run.board->ShowUnlockedEnemies();
    co_await run.board->CheckQuest();
    if (run.turn.grusk) run.turn.grusk->RemoveStatusEffects(StatusEffectType::TreasureHunt);
    EnsurePossibleCombination(run);
    Restore(run, kept);
    run.board->UpdatePossibleReceivingDamage();
}

// Both refusals come before the draw and the count, so a refused throw changes nothing. On success
// the bomb's routine is handed over in `thrown` for the caller to run.
bool ThrowConsumableExplosive(EffectRun run, eng::Routine& thrown) {
    Monster* m = run.turn.grusk;
    if (!m || m->NumberOfConsumableExplosives <= 0) return false;
    if (run.turn.turn && run.turn.turn->state != GameState::None) return false;
    // The draw stands before the skill check, so each throw uses one draw whether or not the Grusk
    // has the skill.
    const bool kept = run.Draw() < kConsiderateConsumerChance &&
                      m->HasSkill(Skill::SkillType::ConsiderateConsumer);
    if (!kept) m->NumberOfConsumableExplosives -= 1;
    thrown = NukeRandom3x3Tiles(run, true);
    return true;
}

}  // namespace grusk::BoardEffects
