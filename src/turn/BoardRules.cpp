/*
 * Answers questions about the board by scanning the grid and asking the tiles about themselves; it
 * changes no tile and keeps no state between calls. Matching queries walk the ring of cells around
 * a tile with AnyNeighbour, while adjacency queries use the four steps of kSteps, so diagonals
 * count for the former and not for the latter. Enemy queries pass each cell through AsEnemy, which
 * also takes care of empty cells. Tiles come back as plain pointers to what lies on the board, and
 * null, false, 0 or an empty list means that nothing was found.
 */
#include "turn/BoardRules.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/Enemy.h"
#include "tile/Shape.h"

namespace grusk::BoardRules {

namespace {

// Row is the top row of a tile and its height runs downwards: a 2x2 tile at row 3, column 2 is
// ringed by rows 1 to 4 and columns 1 to 4. The ring may pass the board's edge, hence At and the
// null test. `fn` never receives null or the tile itself, and the scan stops at its first true.
template <class Fn>
bool AnyNeighbour(const ShapesArray& board, const Shape* s, Fn&& fn) {
    // The cells around the tile's whole span; a big tile is met once per cell it covers,
    // which only repeats a test.
    for (int r = s->Row - s->Height; r <= s->Row + 1; ++r)
        for (int c = s->Column - 1; c <= s->Column + s->Width; ++c)
            if (Shape* n = board.At(r, c); n && n != s && fn(n)) return true;
    return false;
}

bool IsBigShape(const Shape* s) {
    return s && (s->Width > 1 || s->Height > 1);
}

// (dr, dc) of the orthogonal neighbours: left, right, below, above.
constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}  // namespace

Enemy* AsEnemy(Shape* s) {
    // Only tiles of the enemy kind are looked at closer; the board asks this for every cell.
    return s && s->Type == TileType::Enemy ? dynamic_cast<Enemy*>(s) : nullptr;
}

// Tries each usable tile as the start and nests two neighbour scans, leaving at the first chain
// found. Being usable is tested before matching, so a marked tile can't serve even as the middle
// link.
bool CouldMatchAny3Tiles(const ShapesArray& board, bool fear, const ChainContext& rules) {
    auto usable = [fear](const Shape* s) {
        return !s->MarkedForDeletion &&
               (!fear || !(s->Type == TileType::Enemy || s->IsSword(false)));
    };
    for (Shape* a : board.GetAll()) {
        if (!a || !usable(a)) continue;
        bool found = AnyNeighbour(board, a, [&](Shape* b) {
            if (!usable(b) || !a->CanBeMatchedWith(b, rules)) return false;
            return AnyNeighbour(board, b, [&](Shape* c) {
                // AnyNeighbour already keeps c apart from b; the test against a stops a chain from
                // going back to its own start. c need not touch a.
                return c != a && usable(c) && b->CanBeMatchedWith(c, rules);
            });
        });
        if (found) return true;
    }
    return false;
}

// Here the neighbour is asked whether it matches `tile1`, not the other way round, so the
// direction matters if the match rules differ by side. Columns go left to right, each from the
// bottom up. At takes the row first, so y leads.
Shape* HasMatchingTileAround(const ShapesArray& board, int x, int y, const Shape* tile1,
                             const Shape* tile2, const ChainContext& rules) {
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0) continue;
            Shape* n = board.At(y + dr, x + dc);
            if (n && n != tile1 && n != tile2 && n->CanBeMatchedWith(tile1, rules)) return n;
        }
    return nullptr;
}

// A tile counts as single when it can't be matched with any of its up to eight neighbours. Tiles
// marked for deletion are not filtered out, neither as candidates nor as neighbours.
std::vector<Shape*> GetSingleShapes(const ShapesArray& board, const ChainContext& rules) {
    std::vector<Shape*> out;
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r) {
            Shape* s = board(r, c);
            if (!s || IsBigShape(s)) continue;
            if (!AnyNeighbour(board, s, [&](Shape* n) { return s->CanBeMatchedWith(n, rules); }))
                out.push_back(s);
        }
    return out;
}

Enemy* HasBoss(const ShapesArray& board) {
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (auto* e = AsEnemy(board(r, c)); e && e->IsBoss()) return e;
    return nullptr;
}

