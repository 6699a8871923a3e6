/*
 * Creates the tiles that come onto the board and sees that a chain of three can be drawn. A refill
 * collapses columns, picks a kind for each empty cell, makes the tile, announces it with an event
 * and, for an enemy, settles kind and strength before the tile enters its cell. Rule draws come
 * from `turn.random` and draws for looks from `turn.cosmetic`, so adding or reordering a rule draw
 * changes what the later ones give. Run values, Grusk, director and unlockables may be null and
 * have fallbacks; the board and `turn.random` are used unchecked. The `ModelFiller` methods fetch
 * a context and forward here.
 */
#include "turn/Population.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/Constants.h"
#include "core/Resistance.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgradeType.h"
#include "progression/Quest.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/ChainAttack.h"
#include "turn/GameValues.h"
#include "turn/TileChanges.h"
#include "turn/TurnFlow.h"

namespace grusk {

namespace {

// The speed must be above this to count as fast; a factor of exactly 1.25 still gets the normal
// distance.
constexpr float kRefillFastSpeedFactor = 1.25f;
// The guarantee replaces the bottom row this many times at most; a board that still has
// no chain of three then gets one made on purpose.
constexpr int kMaxGuaranteePasses = 12;

// An empty cell gives false, since a `dynamic_cast` of null yields null.
bool IsBossTileOf(const Shape* s) {
    auto* e = dynamic_cast<const Enemy*>(s);
    return e && e->IsBoss();
}

bool IsBigTile(const Shape* s) {
    return s && (s->Width > 1 || s->Height > 1);
}

bool GruskHas(const TurnContext& turn, StatusEffectType effect) {
    return turn.grusk && turn.grusk->HasStatusEffect(effect);
}

int WaveLengthOf(const TurnContext& turn) {
    return turn.values ? Constants::WaveLength + turn.values->wavebonus.longer_wave
                       : Constants::WaveLength;
}

// A random kind of the wave; Peasant when the wave is empty (or there is no run).
EnemyType SpecialEnemyOfWave(TurnContext& turn) {
    if (!turn.values || turn.values->currentWave.empty()) return EnemyType::Peasant;
    return turn.random->Pick(turn.values->currentWave);
}

// Holds a pointer to the live chain, not a copy, so the result must not outlive the board. The
// gold rule is off unless both the run values and the Grusk are there.
ChainContext ChainRulesOf(const TurnContext& turn) {
    return {&turn.board->chain,
            turn.values && turn.grusk && turn.grusk->CanMatchAfterEnemiesWithGold(3)};
}

// Tiles of the chain being drawn that a collapse moved (the chain is then dropped).
void ReportShuffled(TurnContext& turn, const AlteredShapesInfo& moved) {
    const std::vector<Shape*>& chain = turn.board->chain;
    if (chain.empty()) return;
    ev::TilesShuffled shuffled;
    // Compares by pointer, so a tile counts as shuffled if it is itself in the chain, whatever its
    // kind or new cell.
    for (const Shape* s : moved.AlteredShapes())
        if (std::find(chain.begin(), chain.end(), s) != chain.end()) shuffled.tiles.push_back(s);
    if (!shuffled.tiles.empty()) Emit(turn.events, shuffled);
}

// A kind not yet unlocked may become a wave's boss when the game has it and it answers
// `CanSpawnAsBoss` (animals, elementals, skeletons and big demons do not).
bool CanBeBossKind(EnemyType kind) {
    auto config = EnemyConfigurations::CreateConfigFor(kind);
    return config && config->CanSpawnAsBoss();
}

// The lean of a new tile that is no enemy, up to 10 degrees either way; drawn from the
// cosmetic stream only for the tiles that lean.
float LeanOf(TurnContext& turn, const Shape& s) {
    // Enemies return before the draw, so they take nothing from the cosmetic stream.
    if (s.Type == TileType::Enemy || !turn.cosmetic) return 0;
    return turn.cosmetic->Range(-10.0f, 10.0f);
}

}  // namespace

namespace Population {

TileType RandomTile(TurnContext& turn) {
    // Returns before any draw, so a treasure hunt leaves the random stream where it was.
    if (GruskHas(turn, StatusEffectType::TreasureHunt)) return TileType::Gold;
    DifficultyAI::SpawnContext ctx;
    if (turn.values) {
        ctx.turnsInWave = turn.values->TurnsInNewWave();
        ctx.waveLength = WaveLengthOf(turn);
    }
    if (Enemy* boss = BoardRules::HasBoss(turn.board->shapes)) {
        ctx.bossOnBoard = true;
        ctx.bossAge = boss->Age;
    }
    // Without run values or a boss, the matching fields of the context keep their defaults; the
    // taunt flag is set in either case.
    ctx.awakeTaunt =
        BoardRules::HasEnemyWithSkill(turn.board->shapes, SpecialEnemySkills::Taunt, true);
    // Stands in when there is no director. It is built anew on each call, so it remembers nothing
    // between tiles.
    DifficultyAI fallback;
    const DifficultyAI& ai = turn.director ? *turn.director : fallback;
    return ai.GetPrefabToSpawn(ctx, turn.random->Value());
}

TileType RandomTileWithoutEnemies(TurnContext& turn) {
    if (GruskHas(turn, StatusEffectType::TreasureHunt)) return TileType::Gold;
    static constexpr TileType kinds[] = {TileType::Sword, TileType::Shield, TileType::Potion,
                                         TileType::Gold};
    // The upper bound is exclusive: the draws 0 to 3 match the four entries, so a new kind needs a
    // larger bound too.
    return kinds[turn.random->Range(0, 4)];
}

float EnemyDifficultyFactor(const TurnContext& turn, bool strong) {
    // Without a run there is no turn or wave to scale by, so the factor is 0.
    if (!turn.values) return 0.0f;
    DifficultyAI fallback;
    const DifficultyAI* ai = turn.director ? turn.director : &fallback;
    const GameValues& v = *turn.values;
    return ai->GetEnemyDifficultyFactor({v.Turn, v.CurrentWave, strong,
                                         GruskHas(turn, StatusEffectType::HighRisk),
                                         v.AccumulatedExtraDifficulty});
}

Shape* PlaceNewShape(TurnContext& turn, int row, int column, TileType type, int width, int height,
                     bool duringLoading, const Shape* leanOf) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Row 0 is the bottom, and `row` is the topmost row of the tile, which extends down and to the
    // right. With height 2, row 1 covers rows 1 and 0, while row 0 would reach row -1 and gives
    // null. Both corners are tested before anything is made, so a refusal leaves no tile or event
    // behind.
    if (!ShapesArray::OnBoard(row, column) ||
        !ShapesArray::OnBoard(row - height + 1, column + width - 1))
        return nullptr;
    Shape* s = &turn.board->Make(type, width, height);
    s->Assign(type, row, column);
    // Grows in from nothing; it cannot be touched until it has grown.
    const float lean = LeanOf(turn, *s);
    // Drawn in a statement of its own after the lean, which fixes the order of the two cosmetic
    // draws. Without a cosmetic stream the value is a constant 0.6.
    const float grow = turn.cosmetic ? turn.cosmetic->Range(0.2f, 1.0f) : 0.6f;
    // Announced before the enemy is configured, because configuring emits events that point at
    // this tile.
    Emit(turn.events, ev::TileMade{s, ev::TileMade::Where::Cell, lean, grow, leanOf});
    if (!duringLoading)
        if (auto* e = BoardRules::AsEnemy(s)) ConfigureEnemy(turn, *e);
    // Placed after configuring, so the search for a boss there looks at the tiles that were on the
    // board before this one.
    turn.board->Place(*s, row, column);
    // What the enemies could deal this turn, for the warning of a deadly next attack.
    if (!duringLoading) UpdateDifficultyMetric(turn, false);
    return s;
}

AlteredShapesInfo CreateNewShapesInColumns(TurnContext& turn, const std::vector<int>& columns,
                                           const std::function<TileType()>& selector) {
    AlteredShapesInfo info;
    const bool fast =
        turn.settings && turn.settings->timings.GameSpeedFactor > kRefillFastSpeedFactor;
    ShapesArray& shapes = turn.board->shapes;
    for (int column : columns) {
        // Columns off the board are skipped, not treated as an error.
        if (column < 0 || column >= ShapesArray::Columns) continue;
        for (const ShapeInfo& cell : shapes.GetEmptyItemsOnColumn(column)) {
            // An empty `selector` falls back to the normal weights, including enemies.
            TileType t = selector ? selector() : RandomTile(turn);
            Shape* s = &turn.board->Make(t);
            s->Assign(t, cell.Row, column);
            const float lean = LeanOf(turn, *s);
            Emit(turn.events, ev::TileMade{s, ev::TileMade::Where::AboveColumn, lean, 0});
            // Configured while its cell is still empty. Tiles made earlier in the same refill are
            // already on the board, so a boss among them counts for the boss chance of the later
            // ones.
            if (auto* e = BoardRules::AsEnemy(s)) ConfigureEnemy(turn, *e);
            // Each new tile overwrites the distance, so the last one made counts.
            info.MaxDistance = fast ? ShapesArray::Rows - cell.Row : ShapesArray::Rows - 1;
            shapes(cell.Row, column) = s;
            info.AddObject(s);
        }
    }
    return info;
}

AlteredShapesInfo CollapseAndRefill(TurnContext& turn, const std::vector<int>& columns) {
    // The collapse has to come first: it closes the gaps, and the refill then fills the cells that
    // are left empty. Moved chain tiles are reported before any new tile is made.
    AlteredShapesInfo fallen = turn.board->shapes.Collapse(columns);
    ReportShuffled(turn, fallen);
    AlteredShapesInfo made =
        CreateNewShapesInColumns(turn, columns, [&turn] { return RandomTile(turn); });
    AlteredShapesInfo all = made;
    for (Shape* s : fallen.AlteredShapes()) all.AddObject(s);
    // The longer of the two falls sets the distance: 2 for the fallen and 5 for the new tiles
    // gives 5.
    all.MaxDistance = std::max(fallen.MaxDistance, made.MaxDistance);
    return all;
}

bool CouldMatchAny3Tiles(const TurnContext& turn) {
    return BoardRules::CouldMatchAny3Tiles(
        turn.board->shapes, GruskHas(turn, StatusEffectType::Fear), ChainRulesOf(turn));
}

// Works in two stages. Up to `kMaxGuaranteePasses` times it clears the free bottom tiles, lets the
// columns fall and refills them, testing for a chain before each pass; a board that already has
// one is left alone. If that does not help, three tiles of one kind are set on neighbouring cells.
// The moves of all passes are added up and sent as one event at the end.
void GuaranteeChainOfThree(TurnContext& turn) {
    ShapesArray& shapes = turn.board->shapes;
    std::vector<std::pair<Shape*, int>> fall;  // tile -> rows it has to move in all
    // Finds the tile's total or adds it with 0. The reference points into the vector, so it must
    // be used before the next call that adds or erases.
    auto entry = [&fall](Shape* s) -> int& {
        for (auto& [t, d] : fall)
            if (t == s) return d;
        return fall.emplace_back(s, 0).second;
    };
    // A tile made or moved in one pass can be discarded in a later one; without this the final
    // event would still list it.
    auto forget = [&fall](Shape* s) {
        fall.erase(
            std::remove_if(fall.begin(), fall.end(), [s](const auto& e) { return e.first == s; }),
            fall.end());
    };
    auto discard = [&](Shape* s) {
        // Emitted first, while the tile still has its row and column; after that it leaves the
        // fall list, the board and finally the model.
        Emit(turn.events, ev::VanishShown{s, s->Row, s->Column, 2.05f});
        forget(s);
        shapes.Remove(s);
        TileChanges::Remove(turn, *s, false);
    };

    for (int pass = 0; pass < kMaxGuaranteePasses && !CouldMatchAny3Tiles(turn); ++pass) {
        std::vector<int> columns;
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            Shape* bottom = shapes(0, c);
            // The boss and a big enemy keep their place.
            if (bottom && (IsBossTileOf(bottom) || IsBigTile(bottom) || bottom->Fixed)) continue;
            columns.push_back(c);
            if (bottom) discard(bottom);
        }
        // Nothing at the bottom may be replaced, so further passes would change nothing; the
        // placement below takes over.
        if (columns.empty()) break;
        AlteredShapesInfo fallen = shapes.Collapse(columns);
        ReportShuffled(turn, fallen);
        AlteredShapesInfo made =
            CreateNewShapesInColumns(turn, columns, [&turn] { return RandomTile(turn); });
        // Each pass counts as one row of fall. New tiles start at 1 and fallen ones gain 1, so a
        // tile made in the first pass that falls in the next two is reported with 3.
        for (Shape* s : made.AlteredShapes()) entry(s) = 1;
        for (Shape* s : fallen.AlteredShapes()) entry(s) += 1;
    }

