/*
 * Answers questions about the grid, lets tiles fall, and turns cells into save lines and back.
 * Scans visit cells, not tiles, so a big tile turns up once for each cell it covers; the code
 * either filters repeats through `AddDistinct` or acts just at the anchor, the cell matching the
 * tile's own `Row` and `Column`. Those two fields must therefore agree with the grid, and
 * `Collapse` updates them together with the cells. The anchor is the top left cell, with height
 * counted downward.
 */
#include "tile/board/ShapesArray.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "tile/Shape.h"

namespace grusk {

namespace {
void AddDistinct(std::vector<Shape*>& list, Shape* s) {
    // A one-cell tile stands in one cell: only a big tile (or an empty cell) can come again.
    if (s && s->Width <= 1 && s->Height <= 1) {
        list.push_back(s);
        return;
    }
    // Null takes this path too, so several empty cells add a single null entry.
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}
int Sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

Shape* ShapesArray::At(int row, int column) const {
    return OnBoard(row, column) ? (*this)(row, column) : nullptr;
}

bool ShapesArray::AnyShapeIsNull() const {
    return std::any_of(cells_.begin(), cells_.end(), [](Shape* s) { return s == nullptr; });
}

bool ShapesArray::HasTileOfType(TileType type) const {
    return std::any_of(cells_.begin(), cells_.end(),
                       [type](Shape* s) { return s && s->Type == type; });
}

std::vector<Shape*> ShapesArray::GetAllOfType(TileType type) const {
    std::vector<Shape*> out;
    for (Shape* s : cells_)
        if (s && s->Type == type) AddDistinct(out, s);
    return out;
}

std::vector<Shape*> ShapesArray::GetAllShields() const {
    std::vector<Shape*> out;
    for (Shape* s : cells_)
        if (s && s->IsShield()) AddDistinct(out, s);
    return out;
}

std::vector<Shape*> ShapesArray::GetAll() const {
    std::vector<Shape*> out;
    for (Shape* s : cells_) AddDistinct(out, s);
    return out;
}

std::vector<Shape*> ShapesArray::GetEntireRow(const Shape& go) const {
    std::vector<Shape*> out;
    // A tile that isn't on the board may carry a row outside it, and the cell operator doesn't
    // check its indices.
    if (go.Row < 0 || go.Row >= Rows) return out;
    for (int c = 0; c < Columns; ++c) AddDistinct(out, (*this)(go.Row, c));
    return out;
}

std::vector<Shape*> ShapesArray::GetEntireColumn(const Shape& go) const {
    std::vector<Shape*> out;
    if (go.Column < 0 || go.Column >= Columns) return out;
    for (int r = 0; r < Rows; ++r) AddDistinct(out, (*this)(r, go.Column));
    return out;
}

std::vector<ShapeInfo> ShapesArray::GetEmptyItemsOnColumn(int column) const {
    std::vector<ShapeInfo> out;
    if (column < 0 || column >= Columns) return out;
    // Runs from the bottom up, so the lowest gap comes first.
    for (int r = 0; r < Rows; ++r)
        if (!(*this)(r, column)) out.push_back({column, r});
    return out;
}

void ShapesArray::Remove(const Shape* shape) {
    if (!shape) return;
    // The loop doesn't stop at the first match, since a big tile is referred to from several
    // cells. Addresses alone are compared; the tile itself isn't read.
    for (Shape*& s : cells_)
        if (s == shape) s = nullptr;
}

// Each gap, from the bottom up, takes the nearest unfixed tile above it. With tiles in rows 0, 3
// and 4, row 3 drops to 1 and row 4 to 2, giving a `MaxDistance` of 2. Naming a column twice
// changes nothing more.
AlteredShapesInfo ShapesArray::Collapse(const std::vector<int>& columns) {
    AlteredShapesInfo info;
    for (int column : columns) {
        if (column < 0 || column >= Columns) continue;
        for (int j = 0; j < Rows - 1; ++j) {
            if ((*this)(j, column)) continue;
            for (int k = j + 1; k < Rows; ++k) {
                Shape* s = (*this)(k, column);
                // Fixed tiles stay put but don't block: the search goes on above them, so looser
                // tiles drop past.
                if (!s || s->Fixed) continue;
                (*this)(j, column) = s;
                (*this)(k, column) = nullptr;
                s->Row = j;
                s->Column = column;
                info.AddObject(s);
                info.MaxDistance = std::max(info.MaxDistance, k - j);
                break;
            }
        }
    }
    return info;
}

// Lists what borders the tile in one direction, given as a column step `dc` or a row step `dr`,
// one of them zero. For a big tile it covers the whole side, whichever of its cells was asked
// about. Empty cells give null, and a neighbour touching along two cells is listed twice.
std::vector<Shape*> ShapesArray::Beside(int column, int row, int dc, int dr) const {
    if (!OnBoard(row + dr, column + dc)) return {};
    Shape* here = At(row, column);
    bool thin = !here || (dc != 0 ? here->Height == 1 : here->Width == 1);
    if (thin) return {(*this)(row + dr, column + dc)};
    int c = column, r = row;
    // Walks to the tile's far edge. For a 2x2 tile anchored at row 3, column 1, asked rightward
    // from row 2, column 1, it stops in column 2; the next step gives column 3, whose rows 3 and 2
    // are returned.
    while (OnBoard(r + dr, c + dc) && (*this)(r + dr, c + dc) == here) {
        c += dc;
        r += dr;
    }
    c += dc;
    r += dr;
    if (!OnBoard(r, c)) return {};
    std::vector<Shape*> out;
    if (dc != 0) {
        for (int rr = here->Row; rr > here->Row - here->Height; --rr) out.push_back(At(rr, c));
    } else {
        for (int cc = here->Column; cc < here->Column + here->Width; ++cc) out.push_back(At(r, cc));
    }
    return out;
}

std::vector<Shape*> ShapesArray::GetLeftOf(int column, int row) const {
    return Beside(column, row, -1, 0);
}
std::vector<Shape*> ShapesArray::GetRightOf(int column, int row) const {
    return Beside(column, row, 1, 0);
}
std::vector<Shape*> ShapesArray::GetAboveOf(int column, int row) const {
    return Beside(column, row, 0, 1);
}
std::vector<Shape*> ShapesArray::GetBelowOf(int column, int row) const {
    return Beside(column, row, 0, -1);
}

// Meant for two anchors sharing a row, a column or an exact diagonal, since each step moves by at
// most one in both directions. From row 1, column 1 to row 4, column 4 it visits (2,2) and (3,3);
// adjacent tiles give an empty list.
std::vector<Shape*> ShapesArray::GetTilesBetween(const Shape& start, const Shape& end) const {
    int dc = end.Column - start.Column, dr = end.Row - start.Row;
    int stepC = Sign(dc), stepR = Sign(dr);
    int count = std::max(std::abs(dc), std::abs(dr));
    std::vector<Shape*> out;
    for (int k = 1; k < count; ++k) {
        int c = start.Column + k * stepC, r = start.Row + k * stepR;
        if (!OnBoard(r, c)) break;
        AddDistinct(out, (*this)(r, c));
    }
    return out;
}

void ShapesArray::DisableNonMatchingTiles(const std::vector<Shape*>* chain, bool selectingTarget,
                                          TileType targetType, bool targetInclusive,
                                          bool valuablesAfterEnemies) {
    const bool hasChain = chain && !chain->empty();
    const ChainContext context{chain, valuablesAfterEnemies};
    // May be null when the last chain tile has left the board; then everything outside the chain
    // is greyed.
    const Shape* last = hasChain ? chain->back() : nullptr;
    for (Shape* s : cells_) {
        if (!s) continue;
        bool grey = false;
        if (hasChain) {
            bool inChain = std::find(chain->begin(), chain->end(), s) != chain->end();
            grey = !(inChain || (last && last->CanBeMatchedWith(s, context)));
        } else if (selectingTarget) {
            // With `targetInclusive` true, tiles of other types are greyed; with false, those of
            // the target type are.
            grey = (s->Type == targetType) != targetInclusive;
        }
        s->setDisabledState(grey);
        s->SetOutlineState(false);
    }
}

bool ShapesArray::IncreaseAges() {
    bool nemesis = false;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            Shape* s = (*this)(r, c);
            // Cells other than the anchor are skipped, or a big tile would age several times a
            // turn.
            if (!s || s->Row != r || s->Column != c) continue;
            s->IncreaseAge();
            if (s->Type == TileType::Enemy && s->Age > 40 && dynamic_cast<Enemy*>(s))
                nemesis = true;
        }
    return nemesis;
}

Enemy* ShapesArray::GetStrongestEnemy(eng::Random& random) const {
    Enemy* best = nullptr;
    for (Shape* s : cells_) {
        // The cast gives null for an empty cell as well as for a tile that isn't an enemy.
        auto* e = dynamic_cast<Enemy*>(s);
        if (!e) continue;
        // The random draw comes last, so it is used up only on a full tie. Among three equals the
        // last wins half the time and the first two a quarter each.
        if (!best || e->Damage > best->Damage ||
            (e->Damage == best->Damage && e->Health > best->Health) ||
            (e->Damage == best->Damage && e->Health == best->Health && random.Range(0, 2) == 1))
            best = e;
    }
    return best;
}

std::vector<Enemy*> ShapesArray::GetStrongestEnemies(int amount, eng::Random& random) const {
    std::map<long long, std::vector<Enemy*>> groups;
    int found = 0;
    for (Shape* s : cells_)
        if (auto* e = dynamic_cast<Enemy*>(s)) {
            // Damage 5 with health 20 gives 5020 and beats damage 4 with health 900, at 4900.
            // Health of 1000 or more would outweigh a point of damage. The product is taken in
            // `long long` so that it can't overflow an int.
            groups[static_cast<long long>(e->GetEffectiveDamage()) * 1000 + e->Health].push_back(e);
            ++found;
        }
    std::vector<Enemy*> out;
    for (int n = std::min(amount, found); n > 0 && !groups.empty(); --n) {
        auto top = std::prev(groups.end());
        auto& group = top->second;
        // The upper bound is exclusive, as the result is used as an index. Emptied groups are
        // erased below, so the range holds at least one value.
        size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(group.size())));
        out.push_back(group[i]);
        group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
        if (group.empty()) groups.erase(top);
    }
    return out;
}