bool AnyEnemyHasSkill(const ShapesArray& board, SpecialEnemySkills skill, bool ignoreImmobile,
                      bool ignoreSleeping) {
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            auto* e = AsEnemy(board(r, c));
            // Enemies at zero health may still lie on the board, so they are passed over here;
            // HasEnemyWithSkill makes no such test.
            if (!e || !e->HasSkill(skill) || e->Health <= 0) continue;
            if (!ignoreImmobile && e->IsImmobile()) continue;
            if (!ignoreSleeping && !e->WillAttack()) continue;
            return true;
        }
    return false;
}

bool HasEnemyWithSkill(const ShapesArray& board, SpecialEnemySkills skill, bool onlyWokeEnemies) {
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (auto* e = AsEnemy(board(r, c));
                e && e->HasSkill(skill) && (!onlyWokeEnemies || e->WillAttack()))
                return true;
    return false;
}

// The centre cell itself is not tested, so the result lies between 0 and 4.
int GetNumberOfEnemiesWithSkillAdjacentTo(const ShapesArray& board, int col, int row,
                                          SpecialEnemySkills skill) {
    int n = 0;
    for (const auto& st : kSteps)
        if (auto* e = AsEnemy(board.At(row + st[0], col + st[1])); e && e->HasSkill(skill)) ++n;
    return n;
}

std::vector<Shape*> GetTilesAdjacentToOfType(const ShapesArray& board, const Shape& centre,
                                             TileType tileType) {
    std::vector<Shape*> out;
    for (const auto& st : kSteps)
        if (Shape* s = board.At(centre.Row + st[0], centre.Column + st[1]);
            s && s->Type == tileType)
            out.push_back(s);
    return out;
}

int GetNumberOfTilesAdjacentToOfType(const ShapesArray& board, int col, int row, TileType tile) {
    int n = 0;
    for (const auto& st : kSteps)
        if (Shape* s = board.At(row + st[0], col + st[1]); s && s->Type == tile) ++n;
    return n;
}

// Works on a given list instead of the grid: a tile counts when its column and row distances add
// up to 1. From column 3, row 4, a tile at 3, 5 gives 0 + 1 and counts, while one at 4, 5 gives 2
// and does not.
int GetNumberOfTilesAdjacentToOfType(int col, int row, TileType tile,
                                     const std::vector<Shape*>& list) {
    int n = 0;
    for (const Shape* s : list)
        if (s && s->Type == tile && std::abs(s->Column - col) + std::abs(s->Row - row) == 1) ++n;
    return n;
}

std::vector<Enemy*> GetAllEnemies(const ShapesArray& board) {
    std::vector<Enemy*> out;
    for (Shape* s : board.GetAll())
        if (auto* e = AsEnemy(s)) out.push_back(e);
    return out;
}

// The comparison is strict: at damage 3 an enemy with armour 2 is listed, one with armour 3 is
// not.
std::vector<Enemy*> GetAllEnemiesWithArmorBelow(const ShapesArray& board, int damage) {
    std::vector<Enemy*> out;
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c)
            if (auto* e = AsEnemy(board(r, c)); e && e->Armor < damage) out.push_back(e);
    return out;
}

// The centre is part of the result: radii of 1 and 1 cover a block of 3x3 cells. The search in
// `out` keeps a big tile from being listed once per cell.
std::vector<Shape*> GetAllShapesSurrounding(const ShapesArray& board, int startX, int startY,
                                            int radiusX, int radiusY) {
    std::vector<Shape*> out;
    for (int c = startX - radiusX; c <= startX + radiusX; ++c)
        for (int r = startY - radiusY; r <= startY + radiusY; ++r)
            if (Shape* s = board.At(r, c); s && std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(s);
    return out;
}

bool HasBrokenTiles(const ShapesArray& board) {
    return board.HasTileOfType(TileType::ShieldBroken) ||
           board.HasTileOfType(TileType::SwordBroken);
}

bool IsThereATank(const ShapesArray& board) {
    for (Shape* s : board.GetAllOfType(TileType::Enemy)) {
        const auto* e = dynamic_cast<const Enemy*>(s);
        if (e && !e->IsFrozen && e->WillAttack() && e->HasSkill(SpecialEnemySkills::Tank))
            return true;
    }
    return false;
}

}  // namespace grusk::BoardRules