    // Tested again because the loop also ends on its pass limit or on `break`, and the last refill
    // may have brought a chain.
    if (!CouldMatchAny3Tiles(turn)) {
        // Made on purpose: three tiles of one kind, of a kind that no status effect forbids,
        // on cells that hold no boss or big enemy: in a line (a column first, else a row)
        // where there is room, else on any three cells that follow one another, which is
        // all a chain needs when big enemies leave no straight run of three.
        TileType kind = RandomTileWithoutEnemies(turn);
        // Swords cannot be chained under Fear, so three of them would not help.
        if (GruskHas(turn, StatusEffectType::Fear) && kind == TileType::Sword)
            kind = TileType::Shield;
        // Cells off the board count as not movable, which lets the searches below try coordinates
        // past the edge. An empty cell is usable.
        auto movable = [&shapes](int r, int c) {
            if (!ShapesArray::OnBoard(r, c)) return false;
            const Shape* s = shapes(r, c);
            return !s || !(IsBossTileOf(s) || IsBigTile(s) || s->Fixed);
        };
        using Cell = std::pair<int, int>;
        auto place = [&](const std::array<Cell, 3>& cells) {
            // All three cells are checked before the first is touched, so a failed try leaves the
            // board as it was.
            for (auto [r, c] : cells)
                if (!movable(r, c)) return false;
            for (auto [r, c] : cells) {
                if (Shape* s = shapes(r, c)) discard(s);
                PlaceNewShape(turn, r, c, kind, 1, 1, false);
            }
            return true;
        };
        bool placed = false;
        // Columns are tried first (`vertical` 1 steps one row up), then rows (`vertical` 0 steps
        // one column right). The first try is the cells (0,0), (1,0) and (2,0), and the search
        // stops at the first line that fits.
        for (int vertical = 1; vertical >= 0 && !placed; --vertical)
            for (int r = 0; r < ShapesArray::Rows && !placed; ++r)
                for (int c = 0; c < ShapesArray::Columns && !placed; ++c) {
                    const int dr = vertical, dc = 1 - vertical;
                    placed =
                        place({Cell{r, c}, Cell{r + dr, c + dc}, Cell{r + 2 * dr, c + 2 * dc}});
                }
        for (int r = 0; r < ShapesArray::Rows && !placed; ++r)
            for (int c = 0; c < ShapesArray::Columns && !placed; ++c)
                for (int b = 0; b < 9 && !placed; ++b)
                    for (int n = 0; n < 9 && !placed; ++n) {
                        // `b` and `n` number the 3x3 block around a cell, row by row: 0 is one row
                        // down and one column left, 5 is 5 / 3 - 1 = 0 rows and 5 % 3 - 1 = 1
                        // column, the right-hand neighbour.
                        const Cell mid{r + b / 3 - 1, c + b % 3 - 1};
                        const Cell end{mid.first + n / 3 - 1, mid.second + n % 3 - 1};
                        // 4 is the centre, a step that stays put, and an end equal to the start
                        // goes back. Skipping these leaves three different cells.
                        if (b == 4 || n == 4 || end == Cell{r, c}) continue;
                        placed = place({Cell{r, c}, mid, end});
                    }
        if (!placed) eng::Log::Warn("No place on the board for a chain of three");
    }
    // Tiles set by the placement above are not in the list, as `PlaceNewShape` has announced them
    // in their cells. The list is empty when no pass ran.
    if (fall.empty()) return;
    ev::TilesMoved moved;
    for (auto& [s, d] : fall) moved.moves.push_back({s, d});
    Emit(turn.events, moved);
}

