/*
 * Puts tiles on the board that `sm_` manages: a full board at the start, new tiles for the gaps a
 * collapse leaves, and replacement rows when no chain of three is left. The kind of a tile is
 * drawn here and the tile itself is made by the shapes manager, while ConfigureEnemy gives an
 * enemy tile its type and strength. Draws come from the world's random generator, so adding,
 * dropping or reordering one shifts the results after it.
 */
#include "board/BoardFiller.h"

#include <algorithm>

#include "board/GameManager.h"
#include "board/Shape.h"
#include "board/ShapesManager.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/Monster.h"

namespace grusk {

void BoardFiller::InitializeShapes() {
    if (sm_.gameManager) sm_.gameManager->values.Turn = 0;
    sm_.DestroyAllShapes();
    for (int row = 0; row < ShapesArray::Rows; ++row)
        for (int column = 0; column < ShapesArray::Columns; ++column) {
            // Row 0 is the bottom, so the three lowest rows start without enemies.
            TileType t = row >= 3 ? GetRandomTile() : GetRandomTileWithoutEnemies();
            sm_.InstantiateAndPlaceNewShape(row, column, t, false);
        }
    sm_.shapes.IncreaseAges();
}

TileType BoardFiller::GetRandomTile() {
    if (sm_.monster && sm_.monster->HasStatusEffect(StatusEffectType::TreasureHunt))
        return TileType::Gold;
    int turnsInWave = sm_.gameManager ? sm_.gameManager->values.TurnsInNewWave() : 0;
    DifficultyAI fallback;
    const DifficultyAI& ai = sm_.difficultyAI ? *sm_.difficultyAI : fallback;
    auto weights = ai.GetSpawnWeights(turnsInWave);
    int i = sm_.world().random().WeightedIndex(weights);
    // The index is taken into kSpawnKinds, so the weights must stand in the same order as that
    // list; a negative index gives a sword.
    return i < 0 ? TileType::Sword : DifficultyAI::kSpawnKinds[static_cast<size_t>(i)];
}

TileType BoardFiller::GetRandomTileWithoutEnemies() {
    if (sm_.monster && sm_.monster->HasStatusEffect(StatusEffectType::TreasureHunt))
        return TileType::Gold;
    static constexpr TileType kinds[] = {TileType::Sword, TileType::Shield, TileType::Potion,
                                         TileType::Gold};
    return kinds[sm_.world().random().Range(0, 4)];
}

AlteredShapesInfo BoardFiller::FillColumns(const std::vector<int>& columns) {
    AlteredShapesInfo info = sm_.shapes.Collapse(columns);
    std::vector<int> done;
    for (int column : columns) {
        if (column < 0 || column >= ShapesArray::Columns) continue;
        if (std::find(done.begin(), done.end(), column) != done.end()) continue;
        done.push_back(column);
        auto empty = sm_.shapes.GetEmptyItemsOnColumn(column);
        if (empty.empty()) continue;
        // New tiles start stacked above the board and fall as far as the lowest gap.
        int fall = ShapesArray::Rows - empty.front().Row;
        // With six rows and the lowest gap in row 4, `fall` is 2: the tiles for rows 4 and 5 start
        // at 6 and 7 and keep their spacing. They are placed in their final cells first; the
        // position set here is where they start to be drawn.
        for (const ShapeInfo& cell : empty) {
            Shape* s = sm_.InstantiateAndPlaceNewShape(cell.Row, column, GetRandomTile(), false);
            if (!s) continue;
            s->transform().SetPosition(sm_.positionOfShape(cell.Row + fall, column));
            info.AddObject(s);
        }
        info.MaxDistance = std::max(info.MaxDistance, fall);
    }
    return info;
}

bool BoardFiller::CouldMatchAny3Tiles() const {
    const ShapesArray& b = sm_.shapes;
    // Walks the ring around a tile, whose cells reach from Row down to Row - Height + 1. A 2 x 2
    // tile at row 3, column 1 covers rows 2 to 3 and columns 1 to 2, so rows 1 to 4 and columns 0
    // to 3 are looked at.
    auto around = [&b](const Shape* s, auto&& fn) {
        for (int r = s->Row - s->Height; r <= s->Row + 1; ++r)
            for (int c = s->Column - 1; c <= s->Column + s->Width; ++c)
                if (Shape* n = b.At(r, c); n && n != s) fn(n);
    };
    for (Shape* a : b.GetAll()) {
        if (!a) continue;
        bool found = false;
        around(a, [&](Shape* m) {
            if (found || !a->CanBeMatchedWith(m)) return;
            around(m, [&](Shape* z) {
                // The middle tile is asked here because the match rule has a direction; `z` must
                // differ from `a`, or a pair would pass as three.
                if (z != a && m->CanBeMatchedWith(z)) found = true;
            });
        });
        if (found) return true;
    }
    return false;
}

void BoardFiller::SpawnNewTilesUntilCombinationPossible() {
    // Each round replaces one more row from the bottom; a handful of rounds always suffice
    // in practice, and the bound keeps a pathological draw from looping forever.
    for (int round = 0; round < 50 && !CouldMatchAny3Tiles(); ++round) {
        int row = round % ShapesArray::Rows;
        for (int column = 0; column < ShapesArray::Columns; ++column) {
            Shape* old = sm_.shapes(row, column);
            // Fixed and multi-cell tiles stay, so a row made up of them changes nothing in its
            // round.
            if (old && (old->Fixed || old->Height > 1 || old->Width > 1)) continue;
            sm_.RemoveFromScene(old);
            sm_.InstantiateAndPlaceNewShape(row, column, GetRandomTileWithoutEnemies(), false);
        }
    }
}

void BoardFiller::ConfigureEnemy(Shape& tile) {
    auto* enemy = dynamic_cast<Enemy*>(&tile);
    if (!enemy) return;
    eng::Random& rng = sm_.world().random();
    GameManager* gm = sm_.gameManager;
    // Roughly one enemy in ten is special; without a game manager it still becomes a peasant, with
    // a difficulty factor of 0.
    bool special = rng.Value() <= 0.1f;
    EnemyType kind = special && gm ? gm->GetSpecialEnemyFromWave() : EnemyType::Peasant;
    float factor = gm ? gm->GetEnemyDifficultyFactor(false) : 0.0f;
    bool highRisk = sm_.monster && sm_.monster->HasStatusEffect(StatusEffectType::HighRisk);
    enemy->SetTypeTo(kind, factor, rng.Range(0.9f, 1.1f), false, highRisk, false);
    if (enemy->Age == 0 && sm_.IncreaseAgeOfNewEnemies) enemy->Age = 1;
}

}  // namespace grusk
