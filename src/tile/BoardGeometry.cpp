/*
 * Answers distance questions between tiles from their anchor cells and sizes, returning an empty
 * or false result for missing tiles instead of failing.
 */
#include "tile/BoardGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "tile/Shape.h"

namespace grusk {

std::vector<int> Utilities::GetColumns(const std::vector<const Shape*>& shapes) {
    std::vector<int> out;
    for (const Shape* s : shapes) {
        if (!s) continue;
        for (int c = s->Column; c < s->Column + s->Width; ++c)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

bool Utilities::AreNeighbors(const Shape* s1, const Shape* s2) {
    if (!s1 || !s2) return false;
    const bool big = s1->Width > 1 || s1->Height > 1 || s2->Width > 1 || s2->Height > 1;
    // Anchor distance alone would miss contact here: a tile two wide at column 0 touches one at
    // column 2, though the anchors are two apart.
    if (big) return s1->Neighbours(*s2);
    return std::abs(s1->Column - s2->Column) <= 1 && std::abs(s1->Row - s2->Row) <= 1;
}

bool Utilities::InStraightLineAndNotNeighbours(const Shape* s1, const Shape* s2) {
    if (!s1 || !s2) return false;
    const int dc = std::abs(s1->Column - s2->Column);
    const int dr = std::abs(s1->Row - s2->Row);
    return (dc == 0 && dr > 1) || (dr == 0 && dc > 1) || (dc == dr && dc > 1);
}

}  // namespace grusk