// Settles what a new enemy is: boss, a kind of the wave or a peasant. The tile must already be
// announced but should not yet be in its cell. The order of the draws matters: first the one that
// decides the rank, then the kind, then the strength.
void ConfigureEnemy(TurnContext& turn, Enemy& enemy) {
    if (turn.enemyBoard) enemy.board = *turn.enemyBoard;
    eng::Random& rng = *turn.random;
    DifficultyAI fallback;
    DifficultyAI& ai = turn.director ? *turn.director : fallback;
    const int turnsInWave = turn.values ? turn.values->TurnsInNewWave() : 0;
    const int waveLength = WaveLengthOf(turn);
    const bool highRisk = GruskHas(turn, StatusEffectType::HighRisk);
    const float factor = EnemyDifficultyFactor(turn, false);
    const bool noPeasants =
        turn.quest && turn.quest->HasEffect(Quests::Effect::EffectType::NO_PEASANTS);
    const bool increaseAge = turn.turn && turn.turn->increaseAgeOfNewEnemies;

    // One draw decides both; a chance of 0 never wins, even on a draw of exactly 0.
    const float v = rng.Value();
    const float bossChance = ai.GetChanceForBoss(
        turnsInWave, waveLength, BoardRules::HasBoss(turn.board->shapes) != nullptr);
    if (bossChance > 0 && v <= bossChance) {
        // The unlock state picks the boss: often a kind not yet unlocked, else one of the
        // wave's kinds.
        EnemyType kind = EnemyType::Peasant;
        // Without unlockables the boss is a random kind of the wave, and without run values it
        // stays a Peasant.
        if (turn.unlockables && turn.values) {
            std::vector<EnemyType> wave = turn.values->currentWave;
            if (wave.empty()) wave = {EnemyType::Peasant};
            kind = turn.unlockables->GetBossEnemyType(wave, turn.values->CurrentWave, turn.quest,
                                                      CanBeBossKind, rng);
        } else if (turn.values) {
            kind = SpecialEnemyOfWave(turn);
        }
        // The strength varies by up to 10 percent either way. The fifth argument makes it a boss.
        enemy.SetTypeTo(kind, factor, rng.Range(0.9f, 1.1f), true, highRisk, false, increaseAge,
                        &rng);
        Emit(turn.events, ev::EnemyKindShown{&enemy, true});
        Emit(turn.events, ev::Sound{SoundEffects::DarkBell, ev::SoundChannel::Combat});
        ai.MarkBossSpawned(turn.values ? turn.values->Turn : 0);
        // Earned when a boss appears while the kill count is still 0.
        if (turn.unlockables && turn.unlockables->statsCounter.TotalKills == 0)
            Emit(turn.events, ev::AchievementEarned{"PACIFIST"});
    } else {
        // The draw that missed the boss is used again, so the special chance includes the boss's
        // share. With chances of 0.1 and 0.3, a draw of 0.05 gives a boss, 0.2 a kind of the wave
        // and 0.5 a Peasant.
        const float special = ai.GetChanceForSpecialEnemy(noPeasants);
        EnemyType kind = special > 0 && v <= special && turn.values ? SpecialEnemyOfWave(turn)
                                                                    : EnemyType::Peasant;
        enemy.SetTypeTo(kind, factor, rng.Range(0.9f, 1.1f), false, highRisk, false, increaseAge,
                        &rng);
        Emit(turn.events, ev::EnemyKindShown{&enemy, false});
    }
    // Comes last because it reads the enemy's skills, rank and health.
    StartEffects(turn, enemy, true);
}