std::string ShapesArray::ToSaveString() const {
    std::string out;
    out.reserve(5500);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const Shape* s = (*this)(r, c);
            if (!s) continue;
            if (s->Row != r || s->Column != c) {
                // The anchor's line already carries the size, so the other covered cells need just
                // a marker.
                out += "<BIG>\n";
                continue;
            }
            // Column is written before row, the reverse of the grid's index order; `ParseCellLine`
            // reads them in the same order.
            out += std::to_string(c) + ":" + std::to_string(r) + ":" + std::to_string(s->Width) +
                   ":" + std::to_string(s->Height) + "|" + std::string(TileTypeName(s->Type)) +
                   "|" + s->ToSaveString() + "\n";
        }
    return out;
}

namespace {
bool ParseInt(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "3x" fails, as do an empty field and a number too large
    // for int.
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::optional<CellLine> ShapesArray::ParseCellLine(const std::string& raw, bool& isBig,
                                                   std::string& error) {
    isBig = false;
    std::string_view line = raw;
    // Trims line endings and trailing spaces, including spaces that end the tile's data.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    if (line == "<BIG>") {
        isBig = true;
        return std::nullopt;
    }
    size_t bar1 = line.find('|');
    size_t bar2 = bar1 == std::string_view::npos ? bar1 : line.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) {
        error = "cell line has too few '|' fields";
        return std::nullopt;
    }
    std::string_view head = line.substr(0, bar1);
    std::string_view typeName = line.substr(bar1 + 1, bar2 - bar1 - 1);
    std::vector<std::string_view> nums;
    // Splits at colons and keeps empty pieces, so "2::1" yields three and is turned down by the
    // count.
    for (size_t start = 0;;) {
        size_t colon = head.find(':', start);
        nums.push_back(head.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    CellLine cell;
    // The two-number form leaves width and height at their default of 1.
    if (nums.size() != 2 && nums.size() != 4) {
        error = "cell head must hold two or four numbers";
        return std::nullopt;
    }
    if (!ParseInt(nums[0], cell.column) || !ParseInt(nums[1], cell.row) ||
        (nums.size() == 4 && (!ParseInt(nums[2], cell.width) || !ParseInt(nums[3], cell.height)))) {
        error = "cell head holds a number that cannot be read";
        return std::nullopt;
    }
    // Everything read here will index the grid: keep the whole tile on the board.
    // Compared against the room left, so a huge width or height cannot overflow the sum.
    if (cell.width < 1 || cell.height < 1 || !OnBoard(cell.row, cell.column) ||
        cell.width > Columns - cell.column || cell.height > cell.row + 1) {
        // An anchor at column 4, row 1 has room for a width of 2 and a height of 2, the latter
        // reaching down to row 0.
        error = "cell lies off the board";
        return std::nullopt;
    }
    auto type = ParseTileType(typeName);
    if (!type) {
        error = "unknown tile type '" + std::string(typeName) + "'";
        return std::nullopt;
    }
    cell.type = *type;
    // Everything after the second bar is kept as it is, further bars included.
    cell.data = std::string(line.substr(bar2 + 1));
    return cell;
}

}  // namespace grusk
