/*
 * Carries out effects that change many tiles at once: collecting, transforming, freezing or
 * clearing them. The collecting effects share one path: the Grusk's values are read once, each
 * tile flies off and adds to a running total, and after the loop each total is credited in one go,
 * followed by the refill of the columns touched. Most of the longer effects take the game state
 * with `KeepState` before their first change and hand it to `FinishFrame` or `Restore` at the end.
 * Those that suspend take their `EffectRun` by value, so that it lives as long as the routine.
 */
#include "turn/effects/BoardChanges.h"

#include <algorithm>
#include <memory>

#include "core/Immunity.h"
#include "enemies/EnemyEffect.h"
#include "player/ActiveSkill.h"
#include "player/Monster.h"
#include "tile/Shape.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"
#include "turn/GruskRules.h"
#include "turn/TileChanges.h"
#include "turn/TurnFlow.h"

namespace grusk::BoardEffects {

namespace {

/// Health per point of experience while potions bring wisdom.
constexpr float kWisdomHealthPerXP = 0.3f;
/// Shields and potions share this many collection sounds.
constexpr int kCollectSounds = 5;

// What the collected tiles add up to. Armour counts in shield tiles, as the Grusk's armour
// takes it; health and gold in points.
struct Totals {
    // `health` may fall below zero, as poison subtracts from it. `columns` holds each column once,
    // however many tiles it lost, and is what the refill works on.
    int health = 0, shields = 0, gold = 0, mana = 0;
    int soundsLeft = kCollectSounds;
    std::vector<int> columns;
};

struct Gains {
    int potion = 0, gold = 0;
    float poisonResistance = 0;
    float potionBonus = 0, goldBonus = 0, armorBonus = 0;
};

// Read once before the loop, so that every tile of one effect counts by the same values. Without a
// Grusk all stay 0: tiles still leave the board, but potions and coins are worth nothing.
Gains ReadGains(const EffectRun& run) {
    Gains g;
    if (const Monster* m = run.turn.grusk) {
        g.potion = m->GetPotionTileEfficiency();
        g.gold = m->GetGoldTileEfficiency();
        g.poisonResistance = m->GetResistance(Resistance::Poison);
        g.potionBonus = m->PotionBonusChance;
        g.goldBonus = m->GoldBonusChance;
        g.armorBonus = m->ArmorBonusChance;
    }
    return g;
}

// The tile leaves the board flying straight to the number it adds to (or to `goal`). The
// board lets it go, so the caller keeps what is returned while it still reads the tile.
[[nodiscard]] std::shared_ptr<Shape> Fly(const EffectRun& run, Shape& tile, ev::TextAnchor to,
                                         Totals& t, ev::FlightGoal goal = ev::FlightGoal::Counter) {
    // The order matters: the shared pointer and the columns are taken while the tile is still on
    // the board. After `Remove` this pointer may be all that keeps the tile alive, and `FlyOff`
    // and the caller's bonus text still read it.
    std::shared_ptr<Shape> keep = run.turn.board->Share(&tile);
    AddDistinct(t.columns, tile.GetColumns());
    run.shapes().Remove(&tile);
    TileChanges::FlyOff(run.turn, tile, to, goal, true);
    return keep;
}

// r not above the chance: the gain counts once more.
bool Bonus(const EffectRun& run, const Shape& tile, float chance, ev::PaletteColor color) {
    // One number is drawn on every call, even for a chance of 0, so the count of draws does not
    // depend on the Grusk's bonuses. At a chance of 0.2 a draw of 0.2 still wins, 0.21 does not.
    if (run.Draw() > chance) return false;
    run.Text(tile, color, "floating_bonus");
    return true;
}

void CollectShield(const EffectRun& run, Shape& tile, const Gains& g, Totals& t) {
    const auto keep = Fly(run, tile, ev::TextAnchor::ArmorLabel, t, ev::FlightGoal::Icon);
    t.shields += 1;
    // The bonus adds one whole shield, so a tile counts as 1 or 2. What fits as armour is settled
    // later, for the sum, in `CreditArmor`.
    if (Bonus(run, tile, g.armorBonus, ev::PaletteColor::ArmorBonus)) t.shields += 1;
}

// Only a poison potion makes the extra resistance draw, and it comes before the bonus draw. An
// empty potion, or a resisted poison one, adds nothing by itself.
void CollectPotion(const EffectRun& run, Shape& tile, const Gains& g, Totals& t) {
    const auto keep = Fly(run, tile, ev::TextAnchor::HealthLabel, t);
    if (tile.Type == TileType::Potion)
        t.health += g.potion;
    else if (tile.Type == TileType::PotionPoison && !(run.Draw() < g.poisonResistance))
        t.health -= g.potion;
    else if (tile.Type == TileType::PotionMana)
        t.mana += 1;
    // The bonus is a full healing potion whatever the kind. With a potion value of 10, an
    // unresisted poison potion gives -10 and, with the bonus, ends at 0.
    if (Bonus(run, tile, g.potionBonus, ev::PaletteColor::PotionBonus)) t.health += g.potion;
}

void CollectCoin(const EffectRun& run, Shape& tile, const Gains& g, Totals& t) {
    int gain = g.gold;
    if (tile.Type == TileType::Diamond) {
        if (run.turn.values) run.turn.values->questValues.diamondsCollected += 1;
        // The factor applies before the bonus, which repeats the whole gain: with a gold value of
        // 2 a diamond gives 10, with the bonus 20.
        gain *= 5;
    }
    const auto keep = Fly(run, tile, ev::TextAnchor::GoldLabel, t, TileChanges::GoldGoal(run.turn));
    t.gold += gain;
    if (Bonus(run, tile, g.goldBonus, ev::PaletteColor::GoldBonus)) t.gold += gain;
}

// A tentacle counts in the run's values at once and adds nothing to the totals, although it flies
// towards the health label. It makes no bonus draw.
void CollectTentacle(const EffectRun& run, Shape& tile, Totals& t) {
    if (run.turn.values) run.turn.values->EarnedTentacles += 1;
    const auto keep = Fly(run, tile, ev::TextAnchor::HealthLabel, t, ev::FlightGoal::Icon);
    run.Text(tile, ev::PaletteColor::Tentacle, "floating_tentacle");
}

void CollectSound(const EffectRun& run, Totals& t, SoundEffects sound) {
    // Only the sound is capped: with eight potions the last three are still collected, silently.
    // Coins do not draw on this allowance.
    if (t.soundsLeft <= 0) return;
    --t.soundsLeft;
    run.Sound(sound, ev::SoundChannel::PlayerAction);
}

void ShortenCooldowns(const EffectRun& run, int manaPotions) {
    // The rule takes its context by non-const reference, so it gets a local copy; a member it
    // reassigned would change only in that copy. The `Credit` functions below do the same.
    TurnContext turn = run.turn;
    ReduceSkillsCooldownByManaPotion(turn, manaPotions);
}

void Float(const EffectRun& run, ev::TextAnchor at, ev::PaletteColor color, int n,
           std::string_view field = {}) {
    run.Emit(ev::FloatingText{at, color, field, n});
}

int CreditGold(const EffectRun& run, int total) {
    TurnContext turn = run.turn;
    const int credited = GruskRules::AddGold(turn, total);
    if (credited != 0) Float(run, ev::TextAnchor::GoldLabel, ev::PaletteColor::GoldBonus, credited);
    // Callers log this value rather than their own total, so the log agrees with what `AddGold`
    // reported.
    return credited;
}

void CreditHealth(const EffectRun& run, int total, bool logIt) {
    TurnContext turn = run.turn;
    Monster* m = turn.grusk;
    if (!m) return;
    // With this status the potions go into experience instead of health, and the early return
    // keeps the health untouched. A total of 10 gives 10 / 0.3 = 33 points, the fraction being cut
    // off; a total made negative by poison asks for negative experience.
    if (m->HasStatusEffect(StatusEffectType::WisdomPotions)) {
        const int gained = GruskRules::AddXP(
            turn, static_cast<int>(static_cast<float>(total) / kWisdomHealthPerXP));
        Float(run, ev::TextAnchor::XPLabel, ev::PaletteColor::XP, gained, "floating_xp");
        if (logIt) run.LogPlural("combat_log_wisdom_potion_xp", gained, CombatLog::Color::Yellow);
        return;
    }
    const int healed = m->DrankPotions(total);
    GruskRules::AddHealth(turn, healed);
    Float(run, ev::TextAnchor::HealthLabel, ev::PaletteColor::Health, healed);
    if (logIt) run.LogPlural("combat_log_health_gain", healed, CombatLog::Color::Yellow);
}

// The shields that fit become armour, the rest ten loot a shield. `showAll`: the armour
// number shows the whole total, even when less fitted.
void CreditArmor(const EffectRun& run, int shields, bool showAll) {
    TurnContext turn = run.turn;
    // With 7 shields of which 4 fit, 3 are left over and 30 loot is asked for. When nothing fits
    // and `showAll` is false, no armour number or log line appears and all of it goes to loot.
    const int used = GruskRules::AddArmor(turn, shields, false);
    if (showAll)
        Float(run, ev::TextAnchor::ArmorLabel, ev::PaletteColor::ArmorBonus, shields);
    else if (used >= 1)
        Float(run, ev::TextAnchor::ArmorLabel, ev::PaletteColor::ArmorBonus, used);
    // The log names the armour really used even with `showAll`, so the floating number may say 7
    // while the log says 4.
    if (showAll || used >= 1) run.LogPlural("combat_log_armor_gain", used, CombatLog::Color::Gray);
    if (const int rest = shields - used; rest != 0) {
        const int loot = GruskRules::AddLoot(turn, rest * 10);
        Float(run, ev::TextAnchor::LootLabel, ev::PaletteColor::ArmorBonus, loot);
        run.LogPlural("combat_log_loot_gain", loot, CombatLog::Color::Brown);
    }
}

// Shared end of the collecting effects. It takes the totals by value because the columns must
// survive until the refill, so callers credit everything before they move `t` in here.
eng::Routine FinishCollecting(EffectRun run, Totals t, GameState kept) {
    co_await FinishFrame(run, std::move(t.columns), kept,
                         {.unlocked = false, .endsTreasureHunt = true});
}

// The player's pick of a tile, then the tile becomes `into`.
eng::Routine PickAndReplace(EffectRun run, TileType pickType, bool inclusive, TileType into,
                            SoundEffects sound, std::string_view line) {
    const GameState kept = KeepState(run);
    Shape* target = nullptr;
    // Without a board no selection is opened, the target stays null and the routine goes straight
    // to restoring the state.
    if (run.board) {
        EffectBoard* board = run.board;
        board->BeginTargetSelection(pickType, inclusive);
        // Without a presenter nothing waits for the pick: the selection is closed right after it
        // was opened, and `EndTargetSelection` decides what comes back. Begin and end stay paired
        // either way.
        if (run.presenter)
            co_await run.presenter->WaitWhile(
                [board] { return !board->TargetSelectionFinished(); });
        target = board->EndTargetSelection();
    }
    if (target) {
        ReplaceTile(run, *target, into, true, false);
        run.Sound(sound, ev::SoundChannel::PlayerAction);
        // `line` is a view that is read only after the player's pick, so callers must pass text
        // that outlives the routine, such as a literal.
        run.Log(line);
        co_await Pause(run, Constants::MoveAnimationMinDuration);
    }
    // The tile was swapped in its place, so no column needs a refill and restoring the state is
    // enough.
    Restore(run, kept);
}

}  // namespace

eng::Routine CollectSingleTiles(EffectRun run) {
    const GameState kept = KeepState(run);
    ChainContext rules;
    // The list is settled before the first tile leaves, so gaps made by the loop below do not turn
    // further tiles into single ones.
    std::vector<Shape*> single = BoardRules::GetSingleShapes(run.shapes(), rules);
    // Swords, enemies, chests and stones stay on the board even when single. Kinds that the loop
    // below has no branch for stay as well.
    std::erase_if(single, [](const Shape* s) {
        return s->IsSword(false) || s->Type == TileType::Enemy || s->Type == TileType::Chest ||
               s->Type == TileType::Stone;
    });
    const Gains g = ReadGains(run);
    Totals t;
    for (Shape* s : single) {
        if (s->IsShield()) {
            CollectShield(run, *s, g, t);
            CollectSound(run, t, SoundEffects::ArmorCollected);
        } else if (s->IsPotion()) {
            CollectPotion(run, *s, g, t);
            CollectSound(run, t, SoundEffects::PotionHeals);
        } else if (s->Type == TileType::Gold || s->Type == TileType::Diamond) {
            CollectCoin(run, *s, g, t);
        } else if (s->Type == TileType::Tentacle) {
            CollectTentacle(run, *s, t);
        } else if (s->Type == TileType::Chain) {
            AddDistinct(t.columns, s->GetColumns());
        }
    }
    ShortenCooldowns(run, t.mana);
    // Each kind is credited as one sum, giving one floating number and one log line. A sum of 0 is
    // skipped: two potions and two unresisted poison ones of equal value, without bonuses, show
    // nothing.
    if (t.gold != 0) {
        const int credited = CreditGold(run, t.gold);
        run.LogPlural("combat_log_collected_gold", credited, CombatLog::Color::Yellow);
    }
    if (t.health != 0) CreditHealth(run, t.health, true);
    if (t.shields != 0) CreditArmor(run, t.shields, false);
    co_await FinishCollecting(run, std::move(t), kept);
}

eng::Routine CollectAllPotions(EffectRun run) {
    const GameState kept = KeepState(run);
    const Gains g = ReadGains(run);
    Totals t;
    // The order of the kinds fixes the order of the random draws. Empty potions are taken too;
    // they clear their cell and can still win the bonus.
    for (TileType kind :
         {TileType::Potion, TileType::PotionEmpty, TileType::PotionMana, TileType::PotionPoison})
        for (Shape* s : run.shapes().GetAllOfType(kind)) {
            CollectPotion(run, *s, g, t);
            CollectSound(run, t, SoundEffects::PotionHeals);
        }
    ShortenCooldowns(run, t.mana);
    // Passing false keeps the health or experience gained out of the combat log; the floating
    // number still shows.
    if (t.health != 0) CreditHealth(run, t.health, false);
    co_await FinishCollecting(run, std::move(t), kept);
}

eng::Routine CollectAllCoins(EffectRun run) {
    const GameState kept = KeepState(run);
    const Gains g = ReadGains(run);
    Totals t;
    for (TileType kind : {TileType::Gold, TileType::Diamond})
        for (Shape* s : run.shapes().GetAllOfType(kind)) {
            CollectCoin(run, *s, g, t);
            // One sound a coin, without the cap of `CollectSound`.
            run.Sound(SoundEffects::GoldCollect, ev::SoundChannel::PlayerAction);
        }
    if (t.gold != 0) {
        const int credited = CreditGold(run, t.gold);
        run.LogPlural("combat_log_skill_steal", credited, CombatLog::Color::Yellow);
    }
    co_await FinishCollecting(run, std::move(t), kept);
}

eng::Routine CollectAllShields(EffectRun run) {
    const GameState kept = KeepState(run);
    const Gains g = ReadGains(run);
    Totals t;
    for (Shape* s : run.shapes().GetAllShields()) {
        CollectShield(run, *s, g, t);
        run.Sound(SoundEffects::ArmorCollected, ev::SoundChannel::PlayerAction);
    }
    // `showAll` is true here: the armour number shows all shields collected, even those that
    // turned into loot.
    if (t.shields != 0) CreditArmor(run, t.shields, true);
    co_await FinishCollecting(run, std::move(t), kept);
}

eng::Routine TransformTiles(EffectRun run, TileType from, TileType to, float chance, int atLeast) {
    const GameState kept = KeepState(run);
    std::vector<Shape*> candidates = run.shapes().GetAllOfType(from);
    std::vector<Shape*> chosen;
    // One draw for each candidate, in board-list order; a draw equal to the chance still counts.
    for (Shape* s : candidates)
        if (!(run.Draw() > chance)) chosen.push_back(s);
    // Tops the choice up to the minimum. With 10 candidates, `atLeast` 3 and one hit, two more are
    // picked from the other nine. Removing the hits first keeps a tile from being chosen twice,
    // and with too few candidates the loop ends when they run out.
    if (atLeast > 0) {
        std::erase_if(candidates, [&chosen](Shape* s) {
            return std::find(chosen.begin(), chosen.end(), s) != chosen.end();
        });
        while (!candidates.empty() && static_cast<int>(chosen.size()) < atLeast) {
            const int i = run.random().Range(0, static_cast<int>(candidates.size()));
            chosen.push_back(candidates[static_cast<size_t>(i)]);
            candidates.erase(candidates.begin() + i);
        }
    }
    // The type is tested again right before the swap, so a chosen tile that is no longer of kind
    // `from` is passed over.
    for (Shape* s : chosen)
        if (s->Type == from) ReplaceTile(run, *s, to, true, false);
    co_await Pause(run, 1.0f);
    // The column list is empty because tiles were exchanged in place and left no gaps.
    co_await FinishFrame(run, {}, kept, {.score = false, .unlocked = false});
}

eng::Routine RepairShieldsAndSwords(EffectRun run) {
    const GameState kept = KeepState(run);
    run.Log("combat_log_tinkering");
    // Repaired tiles match neither broken kind, so none is replaced twice. An empty cell fails
    // both tests.
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (Shape* s = run.shapes()(r, c); s && s->Type == TileType::ShieldBroken)
                ReplaceTile(run, *s, TileType::Shield, false, true);
            else if (s && s->Type == TileType::SwordBroken)
                ReplaceTile(run, *s, TileType::Sword, false, true);
    co_await Pause(run, 1.0f);
    co_await FinishFrame(run, {}, kept, {.score = false, .unlocked = false});
}

eng::Routine EnchantASword(EffectRun run) {
    // Not a coroutine itself: it hands on the routine of `PickAndReplace`, which holds its own
    // copy of `run`.
    return PickAndReplace(run, TileType::Sword, true, TileType::SwordMagic,
                          SoundEffects::EnchantSpell, "combat_log_enchant_sword");
}

eng::Routine SpawnAChainTile(EffectRun run) {
    return PickAndReplace(run, TileType::Enemy, false, TileType::Chain, SoundEffects::TileChain,
                          "combat_log_spawn_a_chain");
}

eng::Routine FreezeEnemiesAndTiles(EffectRun run) {
    run.Sound(SoundEffects::Blizzard);
    run.Emit(ev::EffectAtPoint{EffectPrefab::Blizzard, 0, 0, 6.0f, ev::EffectPlace::SkillButtons});
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            Shape* s = run.shapes()(r, c);
            if (!s) continue;
            if (auto* e = BoardRules::AsEnemy(s)) {
                // Immunity is tested first, so an immune enemy uses up no random number. The
                // others freeze on a draw of 0.5 or more.
                if (e->IsImmune(Immunity::Ice) || !(run.Draw() >= 0.5f)) continue;
                run.Sound(SoundEffects::IceSpellFreeze);
                e->AddStatusEffect(std::make_unique<EnemyEffect::EnemyFrozen>());
                run.Text(*e, ev::PaletteColor::Stunned, "floating_frozen");
                run.LogEnemy("combat_log_enemy_frozen", *e);
            } else if (run.Draw() < 0.1f) {
                FreezeTile(run, *s);
                run.Sound(SoundEffects::IceSpellFreeze);
            }
        }
    // Nothing left the board, so the effect ends with a pause and no refill.
    co_await Pause(run, 2.0f);
}