void StartEffects(TurnContext& turn, Enemy& enemy, bool enteringFromAbove) {
    eng::Random& rng = *turn.random;
    // Fear comes with every enemy that instills it, summoned ones too, unless the Grusk is
    // afraid already or resists.
    for (SpecialEnemySkills skill : enemy.skills) {
        // Checked for each skill anew, so once Fear has taken hold a second such skill neither
        // draws nor adds it again.
        if (skill != SpecialEnemySkills::InstillFear || !turn.grusk ||
            GruskHas(turn, StatusEffectType::Fear))
            continue;
        // The resistance is the chance to stay calm: at 0.25 a draw of 0.1 resists, while 0.25 or
        // more brings Fear.
        if (rng.Value() >= turn.grusk->GetResistance(Resistance::Fear)) {
            Emit(turn.events, ev::TileText{&enemy, ev::PaletteColor::Fear, "floating_fear"});
            turn.grusk->AddStatusEffect(StatusEffectType::Fear);
        } else {
            Emit(turn.events,
                 ev::TileText{&enemy, ev::PaletteColor::Fear, "floating_resisted_fear", 0, true});
            Emit(turn.events,
                 ev::LogText{CombatLog::TextType::EnemySkill, "combat_log_resisted_fear",
                             LogNameField(enemy), CombatLog::Color::Red});
        }
    }
    if (!enteringFromAbove) return;
    // The draw stands last in the condition, so the random stream advances here just for
    // non-bosses in a cave with the upgrade. The trap springs on about one in ten of them.
    if (turn.unlockables &&
        turn.unlockables->hasUnlocked(CaveUpgrades::BonusType::DAMAGE_NEW_ENEMIES) &&
        !enemy.IsBoss() && rng.Value() <= 0.1f) {
        // The trap takes a quarter, at least 1, and never the last point of health.
        int b = std::max(1, static_cast<int>(static_cast<float>(enemy.Health) * 0.25f));
        if (b != enemy.Health && b >= 1 && !enemy.IsImmune(Immunity::Traps)) {
            // Shown once the enemy has dropped into its cell.
            Emit(turn.events, ev::TileText{&enemy, ev::PaletteColor::Health, "floating_trap_damage",
                                           b, true, Constants::MoveAnimationMinDuration, true});
            enemy.Health -= b;
            // Lowered by the same amount as the health, which keeps the difference between the
            // two.
            enemy.HealthMaxForWakeup -= b;
        }
    }
    // Bosses are bitten too, and the trap's damage has already been taken off. With health 10 and
    // a draw of 0.65 the bite is 6; the cap keeps it below the full health.
    if (turn.values && turn.values->wavebonus.allied_spider) {
        int amount = static_cast<int>(rng.Range(0.5f, 0.8f) * static_cast<float>(enemy.Health));
        amount = std::min(amount, enemy.Health - 1);
        enemy.DealDamage(amount, std::numeric_limits<int>::max());
        // The wake-up mark is set to the health left after the bite, not lowered by the amount.
        enemy.HealthMaxForWakeup = enemy.Health;
        Emit(turn.events,
             ev::LogLine{CombatLog::TextType::Event, "combat_log_allied_spider_damage", amount,
                         CombatLog::Color::Red, LogNameField(enemy), CombatLog::Color::Blue});
    }
}

