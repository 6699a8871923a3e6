// How tiles enter the board, as model operations over the turn context: the kind of each
// new tile (the director's weights), a tile made in a cell or above its column, the refill of
// emptied columns, the guarantee of a chain of three, a new enemy's kind and what it brings
// with it. Each new tile is reported (`ev::TileMade`) and the scene makes its view; the rules
// draw the look's jitter from the cosmetic stream, so a turn plays alike with or without a
// scene. `ModelFiller` is the context's filler over these rules.
#pragma once

#include <functional>
#include <vector>

#include "core/EnemyType.h"
#include "core/TileType.h"
#include "tile/board/AlteredShapesInfo.h"
#include "turn/BoardFiller.h"
#include "turn/TurnContext.h"

namespace grusk {

class Enemy;
class Shape;

namespace Population {

/// The kind of the next refill tile (the director's weights; Gold while treasure hunting).
TileType RandomTile(TurnContext& turn);
/// Sword, Shield, Potion or Gold, each with chance 1/4 (Gold while treasure hunting).
TileType RandomTileWithoutEnemies(TurnContext& turn);
/// The factor by which new enemies are scaled.
float EnemyDifficultyFactor(const TurnContext& turn, bool strong);
/// Makes a tile of that kind and size in the cell, grown in from nothing; a new enemy is
/// configured unless loading. The tile is put into every cell it covers; null off the board.
/// With `leanOf`, it leans as that tile is drawn (a tile changed in place).
Shape* PlaceNewShape(TurnContext& turn, int row, int column, TileType type, int width, int height,
                     bool duringLoading, const Shape* leanOf = nullptr);
/// Fills every empty cell of the columns with a new tile made above the board;
/// `MaxDistance` is the animation distance of the new tiles.
AlteredShapesInfo CreateNewShapesInColumns(TurnContext& turn, const std::vector<int>& columns,
                                           const std::function<TileType()>& selector);
/// Collapses and refills the columns; the result lists every tile that must fall.
AlteredShapesInfo CollapseAndRefill(TurnContext& turn, const std::vector<int>& columns);
/// Whether a chain of three can be drawn now (under Fear without swords and enemies).
bool CouldMatchAny3Tiles(const TurnContext& turn);
/// Replaces the bottom row (never a boss or a big enemy) until a chain of three is possible;
/// bounded, with a fallback that always makes one.
void GuaranteeChainOfThree(TurnContext& turn);
/// Gives a new enemy its kind (the due boss, a kind of the wave or a peasant) and runs its
/// start effects.
void ConfigureEnemy(TurnContext& turn, Enemy& enemy);
/// The fear an enemy instills; for one that enters from above, the cave's trap and the
/// allied spider's bite.
void StartEffects(TurnContext& turn, Enemy& enemy, bool enteringFromAbove);
/// A new one-cell enemy of that kind, not on the board.
Enemy* NewEnemy(TurnContext& turn, EnemyType kind);
/// The first board of a new Vigrun: turn 0, no enemy in rows 0 to 2, every tile aged 1.
void InitializeBoard(TurnContext& turn);

}  // namespace Population

/// The context's filler over the rules above. `context` gives the turn context of the
/// moment (the scene's collaborators may change between calls).
class ModelFiller final : public BoardFiller {
  public:
    explicit ModelFiller(std::function<TurnContext()> context) : context_(std::move(context)) {}

    void InitializeShapes() override;
    TileType GetRandomTile() override;
    TileType GetRandomTileWithoutEnemies() override;
    AlteredShapesInfo FillColumns(const std::vector<int>& columns) override;
    bool CouldMatchAny3Tiles() const override;
    void SpawnNewTilesUntilCombinationPossible() override;
    void ConfigureEnemy(Shape& enemyTile) override;
    Shape* PlaceNewTile(int row, int column, TileType type) override;
    Shape* ReplaceTile(Shape& old, TileType to) override;
    Enemy* NewEnemy(EnemyType kind) override;
    void StartEffects(Enemy& enemy, bool enteringFromAbove) override;

  private:
    std::function<TurnContext()> context_;
};

}  // namespace grusk