eng::Routine ShrinkABoss(EffectRun run) {
    std::vector<Enemy*> bosses;
    for (Shape* s : run.shapes().GetAllOfType(TileType::Enemy))
        if (auto* e = BoardRules::AsEnemy(s); e && e->IsBoss()) bosses.push_back(e);
    // With several bosses one is picked at random and only that one shrinks. Without a boss no
    // random number is used and only the pause remains.
    if (!bosses.empty()) {
        Enemy* boss = run.random().Pick(bosses);
        boss->MakeNormal();
        run.Emit(ev::EnemyShrunk{boss->Row, boss->Column});
        run.LookAt(EffectPrefab::Shrink, *boss, 10.0f);
        // A shrunk boss counts as defeated. The claim is tested before the board, so it is made
        // even when there is no board to tell, and the routine waits for the board's part only if
        // the claim succeeds.
        if (turn::ClaimBossDefeat(*boss) && run.board) co_await run.board->MarkBossAsDefeated();
    }
    co_await Pause(run, 1.0f);
}

void StartFlightAnimation(const EffectRun& run) {
    run.Look(EffectPrefab::Flight, ShapesArray::Rows / 2, ShapesArray::Columns / 2, 5.0f);
}

eng::Routine RemoveAllShapesWithoutNewMonsters(EffectRun run) {
    const GameState kept = KeepState(run);
    std::vector<int> columns;
    for (Shape* s : run.shapes().GetAll()) {
        if (!s) continue;
        // The columns are read before `TakeOff`, while the tile is certain to exist.
        AddDistinct(columns, s->GetColumns());
        TakeOff(run, *s, false);
    }
    co_await FinishFrame(run, std::move(columns), kept,
                         {.score = false,
                          .unlocked = false,
                          .endsTreasureHunt = true,
                          .tiles = RefillTiles::WithoutEnemies});
}