// Makes an enemy of a given kind without the rank draw, never as a boss. It is not put into a cell
// and its start effects are not run, so the caller has to see to both.
Enemy* NewEnemy(TurnContext& turn, EnemyType kind) {
    auto* e = BoardRules::AsEnemy(&turn.board->Make(TileType::Enemy));
    if (!e) return nullptr;
    if (turn.enemyBoard) e->board = *turn.enemyBoard;
    Emit(turn.events, ev::TileMade{e, ev::TileMade::Where::Nowhere, 0, 0});
    e->SetTypeTo(kind, EnemyDifficultyFactor(turn, false), turn.random->Range(0.9f, 1.1f), false,
                 GruskHas(turn, StatusEffectType::HighRisk), false,
                 turn.turn && turn.turn->increaseAgeOfNewEnemies, turn.random);
    Emit(turn.events, ev::EnemyKindShown{e, false});
    return e;
}

void InitializeBoard(TurnContext& turn) {
    // Reset before any tile is made, because the difficulty factor of the new enemies reads the
    // turn.
    if (turn.values) turn.values->Turn = 0;
    // Emitted while the old tiles still exist; `Clear` follows.
    Emit(turn.events, ev::BoardCleared{});
    turn.board->Clear();
    for (int row = 0; row < ShapesArray::Rows; ++row)
        for (int column = 0; column < ShapesArray::Columns; ++column) {
            TileType t = row >= 3 ? RandomTile(turn) : RandomTileWithoutEnemies(turn);
            PlaceNewShape(turn, row, column, t, 1, 1, false);
        }
    // Ages the tiles once the whole board is filled, so that they all start alike.
    if (turn.board->shapes.IncreaseAges())
        Emit(turn.events, ev::AchievementEarned{Achievements::NEMESIS});
}

}  // namespace Population

// --- the context's filler -------------------------------------------------------------------

void ModelFiller::InitializeShapes() {
    // The context is fetched on each call and not kept, so a collaborator exchanged between two
    // calls is picked up.
    TurnContext turn = context_();
    Population::InitializeBoard(turn);
}

TileType ModelFiller::GetRandomTile() {
    TurnContext turn = context_();
    return Population::RandomTile(turn);
}

TileType ModelFiller::GetRandomTileWithoutEnemies() {
    TurnContext turn = context_();
    return Population::RandomTileWithoutEnemies(turn);
}

AlteredShapesInfo ModelFiller::FillColumns(const std::vector<int>& columns) {
    TurnContext turn = context_();
    return Population::CollapseAndRefill(turn, columns);
}

bool ModelFiller::CouldMatchAny3Tiles() const {
    return Population::CouldMatchAny3Tiles(context_());
}

void ModelFiller::SpawnNewTilesUntilCombinationPossible() {
    TurnContext turn = context_();
    Population::GuaranteeChainOfThree(turn);
}

void ModelFiller::ConfigureEnemy(Shape& tile) {
    TurnContext turn = context_();
    // A tile that is no enemy is ignored.
    if (auto* enemy = BoardRules::AsEnemy(&tile)) Population::ConfigureEnemy(turn, *enemy);
}

Shape* ModelFiller::PlaceNewTile(int row, int column, TileType type) {
    TurnContext turn = context_();
    return Population::PlaceNewShape(turn, row, column, type, 1, 1, false);
}

// Swaps a tile for a new one-cell tile at the same row and column. If `to` is an enemy, it goes
// through the full configuration and may turn out a boss.
Shape* ModelFiller::ReplaceTile(Shape& old, TileType to) {
    TurnContext turn = context_();
    // Copied before the old tile leaves the board, so the target cell does not depend on what
    // removal does to them.
    const int row = old.Row, column = old.Column;
    turn.board->shapes.Remove(&old);
    // The new tile keeps the old one's lean, so the old one goes only after it is made.
    Shape* fresh = Population::PlaceNewShape(turn, row, column, to, 1, 1, false, &old);
    TileChanges::Remove(turn, old, false);
    return fresh;
}

Enemy* ModelFiller::NewEnemy(EnemyType kind) {
    TurnContext turn = context_();
    return Population::NewEnemy(turn, kind);
}

void ModelFiller::StartEffects(Enemy& enemy, bool enteringFromAbove) {
    TurnContext turn = context_();
    Population::StartEffects(turn, enemy, enteringFromAbove);
}

}  // namespace grusk