// Only reports a jolt for each matching enemy; the board itself does not change.
void WiggleEnemiesWithSkill(const EffectRun& run, SpecialEnemySkills skill) {
    for (Enemy* e : BoardRules::GetAllEnemies(run.shapes()))
        if (e->HasSkill(skill)) run.Emit(ev::TileJolted{e->Row, e->Column, true});
}

void WiggleTheBoss(const EffectRun& run) {
    for (Enemy* e : BoardRules::GetAllEnemies(run.shapes()))
        if (e->IsBoss()) run.Emit(ev::TileJolted{e->Row, e->Column, true});
}

void SpawnMagicSwords(const EffectRun& run, int number) {
    // Accepts ordinary one-cell tiles only. A null pointer does not fit, which lets the search
    // below start from null and pass over empty cells.
    auto fits = [](const Shape* s) {
        return s && s->Type != TileType::Enemy && s->Type != TileType::SwordMagic &&
               s->Width == 1 && s->Height == 1;
    };
    // The check is repeated for each sword because the one before used up a fitting tile. With
    // three fitting tiles and `number` 5, three swords are placed and the fourth round returns.
    for (int i = 0; i < number; ++i) {
        const std::vector<Shape*> all = run.shapes().GetAll();
        // With no such tile left the search could never end: the rest are not placed.
        if (std::none_of(all.begin(), all.end(), fits)) return;
        Shape* s = nullptr;
        // Cells are drawn until one fits, which gives every fitting cell the same chance. The
        // count of random draws therefore depends on the board.
        while (!fits(s))
            s = run.shapes()(run.random().Range(0, ShapesArray::Rows),
                             run.random().Range(0, ShapesArray::Columns));
        ReplaceTile(run, *s, TileType::SwordMagic, true, false);
    }
}

eng::Routine RemoveAllShapes(EffectRun run) {
    for (Shape* s : run.shapes().GetAll())
        if (s) TakeOff(run, *s, false);
    // Without a board the tiles are gone but nothing can refill them, so the routine ends at once.
    // Otherwise all six columns are refilled, enemies allowed, and the pause lasts as long as the
    // fall.
    if (!run.board) co_return;
    const int fall = run.board->Refill({0, 1, 2, 3, 4, 5}, RefillTiles::Any, false);
    co_await Pause(run, FallSeconds(fall));
}

void CheckAndSpawnChestAtRandomLocation(const EffectRun& run) {
    // Row and column are drawn in two statements, row first, and both are used up even when the
    // cell turns out unfit. There is a single try, so the call may place no chest.
    const int row = run.random().Range(0, ShapesArray::Rows);
    const int column = run.random().Range(0, ShapesArray::Columns);
    Shape* s = run.shapes()(row, column);
    // An enemy or a big tile is left where it is: the cell is not the chest's to take.
    if (!s || s->Type == TileType::Enemy || s->Width != 1 || s->Height != 1) return;
    ReplaceTile(run, *s, TileType::Chest, false, false);
}

}  // namespace grusk::BoardEffects
